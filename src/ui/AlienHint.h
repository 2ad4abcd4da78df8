#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Camera;

// Points to the aliens left in the section when none of them is on the screen: an arrow at the left or the
// right edge, toward the nearest, after a moment without one in sight.
class AlienHint : public Component {
    ZV_COMPONENT(AlienHint)
public:
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    // Seconds with no alien of the section on the screen before an arrow shows.
    float delaySeconds = 2;

    void Update() override;

    // Where a world point is for the camera: 0 on the screen, -1 off to the left, 1 off to the right (behind the
    // camera counts by the nearer way round).
    static int SideOf(const Camera& camera, const Vec3& world);
    // The arrow showing now: -1 left, 1 right, 0 none.
    int Shown() const { return shown; }

    static void DescribeFields(FieldTable<AlienHint>& t);

private:
    void Show(int side);

    float unseen = 0;
    int shown = 0;
};

}  // namespace zv
