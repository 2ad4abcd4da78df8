#include "characters/Bird.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/Constants.h"

namespace zv {

void Bird::DescribeFields(FieldTable<Bird>& t) {
    t.Add("animOveride", &Bird::animOveride)
        .Add("waypoints", &Bird::waypoints)
        .Add("moveSpeed", &Bird::moveSpeed)
        .Add("rotationSpeed", &Bird::rotationSpeed);
}

void Bird::Start() {
    anim = GetComponent<Animator>();
    if (!anim) return;
    anim->SetInteger(Constants::animInt, animOveride);
    StartSequence(RunScriptedAction());
}

Sequence Bird::RunScriptedAction() {
    if (waypoints.empty()) co_return;
    SceneObject* self = Owner();
    Quat target = self->Rotation();
    while (true) {
        // A pass in which the bird is already on every point (a single point, or all at one spot) would
        // otherwise loop inside one frame for ever: it waits there a frame instead.
        bool waited = false;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            while (SceneObject* point = waypoints[i].Get()) {
                const Vec3 to = point->Position() - self->Position();
                if (glm::dot(to, to) < math::kArrivalSqr) break;
                target = math::LookRotation(to, Axis::Up);
                self->SetRotation(math::RotateTowards(self->Rotation(), target, rotationSpeed * Time::DeltaTime()));
                self->SetPosition(
                    math::MoveTowards(self->Position(), point->Position(), moveSpeed * Time::DeltaTime()));
                co_await Wait::NextFrame();
                waited = true;
            }
        }
        if (!waited) co_await Wait::NextFrame();
    }
}

}  // namespace zv
