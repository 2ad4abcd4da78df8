/*
 * Runs a captive from its wobble to its landing. Start poses the body and launches AbductionCR,
 * which checks `rescued` every frame; once it is set, CountRescue starts on its own while the
 * descent goes on. Positions and angles are local to the parent object.
 */
#include "characters/Abductee.h"

#include "characters/CharacterBody.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void Abductee::DescribeFields(FieldTable<Abductee>& t) {
    t.Add("landPosition", &Abductee::landPosition)
        .Add("landEuler", &Abductee::landEuler)
        .Add("body", &Abductee::body)
        .Add("wobbleTime", &Abductee::wobbleTime)
        .Add("wobbleCurve", &Abductee::wobbleCurve)
        .Add("wobble0", &Abductee::wobble0)
        .Add("wobble1", &Abductee::wobble1)
        .Add("landSpeed", &Abductee::landSpeed)
        .Add("rescueCountDelay", &Abductee::rescueCountDelay);
}

// Call this before the landing ends, as the celebration is picked there. Without a pod the dance
// is DanceHandsUp.
void Abductee::SetPod(Component* pod, Character::Anim celebrateAnim) {
    myPod = pod;
    podCelebrateAnim = celebrateAnim;
}

void Abductee::Start() {
    if (CharacterBody* b = body.Get()) {
        if (FaceControl* face = b->face.Get()) face->ChangeExpression(FaceControl::FacialExpressions::Worried);
        if (Animator* anim = b->anim.Get())
            anim->SetInteger(Constants::animInt, static_cast<int>(Character::Anim::Floating));
        b->EnableZappableColliders(false);
    }
    StartSequence(AbductionCR());
}

Sequence Abductee::AbductionCR() {
    SceneObject* me = Owner();
    // A random starting point keeps captives with the same settings from bobbing in step.
    float timer = wobbleTime > 0 ? Engine::Current().GetRandom().Range(0.0f, wobbleTime) : 0;
    while (!rescued) {
        timer += Time::DeltaTime();
        // With wobbleTime 2, a timer of 3 has swung back to 1, giving phase 0.5. A wobbleTime of
        // zero holds phase 0 and avoids dividing by it.
        const float phase = wobbleTime > 0 ? math::PingPong(timer, wobbleTime) / wobbleTime : 0;
        me->SetLocalPosition(math::Lerp(wobble0, wobble1, math::Clamp01(wobbleCurve.Evaluate(phase))));
        co_await Wait::NextFrame();
    }

    // Started as a separate sequence, so the count waits for its own delay and not for the
    // landing.
    StartSequence(CountRescue());
    const Quat target = math::Euler(landEuler);
    // Only the position ends this loop. At 1080 degrees per second a half turn takes a sixth of a
    // second, and a shorter fall leaves it unfinished.
    while (!math::Arrived(me->LocalPosition(), landPosition)) {
        me->SetLocalPosition(math::MoveTowards(me->LocalPosition(), landPosition, landSpeed * Time::DeltaTime()));
        me->SetLocalRotation(
            math::RotateTowards(me->LocalRotation(), target, kTurnDegreesPerSecond * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
    // Sets the exact spot and facing, completing any turn the fall was too short for.
    me->SetLocalPosition(landPosition);
    me->SetLocalRotation(target);
    if (CharacterBody* b = body.Get()) {
        const Character::Anim dance = myPod ? podCelebrateAnim : Character::Anim::DanceHandsUp;
        if (Animator* anim = b->anim.Get()) anim->SetInteger(Constants::animInt, static_cast<int>(dance));
        if (FaceControl* face = b->face.Get()) face->ChangeExpression(FaceControl::FacialExpressions::Grinning);
    }
}

Sequence Abductee::CountRescue() {
    co_await Wait::Seconds(rescueCountDelay);
    if (counted) co_return;
    // Set before the level is told, and also when there is no level.
    counted = true;
    if (Level* level = GameSession::Current().level.Get()) level->AbducteeRescued();
}

}  // namespace zv
