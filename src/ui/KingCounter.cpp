/*
 * Animates a king figure that hops along, rants or dies, as its flags say. Moving, Ranting and
 * KillTheKing just set flags; Update does the work. Each change clears startPosReached, so the
 * body first glides back to its local origin, where the timers restart, and then the new motion
 * begins.
 */
#include "ui/KingCounter.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>

namespace zv {

void KingCounter::DescribeFields(FieldTable<KingCounter>& t) {
    t.Add("kingBody", &KingCounter::kingBody)
        .Add("startPosSpeed", &KingCounter::startPosSpeed)
        .Add("moveBounceTime", &KingCounter::moveBounceTime)
        .Add("moveBounceHeight", &KingCounter::moveBounceHeight)
        .Add("rantBounceTime", &KingCounter::rantBounceTime)
        .Add("rantBounceHeight", &KingCounter::rantBounceHeight)
        .Add("rantBounceRotation", &KingCounter::rantBounceRotation)
        .Add("rantLean", &KingCounter::rantLean)
        .Add("rantLateralDistance", &KingCounter::rantLateralDistance)
        .Add("bounceCurve", &KingCounter::bounceCurve)
        .Add("angryParticles", &KingCounter::angryParticles)
        .Add("killParticles", &KingCounter::killParticles)
        .Add("killPivot", &KingCounter::killPivot);
}

void KingCounter::Moving(bool value) {
    moving = value;
    // Turning one motion on turns the other off, but turning it off leaves the other flag alone.
    if (value) ranting = false;
    startPosReached = false;
}

void KingCounter::Ranting(bool value) {
    ranting = value;
    if (value) moving = false;
    startPosReached = false;
}

void KingCounter::KillTheKing(bool) {
    // Both flags must be cleared, because Update tests them before it looks at dead.
    moving = false;
    ranting = false;
    dead = true;
    startPosReached = false;
}

void KingCounter::Update() {
    SceneObject* body = kingBody.Get();
    // Once deathFinished is set nothing more runs, so the burst plays once during the delay before
    // destruction.
    if (!body || deathFinished) return;
    const float dt = Time::DeltaTime();
    if (!startPosReached) {
        body->SetLocalPosition(math::MoveTowards(body->LocalPosition(), Vec3(0), startPosSpeed * dt));
        // Still on the way back, so no bounce or death step runs this frame.
        if (glm::length(body->LocalPosition()) > kArrivalDistance) return;
        startPosReached = true;
        timer = 0;
        deathTimer = 0;
        // The first angry burst comes half a bounce in, then about one per bounce: with 0.4
        // seconds, near 0.2, 0.6 and 1.0.
        nextParticles = Time::GameTime() + rantBounceTime * 0.5;
    }
    if (moving && moveBounceTime > 0) {
        timer += dt;
        // Maps the time within the current bounce to 0 to 1: a timer of 1.3 with a bounce of 0.5
        // leaves 0.3, which samples the curve at 0.6.
        curveEvaluation = bounceCurve.Evaluate(std::fmod(timer, moveBounceTime) / moveBounceTime);
        body->SetLocalPosition(Vec3(0, moveBounceHeight * curveEvaluation, 0));
    } else if (ranting && rantBounceTime > 0) {
        timer += dt;
        curveEvaluation = bounceCurve.Evaluate(std::fmod(timer, rantBounceTime) / rantBounceTime);
        // Sides change every two bounces.
        rantBounceCounter = std::fmod(timer, 4 * rantBounceTime);
        // With a bounce of 0.5 seconds the counter runs from 0 to 2, giving -1 below 1 and +1 from
        // there on.
        const float side = rantBounceCounter < 2 * rantBounceTime ? -1.0f : 1.0f;
        const float e = curveEvaluation;
        body->SetLocalPosition(Vec3(rantLateralDistance * e, rantBounceHeight * e, 0));
        body->SetLocalRotation(math::Euler(0, side * rantBounceRotation * e, -side * rantLean * e));
        if (Time::GameTime() >= nextParticles) {
            if (angryParticles) angryParticles->Play();
            nextParticles = Time::GameTime() + rantBounceTime;
        }
    } else if (dead) {
        if (deathTimer < kDeathTime) {
            deathTimer += dt;
            // killPivot is in the owner's local space and is converted to world space each frame.
            // The whole owner turns about it, not just the body.
            Owner()->RotateAround(Owner()->TransformPoint(killPivot), Owner()->Forward(), kDeathSpin * dt);
            return;
        }
        deathFinished = true;
        if (ParticleSystem* burst = killParticles.Get()) {
            // Detached in place, so that the burst is not destroyed together with the owner below.
            burst->Owner()->SetParent(nullptr, true);
            burst->Owner()->SetActive(true);
            burst->Play();
        }
        Destroy(Owner(), kDestroyDelay);
    }
}

}  // namespace zv
