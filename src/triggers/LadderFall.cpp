/*
 * Runs a ladder's topple as one sequence that sleeps until its holder is gone or dead, then turns
 * the ladder from its present local rotation to a target one. The interactions go out once per
 * fall, either during the turn or right after it.
 */
#include "triggers/LadderFall.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"

namespace zv {

void LadderFall::DescribeFields(FieldTable<LadderFall>& t) {
    t.Add("ladderHoldingCharacter", &LadderFall::ladderHoldingCharacter)
        .Add("targetRotationVector", &LadderFall::targetRotationVector)
        .Add("fallTime", &LadderFall::fallTime)
        .Add("triggerTime", &LadderFall::triggerTime)
        .Add("fallCurve", &LadderFall::fallCurve)
        .Add("interactOnFall", &LadderFall::interactOnFall);
}

void LadderFall::FireInteractions() {
    ++timesFired;
    for (const InteractPlayer& interaction : interactOnFall) GameSession::Current().Interact(interaction);
}

Sequence LadderFall::Fall() {
    SceneObject* ladder = Owner();
    startRotation = ladder->LocalRotation();
    targetRotation = math::Euler(targetRotationVector);
    // A holder that was never set reads as gone, so such a ladder falls at once.
    co_await Wait::While([this] {
        const Character* holder = ladderHoldingCharacter.Get();
        return holder && holder->GetCurrentStatus() != Character::Status::Dead;
    });
    bool fired = false;
    // The first step is taken in the frame the holder is seen dead.
    for (float elapsed = 0;;) {
        elapsed += Time::DeltaTime();
        // Leaving before the division below means a fallTime of 0 goes straight to the final pose.
        if (elapsed >= fallTime) break;
        ladder->SetLocalRotation(math::Slerp(startRotation, targetRotation, fallCurve.Evaluate(elapsed / fallTime)));
        if (!fired && elapsed >= triggerTime) {
            fired = true;
            FireInteractions();
        }
        co_await Wait::NextFrame();
    }
    ladder->SetLocalRotation(math::Slerp(startRotation, targetRotation, fallCurve.Evaluate(1)));
    // Catches a triggerTime the loop never reached. With fallTime 1, triggerTime 0.95 and frames
    // of 0.5 s, elapsed goes 0.5, then 1.0 and out, so the interactions fire here.
    if (!fired) FireInteractions();
}

}  // namespace zv
