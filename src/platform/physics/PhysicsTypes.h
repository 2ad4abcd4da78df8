#pragma once

namespace zv {

// Makes the colliders and rigid bodies nameable in scene and template files.
void RegisterPhysicsTypes();

}  // namespace zv
