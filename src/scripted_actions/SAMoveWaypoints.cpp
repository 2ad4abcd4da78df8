/*
 * Moves the character leg by leg through moveWaypoints, then turns it to the last waypoint's
 * rotation and restores its start animation, both optional. A leg waits its delay, checks
 * readiness, fires its triggers and then steps frame by frame until arrival. Readiness is asked
 * again between steps, so a pause freezes the walk, while a stop or an interrupt ends the action
 * without the final turn.
 */
#include "scripted_actions/SAMoveWaypoints.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"

namespace zv {

void SAMoveWaypoints::DescribeFields(FieldTable<SAMoveWaypoints>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("useStartAnimationAfterMove", &SAMoveWaypoints::useStartAnimationAfterMove)
        .Add("matchFinalRotation", &SAMoveWaypoints::matchFinalRotation)
        .Add("rotationSpeed", &SAMoveWaypoints::rotationSpeed)
        .Add("moveWaypoints", &SAMoveWaypoints::moveWaypoints)
        .Add("movementAnim", &SAMoveWaypoints::movementAnim);
}

Sequence SAMoveWaypoints::UntilReadyUninterrupted(Ref<Character> inCharacter, bool* ready) {
    co_await UntilReady(inCharacter, ready);
    // Tested after the base check has finished, so an interrupt raised during a pause acts only
    // when the pause ends.
    if (interrupt) *ready = false;
}

Sequence SAMoveWaypoints::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await Wait::Seconds(startDelay);
    if (moveWaypoints.empty()) co_return;
    co_await UntilReadyUninterrupted(inCharacter, &ready);
    if (!ready) co_return;
    // Heading to fall back on if the first leg is too short to give a direction.
    Quat target = inCharacter->Owner()->Rotation();
    // The list is read by index each time: interactions fired on the way may edit it.
    for (size_t i = 0; i < moveWaypoints.size(); ++i) {
        if (!moveWaypoints[i].node) continue;
        if (moveWaypoints[i].moveDelay > 0) {
            inCharacter->SetAnim(useStartAnimationAfterMove ? inCharacter->startAnim : Character::Anim::Idle, false);
            co_await Wait::Seconds(moveWaypoints[i].moveDelay);
        }
        co_await UntilReadyUninterrupted(inCharacter, &ready);
        if (!ready) co_return;
        // Frames may have passed in the delay and the check, and the list may be shorter by now.
        if (i >= moveWaypoints.size()) break;
        const std::vector<InteractPlayer> triggers = moveWaypoints[i].triggers;
        for (const InteractPlayer& interaction : triggers) GameSession::Current().Interact(interaction);
        // The triggers just fired may themselves have shortened the route or removed the
        // character.
        if (i >= moveWaypoints.size() || !inCharacter) break;
        Character* character = inCharacter.Get();
        SceneObject* body = character->Owner();
        const float speed = moveWaypoints[i].moveSpeed;
        character->SetAnim(movementAnim, false);
        character->SetAnimSpeed(speed);
        // A copy of the reference keeps this leg's destination even if the list is edited during
        // the walk.
        const Ref<SceneObject> node = moveWaypoints[i].node;
        if (!node) continue;
        Vec3 flat = node->Position() - body->Position();
        flat.y = 0;
        // A direction of almost no length cannot be faced, so a nearly vertical leg keeps the
        // previous heading.
        if (glm::dot(flat, flat) >= math::kArrivalSqr) target = math::LookRotation(flat, Axis::Up);
        while (true) {
            body->SetRotation(math::RotateTowards(body->Rotation(), target, rotationSpeed * Time::DeltaTime()));
            // Scaled by frame time: at speed 3, a frame of 0.02 seconds moves at most 0.06 units.
            body->SetPosition(math::MoveTowards(body->Position(), node->Position(), speed * Time::DeltaTime()));
            if (math::Arrived(body->Position(), node->Position())) break;
            co_await Wait::NextFrame();
            if (!node) break;
            // Frozen where it stands while paused; back to walking, at this leg's speed, once it may go on.
            const bool paused = CheckCharacterReady(character) == Status::pause;
            co_await UntilReadyUninterrupted(inCharacter, &ready);
            if (!ready) co_return;
            if (paused) {
                character->SetAnim(movementAnim, false);
                character->SetAnimSpeed(speed);
                if (!node) break;
            }
        }
    }
    Character* character = inCharacter.Get();
    if (!character) co_return;
    SceneObject* body = character->Owner();
    // Read after the walk, so an edited list gives its present last entry.
    const Ref<SceneObject> last = moveWaypoints.empty() ? Ref<SceneObject>() : moveWaypoints.back().node;
    if (matchFinalRotation && last) {
        while (!math::SameRotation(body->Rotation(), last->Rotation())) {
            co_await UntilReadyUninterrupted(inCharacter, &ready);
            if (!ready || !last) co_return;
            body->SetRotation(
                math::RotateTowards(body->Rotation(), last->Rotation(), rotationSpeed * Time::DeltaTime()));
            if (math::SameRotation(body->Rotation(), last->Rotation())) break;
            co_await Wait::NextFrame();
        }
    }
    if (useStartAnimationAfterMove) character->SetAnim(character->startAnim, false);
}

}  // namespace zv
