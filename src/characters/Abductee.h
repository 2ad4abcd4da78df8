#pragma once

#include "characters/Character.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class CharacterBody;

// A citizen held captive under a UFO or in an alien pod: a body with no character, so it can never be zapped
// or counted. It bobs helplessly until rescued, then floats down to its landing spot, celebrates, and is
// counted once on the level's rescue counter.
class Abductee : public Component {
    ZV_COMPONENT(Abductee)
public:
    static constexpr float kTurnDegreesPerSecond = 1080;

    Vec3 landPosition{0, 0, 0};
    Vec3 landEuler{0, 180, 0};
    Ref<CharacterBody> body;
    float wobbleTime = 2;
    AnimationCurve wobbleCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Vec3 wobble0{0, 0, 0};
    Vec3 wobble1{0, 0, 0};
    float landSpeed = 1;
    float rescueCountDelay = 0.25f;

    // Run-time.
    bool rescued = false;
    // Set by the pod holding it, which also gives the celebration.
    Ref<Component> myPod;
    Character::Anim podCelebrateAnim = Character::Anim::DanceHandsUp;

    void Start() override;

    void Rescue() { rescued = true; }
    void SetPod(Component* pod, Character::Anim celebrateAnim);
    // Counted on the level, once.
    bool Counted() const { return counted; }

    static void DescribeFields(FieldTable<Abductee>& t);

private:
    Sequence AbductionCR();
    Sequence CountRescue();

    bool counted = false;
};

}  // namespace zv
