/*
 * Carries its object from waypoint to waypoint in the one sequence that Start launches, then
 * destroys it. Each leg's length is measured once at its start, and the share already covered sets
 * the turn, so rotation follows position rather than time.
 */
#include "characters/EggMove.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace zv {

void EggMove::DescribeFields(FieldTable<EggMove>& t) {
    t.Add("startDelay", &EggMove::startDelay)
        .Add("waypoints", &EggMove::waypoints)
        .Add("moveSpeed", &EggMove::moveSpeed)
        .Add("startWaypoint", &EggMove::startWaypoint);
}

void EggMove::Start() { StartSequence(MoveRoute()); }

Sequence EggMove::MoveRoute() {
    co_await Wait::Seconds(startDelay);
    SceneObject* self = Owner();
    // A negative start is raised to 0 before the cast, which would otherwise make it huge and skip
    // the route. A start past the end goes straight to Destroy.
    for (size_t i = static_cast<size_t>(std::max(0, startWaypoint)); i < waypoints.size(); ++i) {
        SceneObject* point = waypoints[i].Get();
        if (!point) continue;
        const Quat fromRotation = self->Rotation();
        const float distance = glm::distance(self->Position(), point->Position());
        // A point already reached has no distance to cover: its rotation is taken at once.
        while ((point = waypoints[i].Get())) {
            // The point is fetched again after each wait, so one that vanishes mid-leg ends only
            // that leg.
            self->SetPosition(math::MoveTowards(self->Position(), point->Position(), moveSpeed * Time::DeltaTime()));
            const float left = glm::distance(self->Position(), point->Position());
            // On an 8-unit leg with 2 units left, f is (8 - 2) / 8 = 0.75.
            const float f = distance > 0 ? math::Clamp01((distance - left) / distance) : 1.0f;
            self->SetRotation(math::Slerp(fromRotation, point->Rotation(), math::SmoothStep01(f)));
            if (math::Arrived(self->Position(), point->Position())) break;
            co_await Wait::NextFrame();
        }
    }
    Destroy(self);
}

}  // namespace zv
