/*
 * Turns the reward a little each frame while rotating is set, and keeps whether it stands for a
 * victory.
 */
#include "ui/Reward.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void Reward::DescribeFields(FieldTable<Reward>& t) {
    t.Add("scaleForRotating", &Reward::scaleForRotating)
        .Add("childRotationForRotating", &Reward::childRotationForRotating)
        .Add("rotationVector", &Reward::rotationVector)
        .Add("childGO", &Reward::childGO)
        .Add("targetDummy", &Reward::targetDummy)
        .Add("rotating", &Reward::rotating);
}

void Reward::Update() {
    if (!rotating) return;
    // rotationVector is a turn per second. The frame's share multiplies from the left, so it acts
    // about the world's axes.
    Owner()->SetRotation(math::Euler(rotationVector * Time::DeltaTime()) * Owner()->Rotation());
}

void Reward::InitReward(bool victory) { victoryDisplay = victory; }

void Reward::Preview(bool preview) { (void)preview; }

}  // namespace zv
