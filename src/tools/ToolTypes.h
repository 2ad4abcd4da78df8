#pragma once

namespace zv {

// Registers the tool components. Call it before loading scenes that use them.
void RegisterToolTypes();

}  // namespace zv
