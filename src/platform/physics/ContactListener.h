#pragma once

#include "platform/engine/Math.h"

#include <vector>

namespace zv {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0.0f};
    // Out of the other collider, towards the receiving one.
    Vec3 normal{0.0f};
    // Negative while the shapes interpenetrate.
    float separation = 0;
};

// What a ContactListener is told about one collider pair. Pointers are valid during the callback
// only; keep a Ref to hold on to anything.
struct Collision {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;    // the other one
    SceneObject* object = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    // The other body's velocity minus the receiving one's, as they were before the step that made
    // the contact (on exit: before the step that ended it).
    Vec3 relativeVelocity{0.0f};
    // The total impulse the solver applied in that step, pushing the receiving collider.
    Vec3 impulse{0.0f};
    // Empty on exit.
    std::vector<ContactPoint> contacts;
};

// Contact and trigger callbacks. A Component that also inherits ContactListener is called for
// every collider pair its object takes part in, after each fixed step (events are collected during
// the step and delivered after it, so a callback may destroy, deactivate or move anything).
// Callbacks go to every component of an active object, enabled or not (so a disabled
// behaviour can enable itself on contact), collision ones only for pairs with at least one dynamic
// body, trigger ones for pairs with at least one trigger and one body of any kind.
//
// A collider that leaves the world (disabled, deactivated, destroyed, or moved onto or off a body)
// drops its pairs without exit callbacks.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // `other` is the collider this object's collider began (kept, stopped) overlapping.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace zv
