/*
 * Walks the route from the level player's position through the waypoints of each section in order,
 * and tries points along every stretch at eye height against the scene's solid colliders. The
 * helpers decide which colliders count, which have gone by the time of a section, and whether a
 * point is too near one. Each object hit gives a single warning, and a scene without a level gives
 * none.
 */
#include "core/RouteCheck.h"

#include "characters/Character.h"
#include "core/LevelControl.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "session/Constants.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace zv {
namespace {

// Round shapes take the largest axis scale as a plain factor, whatever its sign: a scale of (1, 2,
// -3) gives 3.
float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Whether the world point lies within `margin` of the collider's solid.
bool Touches(const Collider& c, const Vec3& world, float margin) {
    const SceneObject* o = c.Owner();
    const Vec3 scale = o->LossyScale();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // The box is tested in its owner's local space, where rotation drops out. The margin is a
        // world length, so it is divided by the scale: 0.25 at scale 2 becomes 0.125. The lower
        // bound keeps a flattened axis from dividing by zero.
        const Vec3 local = o->InverseTransformPoint(world) - box->Center();
        const Vec3 half = box->Size() * 0.5f + Vec3(margin) / glm::max(glm::abs(scale), Vec3(1e-4f));
        return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const Vec3 centre = o->TransformPoint(sphere->Center());
        return glm::length(world - centre) <= sphere->Radius() * MaxAbs(scale) + margin;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vec3 axis(0);
        axis[capsule->Direction()] = 1;
        const float radius = capsule->Radius() * MaxAbs(scale);
        // Half the length between the two cap centres: height 2 and radius 0.5 give 0.5. A capsule
        // no taller than its two radii gives 0 and is tested as a sphere.
        const float half = std::max(0.0f, capsule->Height() * 0.5f - capsule->Radius());
        const Vec3 a = o->TransformPoint(capsule->Center() - axis * half);
        const Vec3 b = o->TransformPoint(capsule->Center() + axis * half);
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Position of the nearest point on the segment from a to b, held to its ends. A segment of
        // no length would divide by zero, so it uses a.
        const float t = len2 > 0 ? std::clamp(glm::dot(world - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(world - (a + ab * t)) <= radius + margin;
    }
    return false;
}

// What the eye must not pass through: a solid collider, or a body's hit collider (a trigger the gun's ray finds
// on the zappable layer) and a prop's blocker.
bool Solid(const Collider& c) {
    const int layer = c.Owner()->Layer();
    return !c.IsTrigger() || layer == Constants::layerZappable || layer == Constants::layerZapBlocker;
}

// An alien of an earlier section is zapped before the ride to this one sets off.
bool GoneBy(const Collider& c, int section) {
    // The collider may sit on a child of the character, hence the search through parents. An alien
    // of the same section still counts as present, as does one with a negative section.
    const Character* who = c.Owner()->GetComponentInParent<Character>();
    return who && who->IsAlien() && who->characterSection >= 0 && who->characterSection < section;
}

}  // namespace

std::vector<std::string> RouteCheck::Check(const Scene& scene, const std::string& file) {
    std::vector<std::string> warnings;
    const LevelControl* level = nullptr;
    for (const auto& r : scene.Roots())
        if (!level) level = r->GetComponentInChildren<LevelControl>(true);
    if (!level) return warnings;
    // The rig's own colliders are left out below, since the route starts where the rig stands.
    const SceneObject* rig = level->levelPlayer ? level->levelPlayer->Owner() : nullptr;
    std::vector<const Collider*> solids;
    for (const auto& r : scene.Roots())
        for (const Collider* c : r->GetComponentsInChildren<Collider>(true))
            if (Solid(*c) && !(rig && (c->Owner() == rig || c->Owner()->IsChildOf(rig)))) solids.push_back(c);

    // Kept across all sections and keyed by owner, so an object with several colliders, or one
    // passed twice, is named only for the first stretch that meets it.
    std::set<const SceneObject*> reported;
    bool havePrevious = rig != nullptr;
    Vec3 previous = rig ? rig->Position() : Vec3(0);
    for (size_t s = 0; s < level->sections.size(); ++s)
        for (const Waypoint& w : level->sections[s].waypoints) {
            // A skipped waypoint leaves the previous point as it was, so the next stretch starts
            // from the last waypoint that had a node.
            if (!w.node) continue;
            const Vec3 next = w.WaypointPos();
            const Vec3 from = havePrevious ? previous : next;
            const float length = glm::length(next - from);
            // Rounding up keeps the spacing within kStep: 0.5 m gives 3 steps and 4 points. The
            // minimum of one avoids dividing by zero when both ends coincide, as at the first
            // waypoint without a rig.
            const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
            for (int i = 0; i <= steps; ++i) {
                const Vec3 eye = glm::mix(from, next, static_cast<float>(i) / steps) + Constants::playerCamHeight;
                for (const Collider* c : solids) {
                    if (reported.count(c->Owner()) || GoneBy(*c, static_cast<int>(s)) || !Touches(*c, eye, kClearance))
                        continue;
                    reported.insert(c->Owner());
                    warnings.push_back(fmt::format("{}: the route of section {} to {} passes through {}", file, s + 1,
                                                   w.node->Path(), c->Owner()->Path()));
                }
            }
            previous = next;
            havePrevious = true;
        }
    return warnings;
}

}  // namespace zv
