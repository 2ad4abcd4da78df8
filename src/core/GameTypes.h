#pragma once

namespace zv {

// Every component type and asset kind that scene and template files may name: the engine's and every game folder's.
void RegisterGameTypes();

}  // namespace zv
