#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Particle.h"

#include <vector>

namespace zv {

class Mesh;
class Renderer;

// One draw of a render list: geometry, where it stands, and a reference to its material with the
// values it is drawn with (the renderer's instance overrides applied). Nothing here owns memory:
// pointers are valid until the scene next changes (the next frame's updates) or the renderer
// next lists its items; the backend draws the list in the frame it was built.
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

    // World-space points, kept by the renderer.
    const std::vector<StripPoint>* strip = nullptr;
    const std::vector<Particle>* particles = nullptr;

    // The slot's shared material (the default one for an empty slot) and the renderer's own
    // values for it, null when it has none.
    const Material* material = nullptr;
    const MaterialPropertyBlock* overrides = nullptr;
    int materialSlot = 0;
    // The material's values with the overrides applied, as drawn. Vertex colours (mesh, strip
    // points and particles) are multiplied by `color`.
    Color color = Color::White();
    Color emission = Color::Black();
    const AssetRef<Texture>* texture = nullptr;  // the main texture; null or empty for none
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    Material::Shader shader = Material::Shader::Lit;
    int renderQueue = Material::Queue::Geometry;

    Bounds worldBounds;
    // Distance along the camera's forward to the bounds centre; sorting key.
    float depth = 0;
    int triangles = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool windowWriter = false;
    // Its place among its renderer's items, which keeps their order when depths tie.
    int order = 0;

    bool IsTransparent() const { return renderQueue > Material::Queue::kTransparentAbove; }
};

}  // namespace zv
