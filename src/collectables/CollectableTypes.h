#pragma once

namespace zv {

// Registers the collectable components. Call it before loading scenes that use them.
void RegisterCollectableTypes();

}  // namespace zv
