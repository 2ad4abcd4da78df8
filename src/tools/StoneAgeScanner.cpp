/*
 * Animates knobs, winders and two roped rings from one running timer while the screen is on.
 * Update advances the timer by the scaled frame time, turns the knobs and winders, then sets the
 * ring heights from RingWave and moves the rope ends after them. With the screen off the timer
 * stands still, so the motion resumes where it stopped.
 */
#include "tools/StoneAgeScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

#include <cmath>

namespace zv {

void StoneAgeScanner::DescribeFields(FieldTable<StoneAgeScanner>& t) {
    t.Inherit<Scanner>()
        .Add("knobs", &StoneAgeScanner::knobs)
        .Add("knobRotateCurves", &StoneAgeScanner::knobRotateCurves)
        .Add("knobRotateSpeed", &StoneAgeScanner::knobRotateSpeed)
        .Add("knobTime", &StoneAgeScanner::knobTime)
        .Add("winders", &StoneAgeScanner::winders)
        .Add("winderSpeeds", &StoneAgeScanner::winderSpeeds)
        .Add("rings", &StoneAgeScanner::rings)
        .Add("ropes", &StoneAgeScanner::ropes)
        .Add("ringHeights", &StoneAgeScanner::ringHeights)
        .Add("ropeToRingOffset", &StoneAgeScanner::ropeToRingOffset)
        .Add("ringTime", &StoneAgeScanner::ringTime);
}

float StoneAgeScanner::RingWave(float time, float period) {
    if (period <= 0) return 0;
    // With period 3, time 4.5 gives (3 - |4.5 - 3|) / 3 = 0.5, and the wave repeats after 6.
    return (period - std::fabs(math::Repeat(time, 2 * period) - period)) / period;
}

void StoneAgeScanner::Update() {
    Scanner::Update();
    if (!screenOn) return;
    const float dt = Time::DeltaTime();
    timer += dt * timerModifier;
    knobLerp = knobTime > 0 ? math::Repeat(timer, knobTime) / knobTime : 0;
    // The shorter list sets the count, so a knob without a curve stays still.
    for (size_t i = 0; i < std::min(knobs.size(), knobRotateCurves.size()); ++i)
        if (knobs[i]) knobs[i]->Rotate(Vec3(0, 0, knobRotateSpeed * knobRotateCurves[i].Evaluate(knobLerp) * dt));
    for (size_t i = 0; i < std::min(winders.size(), winderSpeeds.size()); ++i)
        if (winders[i]) winders[i]->Rotate(Vec3(0, winderSpeeds[i] * timerModifier * dt, 0));
    // Half a cycle lies between the two rings: at timer 0 the first stands at ringHeights.x and
    // the second at ringHeights.y.
    ringLerp = Vec2(RingWave(timer, ringTime), RingWave(timer + ringTime, ringTime));
    // ringLerp has just two components, so further rings are not moved.
    for (size_t i = 0; i < std::min<size_t>(std::min(rings.size(), ropes.size()), 2); ++i) {
        SceneObject* ring = rings[i].Get();
        if (!ring) continue;
        Vec3 p = ring->LocalPosition();
        p.y = math::Lerp(ringHeights.x, ringHeights.y, ringLerp[static_cast<int>(i)]);
        ring->SetLocalPosition(p);
        LineRenderer* rope = ropes[i].Get();
        if (!rope || rope->PositionCount() == 0) continue;
        // The point is read back first so that its x and z survive; just the height follows the
        // ring.
        storedRopePos = rope->GetPosition(0);
        storedRopePos.y = p.y + ropeToRingOffset;
        rope->SetPosition(0, storedRopePos);
    }
}

}  // namespace zv
