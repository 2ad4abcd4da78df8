#pragma once

namespace zv {

// Registers the character components. Call it before loading scenes that use them.
void RegisterCharacterTypes();

}  // namespace zv
