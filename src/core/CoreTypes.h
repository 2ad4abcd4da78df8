#pragma once

namespace zv {

// Registers every component of the core folder (the game controller, the level and its catalogue, the
// splash and the back key). Call it before loading scenes that use them.
void RegisterCoreTypes();

}  // namespace zv
