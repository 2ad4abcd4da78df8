#pragma once

namespace zv {

// Registers the tutorial components. Call it before loading scenes that use them.
void RegisterTutorialTypes();

}  // namespace zv
