#pragma once

namespace zv {

// Registers the game's interface components and the operations its buttons bind to.
void RegisterGameUiTypes();

}  // namespace zv
