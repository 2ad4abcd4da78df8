#pragma once

namespace zv {

// Registers the ambient props and effects (spinners, lights, the lasso, the speakers, the swirl, ...) and the
// empty components scenes still carry.
void RegisterPropTypes();

}  // namespace zv
