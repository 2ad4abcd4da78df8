#pragma once

namespace zv {

// Registers the rig, camera and touch input components. Call it before loading scenes that use them.
void RegisterPlayerTypes();

}  // namespace zv
