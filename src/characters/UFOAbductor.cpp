/*
 * Runs a UFO through one sequence with two phases, bobbing around its start position and then
 * flying off. The phases are joined by the rescue flag, which Trigger sets and the bobbing loop
 * checks every frame. Once that loop has ended the flag is not read again, so ResetTrigger cannot
 * call back a UFO that is leaving.
 */
#include "characters/UFOAbductor.h"

#include "characters/Abductee.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"

namespace zv {

void UFOAbductor::DescribeFields(FieldTable<UFOAbductor>& t) {
    t.Add("standardWobble", &UFOAbductor::standardWobble)
        .Add("wobbleSpeed", &UFOAbductor::wobbleSpeed)
        .Add("beam", &UFOAbductor::beam)
        .Add("abductee", &UFOAbductor::abductee);
}

void UFOAbductor::Start() {
    startPosition = Owner()->Position();
    StartSequence(Abductor());
}

Sequence UFOAbductor::Abductor() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    SceneObject* me = Owner();
    while (!rescue) {
        // wobbleSpeed is the time in seconds of one sweep, so a larger value bobs more slowly.
        // With 1 and a standardWobble of 0.2 the UFO goes from 0.2 below its start to 0.2 above it
        // in one second, then back. Zero gives p = 0.5, which is no offset, and avoids dividing by
        // zero.
        const float p =
            wobbleSpeed > 0 ? math::PingPong(static_cast<float>(Time::GameTime()), wobbleSpeed) / wobbleSpeed : 0.5f;
        me->SetPosition(startPosition + Axis::Up * (standardWobble * (2 * p - 1)));
        co_await Wait::NextFrame();
    }
    if (Abductee* captive = abductee.Get()) captive->Rescue();
    while (me->Position().y < kParkHeight) {
        // The speed grows by 4 units per second each second and is scaled by the frame time again
        // for the move, so the climb does not depend on the frame rate.
        escapeSpeed += kEscapeAcceleration * Time::DeltaTime();
        me->Translate(me->Up() * (escapeSpeed * Time::DeltaTime()));
        // A UFO without a beam still flies off.
        if (SceneObject* b = beam.Get())
            b->SetLocalScale(math::MoveTowards(b->LocalScale(), Vec3(0), kBeamShrinkSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
