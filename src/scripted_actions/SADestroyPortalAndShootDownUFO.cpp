/*
 * Plays a staged finale as one main coroutine with three shorter ones beside it. RunScriptedAction
 * moves the character to ufoWaypoint, brings the UFO down over ufoCrashTime, then carries the
 * player's rig along playerFlyBack. It does not wait for DestroyPortal, AlienKingRunOff or
 * DestroyWindowAfterDelay, which it starts on the character and which keep time by their own
 * waits. A missing scene object or trigger skips its own effect while the rest goes on.
 */
#include "scripted_actions/SADestroyPortalAndShootDownUFO.h"

#include "audio/AudioManager.h"
#include "characters/UFORotate.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/PlayerCharacter.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <glm/geometric.hpp>

namespace zv {

void SADestroyPortalAndShootDownUFO::DescribeFields(FieldTable<SADestroyPortalAndShootDownUFO>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("portalObject", &SADestroyPortalAndShootDownUFO::portalObject)
        .Add("portalExplosion", &SADestroyPortalAndShootDownUFO::portalExplosion)
        .Add("portalZapping", &SADestroyPortalAndShootDownUFO::portalZapping)
        .Add("ufoImpactExplosion", &SADestroyPortalAndShootDownUFO::ufoImpactExplosion)
        .Add("ufoCrashExplosion", &SADestroyPortalAndShootDownUFO::ufoCrashExplosion)
        .Add("activateUFOExplosions", &SADestroyPortalAndShootDownUFO::activateUFOExplosions)
        .Add("ufoWaypoint", &SADestroyPortalAndShootDownUFO::ufoWaypoint)
        .Add("runoffWaypoint", &SADestroyPortalAndShootDownUFO::runoffWaypoint)
        .Add("ufoCrashWaypoint", &SADestroyPortalAndShootDownUFO::ufoCrashWaypoint)
        .Add("kingMoveSpeed", &SADestroyPortalAndShootDownUFO::kingMoveSpeed)
        .Add("spinObjectTrigger", &SADestroyPortalAndShootDownUFO::spinObjectTrigger)
        .Add("ufoParent", &SADestroyPortalAndShootDownUFO::ufoParent)
        .Add("ufoRotate", &SADestroyPortalAndShootDownUFO::ufoRotate)
        .Add("ufoCrashTime", &SADestroyPortalAndShootDownUFO::ufoCrashTime)
        .Add("ufoCrashCurve", &SADestroyPortalAndShootDownUFO::ufoCrashCurve)
        .Add("portalPillarExplodeBodies", &SADestroyPortalAndShootDownUFO::portalPillarExplodeBodies)
        .Add("kingExplodeBodies", &SADestroyPortalAndShootDownUFO::kingExplodeBodies)
        .Add("ufoExplodeBodies", &SADestroyPortalAndShootDownUFO::ufoExplodeBodies)
        .Add("playerFlyBack", &SADestroyPortalAndShootDownUFO::playerFlyBack)
        .Add("flyBackSpeed", &SADestroyPortalAndShootDownUFO::flyBackSpeed)
        .Add("getUpSpeed", &SADestroyPortalAndShootDownUFO::getUpSpeed)
        .Add("endDelay", &SADestroyPortalAndShootDownUFO::endDelay)
        .Add("rescueRoom", &SADestroyPortalAndShootDownUFO::rescueRoom)
        .Add("showPortalRoom", &SADestroyPortalAndShootDownUFO::showPortalRoom);
}

namespace {

// With `reset` the trigger is put back through ResetTrigger instead of being fired, so one
// reference can serve both the start and the end of an effect, as activateUFOExplosions does.
void Fire(const Ref<Triggerable>& trigger, bool reset = false) {
    Triggerable* t = trigger.Get();
    if (!t) return;
    if (reset)
        t->ResetTrigger();
    else
        t->Trigger();
}

void Show(const Ref<SceneObject>& object, bool show) {
    if (SceneObject* o = object.Get()) o->SetActive(show);
}

// Takes the clip as a pointer to member, so callers can name a sound without holding the manager;
// it is read only once the manager is known to exist.
void Play(AudioClipInfo AudioManager::*clip, float varyPitch = 0) {
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->*clip, varyPitch);
}

}  // namespace

// With 2.5 left of 10, f is 0.75 and the result 0.75 * 0.75 * 1.5 = 0.84. The test for a zero
// start distance also keeps the division valid.
float SADestroyPortalAndShootDownUFO::FlyBackBlend(float distanceLeft, float distanceAtStart) {
    const float f = distanceAtStart > 0 ? math::Clamp01(1 - distanceLeft / distanceAtStart) : 1;
    return f * f * (3 - 2 * f);
}

// The portal stays visible for the first kPortalHideDelay seconds of the explosion and is hidden
// only then, together with its zapping.
Sequence SADestroyPortalAndShootDownUFO::DestroyPortal() {
    Fire(portalPillarExplodeBodies);
    Show(portalExplosion, true);
    co_await Wait::Seconds(kPortalHideDelay);
    Show(portalObject, false);
    Fire(showPortalRoom, true);
    Show(portalZapping, false);
}

// Starts only after RunScriptedAction has finished its own walk loop, so the two never move the
// king at once. Both references are tested again each frame, and the target is read afresh, so a
// moving waypoint is followed.
Sequence SADestroyPortalAndShootDownUFO::AlienKingRunOff(Ref<Character> king) {
    while (king && runoffWaypoint) {
        SceneObject* me = king->Owner();
        const Vec3 target = runoffWaypoint->Position();
        if (math::Arrived(me->Position(), target)) break;
        me->SetPosition(math::MoveTowards(me->Position(), target, kingMoveSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
}

// Runs beside the crash loop and goes off shortly before impact: with the default ufoCrashTime of
// 2 that is 1.8 seconds in.
Sequence SADestroyPortalAndShootDownUFO::DestroyWindowAfterDelay() {
    co_await Wait::Seconds(kCrashWindowAt * ufoCrashTime);
    Fire(ufoExplodeBodies);
    Show(ufoCrashExplosion, true);
}

Sequence SADestroyPortalAndShootDownUFO::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await UntilReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    Fire(spinObjectTrigger);
    Fire(kingExplodeBodies);
    inCharacter->StartSequence(DestroyPortal());
    Play(&AudioManager::carCrashSFX);

    // The king runs to its UFO.
    while (inCharacter && ufoWaypoint) {
        // Arrival is tested before the step, so a king already at the waypoint does not spend a
        // frame here. Without a waypoint the loop is skipped and the UFO is hit at once.
        SceneObject* me = inCharacter->Owner();
        const Vec3 target = ufoWaypoint->Position();
        if (math::Arrived(me->Position(), target)) break;
        me->SetPosition(math::MoveTowards(me->Position(), target, kingMoveSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
    // The character may have gone during the walk, and the next sequences are started on it.
    if (!inCharacter) co_return;

    inCharacter->StartSequence(AlienKingRunOff(inCharacter));
    Show(ufoImpactExplosion, true);
    Fire(activateUFOExplosions);
    Play(&AudioManager::carCrashSFX);
    // Half the speed but twice the range: the UFO sways wider and slower while it falls. The
    // values are changed in place and not restored here.
    if (UFORotate* tilt = ufoRotate.Get()) {
        tilt->rotationSpeeds *= 0.5f;
        tilt->minRotation *= 2.0f;
        tilt->maxRotation *= 2.0f;
    }
    Ref<SceneObject> ufo = ufoParent;
    // The start pose is taken once, so each frame blends from a fixed start instead of from the
    // previous frame's result.
    const Vec3 ufoStartPos = ufo ? ufo->Position() : Vec3(0);
    const Quat ufoStartRot = ufo ? ufo->Rotation() : math::Identity();
    inCharacter->StartSequence(DestroyWindowAfterDelay());

    // The crash.
    float elapsed = 0;
    // The schedule advances by a fixed step and not from the current time, so a late frame does
    // not shift later sounds. Over 2 seconds they fall at about 0, 0.5, 1 and 1.5.
    float nextExplosion = 0;
    while (elapsed < ufoCrashTime) {
        if (elapsed >= nextExplosion) {
            Play(&AudioManager::explosionSFX, kExplosionPitchVariation);
            nextExplosion += kExplosionEvery;
        }
        // The loop condition rules out a ufoCrashTime of 0 before this division. Only the rotation
        // blend clamps u here; the position takes the curve's value as it is.
        const float u = ufoCrashCurve.Evaluate(elapsed / ufoCrashTime);
        if (ufo && ufoCrashWaypoint)
            ufo->SetPositionAndRotation(math::Lerp(ufoStartPos, ufoCrashWaypoint->Position(), u),
                                        math::Slerp(ufoStartRot, ufoCrashWaypoint->Rotation(), math::Clamp01(u)));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    Fire(activateUFOExplosions, true);
    Play(&AudioManager::carCrashSFX);
    // The last blended frame falls short of the full time, so the exact end pose is set here. This
    // also places the UFO when ufoCrashTime is 0 and the loop never ran.
    if (ufo && ufoCrashWaypoint)
        ufo->SetPositionAndRotation(ufoCrashWaypoint->Position(), ufoCrashWaypoint->Rotation());
    if (UFORotate* tilt = ufoRotate.Get()) tilt->SetEnabled(false);

    // The player is flown back, the last stretch slowly, as if getting up.
    Level* level = GameSession::Current().level.Get();
    // Without a level or a player the rig stays null and every fly-back point is skipped.
    Ref<SceneObject> rig = level && level->levelPlayer ? level->levelPlayer->Owner() : nullptr;
    float speed = flyBackSpeed;
    for (size_t k = 0; k < playerFlyBack.size(); ++k) {
        Ref<SceneObject> point = playerFlyBack[k];
        if (!point || !rig) continue;
        // Start rotation and full distance are fixed per point; FlyBackBlend measures the
        // remaining way against them.
        const Quat startRot = rig->Rotation();
        const float distance = glm::length(point->Position() - rig->Position());
        // The last point is special: the room is shown and endDelay passes before the rig moves on
        // at getUpSpeed.
        if (k + 1 == playerFlyBack.size()) {
            Show(rescueRoom, true);
            co_await Wait::Seconds(endDelay);
            speed = getUpSpeed;
        }
        while (rig && point) {
            const Vec3 target = point->Position();
            rig->SetPosition(math::MoveTowards(rig->Position(), target, speed * Time::DeltaTime()));
            const float left = glm::length(target - rig->Position());
            // Rotation follows the distance covered, not time, so it keeps pace at either speed.
            // It is set before the arrival test, so a rig that lands exactly on the point also
            // gets its full rotation.
            rig->SetRotation(math::Slerp(startRot, point->Rotation(), FlyBackBlend(left, distance)));
            if (math::Arrived(rig->Position(), target)) break;
            co_await Wait::NextFrame();
        }
    }
}

}  // namespace zv
