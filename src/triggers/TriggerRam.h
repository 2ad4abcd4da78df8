#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class Character;
class Rigidbody;

// A battering ram worked by characters: wind up, swing into the door, walk back, again, until reset; then the
// ram is let go and falls.
class TriggerRam : public Triggerable {
    ZV_COMPONENT(TriggerRam)
public:
    std::vector<Ref<Character>> pushingCharacters;
    Ref<SceneObject> doorHitGO;
    float doorHitWait = 0;
    float doorHitTime = 0;
    AnimationCurve doorHitCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<SceneObject> windUpGO;
    float windUpWait = 0;
    float windUpTime = 0;
    AnimationCurve windUpCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Ref<Rigidbody> ramRB;
    // Run-time.
    bool ramming = false;
    // Let go by a reset: from then on physics owns the ram, and a new trigger would fight it.
    bool dropped = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { ramming = false; }

    static void DescribeFields(FieldTable<TriggerRam>& t);

private:
    Sequence Cycle();
    void SetPushersSpeed(float speed);
    void Drop();
    void PlaceBetween(SceneObject* from, SceneObject* to, float k);
};

}  // namespace zv
