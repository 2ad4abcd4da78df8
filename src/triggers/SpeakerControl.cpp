/*
 * Runs two independent sequences, one for the big speakers and one for the small, each walking its
 * own rhythm list over and over while play is set. Trigger starts the pair; ResetTrigger only
 * clears the flag, so a loop ends after finishing the pass it is in. The big loop also moves the
 * owner between startPos and speakerBounce, which RecordStart must have set beforehand.
 */
#include "triggers/SpeakerControl.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace zv {

void SpeakerControl::DescribeFields(FieldTable<SpeakerControl>& t) {
    t.Inherit<Triggerable>();
    t.Add("bigSpeakers", &SpeakerControl::bigSpeakers)
        .Add("smallSpeakers", &SpeakerControl::smallSpeakers)
        .Add("bigScale", &SpeakerControl::bigScale)
        .Add("smallScale", &SpeakerControl::smallScale)
        .Add("bigPulseTime", &SpeakerControl::bigPulseTime)
        .Add("smallPulseTime", &SpeakerControl::smallPulseTime)
        .Add("bigRhythm", &SpeakerControl::bigRhythm)
        .Add("smallRhythm", &SpeakerControl::smallRhythm)
        .Add("speakerBounce", &SpeakerControl::speakerBounce)
        .Add("pulseCurve", &SpeakerControl::pulseCurve)
        .Add("bounceCurve", &SpeakerControl::bounceCurve);
}

// Turns speakerBounce from an offset into a target position, so it may run only once: from y 2 a
// bounce of 0.25 becomes 2.25, and a second run would make it 2.5. Start and Trigger both call it,
// so whichever comes first does the work.
void SpeakerControl::RecordStart() {
    if (recorded) return;
    recorded = true;
    startPos = Owner()->LocalPosition();
    speakerBounce = startPos + speakerBounce;
}

void SpeakerControl::Start() { RecordStart(); }

void SpeakerControl::RestPose() {
    for (const Ref<SceneObject>& s : bigSpeakers)
        if (s) s->SetLocalScale(Vec3(1));
    for (const Ref<SceneObject>& s : smallSpeakers)
        if (s) s->SetLocalScale(Vec3(1));
    Owner()->SetLocalPosition(startPos);
}

void SpeakerControl::Trigger() {
    RecordStart();
    if (play) return;
    play = true;
    // A reset followed by a trigger before the old loops reached their check would leave two of each pulsing.
    const bool wereRunning = bigLoop.IsRunning() || smallLoop.IsRunning();
    StopSequence(bigLoop);
    StopSequence(smallLoop);
    // Loops stopped in mid-pulse leave the speakers swollen and the stack off its place, so both
    // are put back before the new loops begin.
    if (wereRunning) RestPose();
    bigLoop = StartSequence(Rhythm(true));
    smallLoop = StartSequence(Rhythm(false));
}

Sequence SpeakerControl::Rhythm(bool big) {
    const std::vector<float>& rhythm = big ? bigRhythm : smallRhythm;
    const std::vector<Ref<SceneObject>>& speakers = big ? bigSpeakers : smallSpeakers;
    const float pulseTime = big ? bigPulseTime : smallPulseTime;
    // A reference, so the count lands in the member that BigPulses or SmallPulses returns.
    int& pulses = big ? bigPulses : smallPulses;
    while (play) {
        // Running off the end of the list ends the pass as an ending entry would.
        for (size_t i = 0; i < rhythm.size() && rhythm[i] > static_cast<float>(i); ++i) {
            const Vec3 scale = big ? bigScale : smallScale;
            // The pulse's own length is taken off the wait: an entry of 1 with a pulse of 0.25
            // waits 0.75 s and then pulses for 0.25 s, about 1 s in all. An entry shorter than the
            // pulse starts it without a delay.
            co_await Wait::Seconds(std::max(0.0f, rhythm[i] - pulseTime));
            ++pulses;
            // A pulse time of 0 skips this loop, and with it the division by pulseTime, though the
            // pulse has been counted.
            for (float elapsed = 0; elapsed < pulseTime;) {
                co_await Wait::NextFrame();
                elapsed += Time::DeltaTime();
                const float t = math::Clamp01(elapsed / pulseTime);
                const float k = math::Clamp01(pulseCurve.Evaluate(t));
                for (const Ref<SceneObject>& s : speakers)
                    if (s) s->SetLocalScale(math::Lerp(Vec3(1), scale, k));
                if (big)
                    Owner()->SetLocalPosition(
                        math::Lerp(startPos, speakerBounce, math::Clamp01(bounceCurve.Evaluate(t))));
            }
            // Puts the stack back exactly, even if bounceCurve does not end at 0.
            if (big) Owner()->SetLocalPosition(startPos);
        }
        // An empty list, or a first entry of 0, makes a pass with no waits in it; this one keeps
        // such a loop from spinning for ever within a frame.
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
