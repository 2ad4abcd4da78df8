/*
 * Puts an optional smoke object at the character's position, then walks the character point by
 * point along a route. The start delay and readiness are waited for at the top; after that a short
 * pause lets the smoke show before the sneak begins. The starting spot is optional too, and with
 * an empty route the character just takes up its sneak animation.
 */
#include "scripted_actions/SAEscapeSmoke.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

void SAEscapeSmoke::DescribeFields(FieldTable<SAEscapeSmoke>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("smokeBomb", &SAEscapeSmoke::smokeBomb)
        .Add("sneakTeleport", &SAEscapeSmoke::sneakTeleport)
        .Add("sneakRoute", &SAEscapeSmoke::sneakRoute)
        .Add("sneakSpeed", &SAEscapeSmoke::sneakSpeed)
        .Add("sneakRotation", &SAEscapeSmoke::sneakRotation);
}

Sequence SAEscapeSmoke::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    SceneObject* body = inCharacter->Owner();
    if (SceneObject* smoke = smokeBomb.Get()) {
        // Detached before it is placed, so the smoke stays where it is set and no longer moves
        // with a former parent.
        smoke->SetParent(nullptr, true);
        smoke->SetPosition(body->Position());
        Vec3 eye;
        if (action_support::ActiveCameraPosition(eye)) {
            const Vec3 toEye = eye - smoke->Position();
            // With the camera practically on top of the smoke there is no direction to look along,
            // so the smoke keeps its rotation.
            if (glm::dot(toEye, toEye) >= math::kArrivalSqr) smoke->SetRotation(math::LookRotation(toEye, Axis::Up));
        }
        smoke->SetActive(true);
    }
    action_support::EscapeMood(*inCharacter);
    co_await Wait::Seconds(kSneakAfterSeconds);
    inCharacter->SetAnim(Character::Anim::Sneak, false);
    inCharacter->SetAnimSpeed(sneakSpeed);
    if (const SceneObject* start = sneakTeleport.Get()) body->SetPosition(start->Position());
    for (size_t i = 0; i < sneakRoute.size(); ++i) {
        // Fetched again each frame, so a point that is missing or goes away ends its leg and the
        // walk moves on to the next one.
        while (SceneObject* point = sneakRoute[i].Get()) {
            const Vec3 to = point->Position() - body->Position();
            if (glm::dot(to, to) < math::kArrivalSqr) break;
            const Quat target = math::LookRotation(to, Axis::Up);
            // At the default speed of 0.5, a frame of 0.02 s moves the body 0.01 units.
            body->SetPosition(math::MoveTowards(body->Position(), point->Position(), sneakSpeed * Time::DeltaTime()));
            body->SetRotation(math::RotateTowards(body->Rotation(), target, sneakRotation * Time::DeltaTime()));
            if (math::Arrived(body->Position(), point->Position())) break;
            co_await Wait::NextFrame();
        }
    }
}

}  // namespace zv
