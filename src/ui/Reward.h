#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Character;

// The behaviour of a skin's display model on the reward display. The base spins the model while `rotating`;
// the gun, scanner and alien models demonstrate themselves in their own way.
class Reward : public Component {
    ZV_COMPONENT(Reward)
public:
    Vec3 scaleForRotating{3.5f, 3.5f, 3.5f};
    Vec3 childRotationForRotating{-64.37f, 0, 0};
    // Degrees per second about the world axes.
    Vec3 rotationVector{0, 30, 0};
    Ref<SceneObject> childGO;
    // Set by the display for a gun model: what it fires at.
    Ref<Character> targetDummy;
    bool rotating = false;
    // Run-time: on the victory stand (true) or the menu stand.
    bool victoryDisplay = false;

    void Update() override;

    virtual void InitReward(bool victory);
    virtual void Preview(bool preview);

    static void DescribeFields(FieldTable<Reward>& t);
};

}  // namespace zv
