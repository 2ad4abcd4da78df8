#pragma once

namespace zv {

// Registers the interface components, the sprite loader (content/sprites/*.json) and the white sprite.
void RegisterUiTypes();

}  // namespace zv
