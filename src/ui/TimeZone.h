#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace zv {

class MapTileControl;
class Text;

// One time zone's tile on the campaign map: its name and crystal counter, and the dip it makes under the
// finger while the player chooses a zone. It scales the tile's root; the tile's own scale-in runs on the
// art below it (MapTileControl), so the two never write the same scale.
class TimeZone : public Component {
    ZV_COMPONENT(TimeZone)
public:
    Ref<MapTileControl> mapTileControl;
    std::string tileName = "Time Zone";
    int rescuedThisLevel = 1;
    Ref<Text> gemCountText;
    Ref<SceneObject> gemSpriteImage;
    Vec3 pressedScale{0.9f, 0.9f, 0.9f};
    float pressedTime = 0.25f;
    AnimationCurve pressedCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float releasedTime = 0.5f;
    AnimationCurve releasedCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Scale units per second the tile follows its target with.
    float responsiveness = 20;

    // Run-time.
    bool pressedCR = false;
    bool beingPressed = false;
    double beingPressedUntil = 0;

    void OnEnable() override;
    void OnDisable() override;

    void TilePressedDown();

    static void DescribeFields(FieldTable<TimeZone>& t);

private:
    Sequence Pressed();
};

}  // namespace zv
