#pragma once

#include "audio/Pools.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace zv {

class RectTransform;
class Text;

// A short text that rises and scales from a point, then goes back to its pool.
class ScoreRiser : public Component {
    ZV_COMPONENT(ScoreRiser)
public:
    Pools::Pool myPool = Pools::Pool::missRiser;
    Ref<RectTransform> thisRect;
    Ref<Text> riserText;
    Vec2 startPos{0, 0};
    float riseHeight = 150;
    float riseTime = 0.5f;
    AnimationCurve scaleCurve = AnimationCurve::Constant(0, 1, 1);
    bool rising = false;
    float timer = 0;

    void Update() override;
    void OnDisable() override { rising = false; }

    void InitializeRiser(Vec2 start, const std::string& text, float fontSize);

    static void DescribeFields(FieldTable<ScoreRiser>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Pools::Pool, "missRiser");
