/*
 * Drops the level's player along a curved path to a fixed point and covers the screen with a
 * coloured panel near the end. Trigger lets one Fall start, and Fall does the rest frame by frame:
 * opening shake and tap, movement, a single splash, then hiding the panel.
 */
#include "triggers/TriggerPlayerPlank.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/PlayerCharacter.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "triggers/DoorFeedback.h"
#include "ui/UIControl.h"

namespace zv {

void TriggerPlayerPlank::DescribeFields(FieldTable<TriggerPlayerPlank>& t) {
    t.Inherit<Triggerable>();
    t.Add("fallTime", &TriggerPlayerPlank::fallTime)
        .Add("fallPos", &TriggerPlayerPlank::fallPos)
        .Add("splashTimeLerp", &TriggerPlayerPlank::splashTimeLerp)
        .Add("seaColor", &TriggerPlayerPlank::seaColor)
        .Add("xCurve", &TriggerPlayerPlank::xCurve)
        .Add("yCurve", &TriggerPlayerPlank::yCurve);
}

void TriggerPlayerPlank::Trigger() {
    if (falling) return;
    falling = true;
    StartSequence(Fall());
}

Sequence TriggerPlayerPlank::Fall() {
    DoorFeedback::ShakeLevelCamera(0.5f);
    DoorFeedback::HeavyTap();
    Level* level = GameSession::Current().level.Get();
    // Null when there is no level or no player; the shake, the splash and the panel still run, and
    // only the movement is skipped.
    Ref<SceneObject> player = level && level->levelPlayer ? level->levelPlayer->Owner() : nullptr;
    // Taken once, so that every frame blends from the same point and not from the already moved
    // player.
    const Vec3 from = player ? player->Position() : Vec3(0);
    bool splashed = false;
    for (float elapsed = 0; elapsed < fallTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        const float t = fallTime > 0 ? math::Clamp01(elapsed / fallTime) : 1.0f;
        // x and y follow their own curves and z is linear. Unclamped blending lets a curve leave
        // the 0 to 1 range: from y 4 to y 0, a curve value of -0.25 gives 5, a small hop before
        // the drop.
        if (player)
            player->SetPosition(Vec3(math::LerpUnclamped(from.x, fallPos.x, xCurve.Evaluate(t)),
                                     math::LerpUnclamped(from.y, fallPos.y, yCurve.Evaluate(t)),
                                     math::LerpUnclamped(from.z, fallPos.z, t)));
        // With the defaults this fires on the first frame past 0.85 s. As t never exceeds 1, a
        // threshold of 1 or more gives no splash.
        if (!splashed && t > splashTimeLerp) {
            splashed = true;
            UIControl::SetPanelColor(true, seaColor);
            if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->backgroundPanel);
            DoorFeedback::Play(DoorFeedback::Clip::WaterImpact);
            DoorFeedback::HeavyTap();
        }
    }
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->backgroundPanel);
    // The curves need not end at 1, so the end point is set outright.
    if (player) player->SetPosition(fallPos);
}

}  // namespace zv
