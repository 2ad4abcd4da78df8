#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/InteractPlayer.h"

#include <vector>

namespace zv {

class Character;

// A ladder held up by a character: once the holder is gone or dead it topples, firing its interactions
// part-way through the fall.
class LadderFall : public Component {
    ZV_COMPONENT(LadderFall)
public:
    Ref<Character> ladderHoldingCharacter;
    Vec3 targetRotationVector{0, 0, 0};
    float fallTime = 1;
    float triggerTime = 0;
    AnimationCurve fallCurve = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<InteractPlayer> interactOnFall;
    // Run-time.
    Quat startRotation = math::Identity();
    Quat targetRotation = math::Identity();

    void Start() override { StartSequence(Fall()); }

    int TimesFired() const { return timesFired; }

    static void DescribeFields(FieldTable<LadderFall>& t);

private:
    Sequence Fall();
    void FireInteractions();
    int timesFired = 0;
};

}  // namespace zv
