/*
 * Shrinks a map tile briefly when it is pressed and lets it spring back. TilePressedDown sets a
 * time limit and starts the Pressed sequence unless one runs. The sequence moves a progress value
 * up during the press and down after it, and the tile's scale follows the curve at that value. The
 * flags pressedCR and beingPressed are shared between the two, and OnDisable clears both.
 */
#include "ui/TimeZone.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "ui/MapTileControl.h"

namespace zv {

void TimeZone::DescribeFields(FieldTable<TimeZone>& t) {
    t.Add("mapTileControl", &TimeZone::mapTileControl)
        .Add("tileName", &TimeZone::tileName)
        .Add("rescuedThisLevel", &TimeZone::rescuedThisLevel)
        .Add("gemCountText", &TimeZone::gemCountText)
        .Add("gemSpriteImage", &TimeZone::gemSpriteImage)
        .Add("pressedScale", &TimeZone::pressedScale)
        .Add("pressedTime", &TimeZone::pressedTime)
        .Add("pressedCurve", &TimeZone::pressedCurve)
        .Add("releasedTime", &TimeZone::releasedTime)
        .Add("releasedCurve", &TimeZone::releasedCurve)
        .Add("responsiveness", &TimeZone::responsiveness);
}

void TimeZone::OnEnable() { Owner()->SetLocalScale(Vec3(1)); }

// The dip's sequence ends with the object; a press after re-enabling starts a fresh one.
void TimeZone::OnDisable() {
    pressedCR = false;
    beingPressed = false;
}

void TimeZone::TilePressedDown() {
    beingPressed = true;
    // Another press during a dip only extends the limit; the running sequence goes on from its
    // present progress.
    beingPressedUntil = Time::GameTime() + pressedTime;
    if (!pressedCR) StartSequence(Pressed());
}

Sequence TimeZone::Pressed() {
    pressedCR = true;
    float p = 0;
    for (;;) {
        if (beingPressed && Time::GameTime() >= beingPressedUntil) beingPressed = false;
        const float dt = Time::DeltaTime();
        const AnimationCurve* curve = &pressedCurve;
        if (beingPressed) {
            // With pressedTime 0.25 and a frame of 0.05 s, p rises by 0.2, so five frames reach 1.
            // A time of zero steps straight to the end and avoids the division.
            p = std::min(p + (pressedTime > 0 ? dt / pressedTime : 1.0f), 1.0f);
        } else {
            // Tested before the step, so the frame that takes p below 0 still writes a scale, and
            // the sequence ends one frame later.
            if (p < 0) break;
            p -= releasedTime > 0 ? dt / releasedTime : 1.0f;
            curve = &releasedCurve;
        }
        // Clamped: the spring-back's last step goes below 0, past the curve's start.
        const Vec3 target = math::Lerp(Vec3(1), pressedScale, curve->Evaluate(math::Clamp01(p)));
        Owner()->SetLocalScale(math::MoveTowards(Owner()->LocalScale(), target, responsiveness * dt));
        co_await Wait::NextFrame();
    }
    pressedCR = false;
}

}  // namespace zv
