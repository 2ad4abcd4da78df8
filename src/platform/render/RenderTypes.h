#pragma once

namespace zv {

// Registers the render components and the loaders for content/textures, content/materials and
// content/meshes. Call it before loading content or scenes that use them.
void RegisterRenderTypes();

}  // namespace zv
