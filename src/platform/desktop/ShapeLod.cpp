/*
 * Works out how few segments a round shape can have at its size on screen, and builds unit meshes
 * on demand, cached by shape and segment count.
 */
#include "platform/desktop/ShapeLod.h"

#include <cmath>

namespace zv {

bool ShapeLod::HasLevels(ProceduralMesh::Shape shape) {
    using S = ProceduralMesh::Shape;
    return shape == S::Sphere || shape == S::Capsule || shape == S::Cylinder || shape == S::Cone;
}

int ShapeLod::SegmentsFor(float pixelRadius) {
    // The negated comparison also catches NaN, which gets the finest level like a huge radius
    // does.
    if (!(pixelRadius < 1e6f)) return kLevels[0];
    // A polygon of n sides inside a circle of radius r falls short by r (1 - cos(pi / n)) mid-side.
    int chosen = kLevels[0];
    for (int n : kLevels) {
        // Levels run from fine to coarse, so the last one that passes has the fewest segments. At
        // radius 20, 16 segments fall short by 0.38 and pass, while 12 fall short by 0.68 and
        // fail, so 16 is chosen.
        const float shortfall = pixelRadius * (1.0f - std::cos(math::kPi / static_cast<float>(n)));
        if (shortfall <= kTolerancePixels) chosen = n;
    }
    return chosen;
}

const Mesh* ShapeLod::Get(ProceduralMesh::Shape shape, int segments) {
    if (!HasLevels(shape)) return nullptr;
    // The first request inserts an empty pointer, filled below through this reference.
    auto& m = meshes[{shape, segments}];
    if (!m) {
        using S = ProceduralMesh::Shape;
        switch (shape) {
            case S::Sphere:
                m = std::make_unique<Mesh>(ProceduralMesh::Sphere(segments, segments / 2));
                break;
            case S::Capsule:
                m = std::make_unique<Mesh>(ProceduralMesh::Capsule(segments, segments / 2));
                break;
            case S::Cylinder:
                m = std::make_unique<Mesh>(ProceduralMesh::Cylinder(segments));
                break;
            default:
                m = std::make_unique<Mesh>(ProceduralMesh::Cone(segments));
                break;
        }
    }
    return m.get();
}

}  // namespace zv
