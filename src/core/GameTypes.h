#pragma once

namespace zv {

// Every game component type, from every game folder, made nameable in scene and template files.
void RegisterGameTypes();

}  // namespace zv
