#pragma once

#include "platform/engine/Math.h"
#include "platform/render/LightingSettings.h"
#include "session/Triggerable.h"
#include "triggers/BlendTowards.h"

namespace zv {

// Blends the scene's lighting between two looks (day into evening, calm into an alarm): the three ambient
// colours, the fog colour, and the sky switched in whole. A trigger heads for the end values, a reset back
// for the start ones, each from wherever the blend stands.
class ModifyLighting : public Triggerable {
    ZV_COMPONENT(ModifyLighting)
public:
    bool changeSky = false;
    float startDelay = -1;
    Color skyColorStart = Color::White();
    Color skyColorEnd = Color::White();
    Color equatorColorStart = Color::White();
    Color equatorColorEnd = Color::White();
    Color groundColorStart = Color::White();
    Color groundColorEnd = Color::White();
    bool changeFog = false;
    Color fogColorStart = Color::White();
    Color fogColorEnd = Color::White();
    float triggerTime = 0.01f;
    bool changeSkyBox = false;
    LightingSettings::Sky skyBoxStart;
    LightingSettings::Sky skyBoxEnd;
    // Run-time.
    bool changing = false;
    bool trigger = false;

    void Trigger() override;
    void ResetTrigger() override;

    // How far the blend stands, 0 (start values) to 1 (end values).
    float BlendFraction() const { return blend.Fraction(triggerTime); }

    static void DescribeFields(FieldTable<ModifyLighting>& t);

private:
    void Head(bool towardsEnd);
    Sequence Change();
    void Apply(LightingSettings& lighting, float t) const;

    BlendTowards blend;
    SequenceHandle running;
};

}  // namespace zv
