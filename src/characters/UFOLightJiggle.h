#pragma once

#include "platform/animation/Gradient.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Light;

// A UFO's light that flickers and wanders: every short cycle it blends towards a new position, range,
// intensity and colour. When the level is won in its section it fades out.
class UFOLightJiggle : public Component {
    ZV_COMPONENT(UFOLightJiggle)
public:
    static constexpr float kFadeSeconds = 0.5f;

    int triggerSection = 0;
    Vec2 rangeRange{5, 10};
    Vec2 intensityRange{0.5f, 1.5f};
    Gradient colorRange;
    float wobbleRange = 0.2f;
    Vec2 changeEvery{0.1f, 0.2f};

    // Run-time.
    Vec3 startPosition{0, 0, 0};
    Ref<Light> myLight;
    bool onVictory = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Handler of the game's victory event.
    void OnVictory();

    static void DescribeFields(FieldTable<UFOLightJiggle>& t);

private:
    Sequence LightControl();

    bool listening = false;
};

}  // namespace zv
