#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Particle.h"

#include <vector>

namespace zv {

class Mesh;
class Renderer;

// One draw of a render list: geometry, where it stands, and its material with the renderer's
// instance overrides already applied. Pointers are valid until the scene next changes (the
// next frame's updates); the backend draws the list in the frame it was built.
struct RenderItem {
    enum class Kind {
        Mesh,       // `mesh`'s submesh, transformed by `world`
        Strip,      // a line or trail: `strip` in world space, a camera-facing ribbon
        Particles,  // `particles` as camera-facing squares, their positions transformed by `world`
    };
    // The stencil test the item is drawn with.
    enum class Mask { None, InsideWindows, OutsideWindows };

    struct StripPoint {
        Vec3 position{0, 0, 0};
        float width = 1;
        Color color = Color::White();
    };

    const Renderer* renderer = nullptr;
    Kind kind = Kind::Mesh;
    int layer = 0;
    Mask mask = Mask::None;
    Mat4 world{1.0f};

    const zv::Mesh* mesh = nullptr;
    int subMesh = 0;
    // Set for a skinned mesh whose blend shapes move it: positions to draw instead of the mesh's.
    const std::vector<Vec3>* blendedPositions = nullptr;
    const std::vector<Vec3>* blendedNormals = nullptr;

    std::vector<StripPoint> strip;
    const std::vector<Particle>* particles = nullptr;

    // Vertex colours (mesh, strip points and particles) are multiplied by the material colour.
    Material material;
    int materialSlot = 0;

    Bounds worldBounds;
    // Distance along the camera's forward to the bounds centre; sorting key.
    float depth = 0;
    int triangles = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool windowWriter = false;
};

}  // namespace zv
