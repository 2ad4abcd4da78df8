/*
 * Animates a train from a single angle: start looks up the wheels and rods by name and records
 * where the rods rest, then each update advances the angle, turns the wheels and places the rods
 * from it. Rods are placed from their recorded rest positions, not from the last frame, so errors
 * do not build up. The order of the lists matters, because both sides and rod roles are told apart
 * by index.
 */
#include "triggers/LocomotiveController.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace zv {

namespace {

// The model's parts sit at any depth under the train.
SceneObject* FindTrainPart(const SceneObject* from, std::string_view name) {
    // Searches depth first: a child is tested, then everything under it, before its next sibling.
    // The starting object itself is not tested, and the first match wins.
    for (const auto& child : from->Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* deeper = FindTrainPart(child.get(), name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void LocomotiveController::DescribeFields(FieldTable<LocomotiveController>& t) {
    t.Add("speed", &LocomotiveController::speed)
        .Add("lods_right", &LocomotiveController::lods_right)
        .Add("lods_left", &LocomotiveController::lods_left)
        .Add("wheels", &LocomotiveController::wheels)
        .Add("useLod", &LocomotiveController::useLod);
}

void LocomotiveController::Start() {
    SceneObject* self = Owner();
    auto find = [self](const char* name) { return FindTrainPart(self, name); };
    // The first left rod stands for the whole set: a model without it has its rods left alone and
    // only its wheels turn.
    if (!find("lodL1")) useLod = false;
    lods_left = {find("lodL1"), find("lodL2"), find("lodL3")};
    lods_right = {find("lodR1"), find("lodR2"), find("lodR3")};
    wheels = {find("wheelL1"), find("wheelL2"), find("wheelR1"), find("wheelR2")};
    ll.clear();
    rr.clear();
    // A missing rod still gets an entry, so index i means the same rod in both lists.
    for (const Ref<SceneObject>& rod : lods_left) ll.push_back(rod ? rod->LocalPosition() : Vec3(0));
    for (const Ref<SceneObject>& rod : lods_right) rr.push_back(rod ? rod->LocalPosition() : Vec3(0));
}

void LocomotiveController::Update() {
    const float a = speed * Time::DeltaTime();
    // Only its sine and cosine are read, so wrapping keeps a long ride's angle precise.
    deg = math::Repeat(deg - a, 360.0f);
    // At speed 500 and a frame of 0.02 s, a is 10: the left wheels turn by -10, the right ones by
    // 10, and deg goes from 0 to 350.
    for (size_t i = 0; i < wheels.size(); ++i) {
        SceneObject* wheel = wheels[i].Get();
        if (!wheel) continue;
        // Relies on the order set at start, the two left wheels first.
        const bool left = i < 2;
        wheel->Rotate(Vec3(0, 0, left ? -a : a));
    }
    if (!useLod) return;
    PlaceRods(lods_left, ll);
    PlaceRods(lods_right, rr);
}

void LocomotiveController::PlaceRods(const std::vector<Ref<SceneObject>>& rods, const std::vector<Vec3>& start) const {
    const float r = deg * math::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (size_t i = 0; i < rods.size() && i < start.size() && i < 3; ++i) {
        SceneObject* rod = rods[i].Get();
        if (!rod) continue;
        const Vec3 at = start[i];
        const float z = rod->LocalPosition().z;
        // The first two rods circle at radius 0.3 round a point 0.3 above their rest place: at 0
        // degrees they are at (+0.3, +0.3), at 270 back at rest. The first also rocks between 344
        // and 362 degrees.
        if (i == 0) {
            rod->SetLocalPosition(Vec3(at.x + 0.3f * c, at.y + 0.3f + 0.3f * s, z));
            rod->SetLocalRotation(math::Euler(353.0f + 9.0f * s, 90, 90));
        } else if (i == 1) {
            rod->SetLocalPosition(Vec3(at.x + 0.3f * c, at.y + 0.3f + 0.3f * s, z));
        } else {
            // Minus the sine of deg - 90 equals the cosine of deg, so this rod slides sideways in
            // step with the other two without rising.
            rod->SetLocalPosition(Vec3(at.x - 0.3f * std::sin((deg - 90.0f) * math::kDeg2Rad), at.y, z));
        }
    }
}

}  // namespace zv
