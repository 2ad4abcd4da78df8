#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Ref.h"
#include "session/InteractPlayer.h"
#include "session/Waypoint.h"

#include <vector>

namespace zv {

class SectionBoss;
class Character;
class Collectable;
class ShootableObject;

// One stretch of a level: the route ridden at its start, the view's yaw range there, what fires
// when it is set up, and (filled at run time) the characters and objects registered with it.
struct Section {
    static constexpr const char* kTypeName = "Section";

    bool stopAfterSection = false;
    std::vector<Waypoint> waypoints;
    bool noRotationLimit = false;
    float leftYRotationRange = 0;
    float rightYRotationRange = 0;
    std::vector<Waypoint> rescueRoute;
    std::vector<InteractPlayer> triggersOnStart;
    std::vector<Ref<SceneObject>> deactivateOnStart;
    // The boss of this section; it rants when the section completes.
    Ref<SectionBoss> alienKingScript;

    // Filled at run time as the section's characters, objects and collectables start; weak, so a
    // destroyed entry simply reads as empty.
    struct CharacterEntry {
        std::vector<Ref<SceneObject>> colliders;
        Ref<Character> character;
    };
    struct ShootableEntry {
        std::vector<Ref<SceneObject>> colliders;
        Ref<ShootableObject> object;
    };
    struct CollectableEntry {
        Ref<SceneObject> collider;
        Ref<Collectable> collectable;
    };
    std::vector<CharacterEntry> characterList;
    std::vector<ShootableEntry> shootableObjectList;
    std::vector<CollectableEntry> collectableList;

    Vec3 WaypointPos(int i) const { return InRange(i) ? waypoints[i].WaypointPos() : Vec3(0.0f); }
    Quat WaypointRot(int i) const { return InRange(i) ? waypoints[i].WaypointRot() : math::Identity(); }
    Vec3 WaypointForward(int i) const { return InRange(i) ? waypoints[i].WaypointForward() : Axis::Forward; }
    // The left limit for false, the right one for true; left > right wraps through 0 degrees.
    float RotationMax(bool right) const { return right ? rightYRotationRange : leftYRotationRange; }

    static void DescribeFields(FieldTable<Section>& t);

private:
    bool InRange(int i) const { return i >= 0 && i < static_cast<int>(waypoints.size()); }
};

}  // namespace zv
