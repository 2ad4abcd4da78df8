#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// A speaker stack playing to a rhythm: the big and the small speakers pulse each to their own list of beat
// times, and the big beat bounces the whole stack.
class SpeakerControl : public Triggerable {
    ZV_COMPONENT(SpeakerControl)
public:
    std::vector<Ref<SceneObject>> bigSpeakers;
    std::vector<Ref<SceneObject>> smallSpeakers;
    Vec3 bigScale{1.2f, 1.2f, 1.2f};
    Vec3 smallScale{1.2f, 1.2f, 1.2f};
    float bigPulseTime = 0.25f;
    float smallPulseTime = 0.25f;
    // Beat times in seconds; an entry not greater than its own index ends a pass.
    std::vector<float> bigRhythm;
    std::vector<float> smallRhythm;
    Vec3 speakerBounce{0, 0.25f, 0};
    AnimationCurve pulseCurve{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    AnimationCurve bounceCurve{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    // Run-time.
    Vec3 startPos{0, 0, 0};
    bool play = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { play = false; }

    // Pulses begun so far by the big and the small rhythm.
    int BigPulses() const { return bigPulses; }
    int SmallPulses() const { return smallPulses; }

    static void DescribeFields(FieldTable<SpeakerControl>& t);

private:
    Sequence Rhythm(bool big);
    void RecordStart();
    void RestPose();
    bool recorded = false;
    int bigPulses = 0;
    int smallPulses = 0;
    SequenceHandle bigLoop;
    SequenceHandle smallLoop;
};

}  // namespace zv
