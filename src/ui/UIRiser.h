#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace zv {

class RectTransform;
class Text;

// A short text that rises and scales from a point, then deactivates itself; the score riser goes
// back to its pool instead.
class UIRiser : public Component {
    ZV_COMPONENT(UIRiser)
public:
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

    static void DescribeFields(FieldTable<UIRiser>& t);

protected:
    // What happens once the rise is over.
    virtual void FinishRise() { Owner()->SetActive(false); }
};

}  // namespace zv
