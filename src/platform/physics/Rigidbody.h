#pragma once

#include "platform/data/FieldTable.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

namespace physics_detail {
struct BodyProxy;
struct WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // mass x distance / time^2, spread over the next fixed step
    Acceleration,    // distance / time^2, spread over the next fixed step, whatever the mass
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

// Simulates its object under gravity, forces and contacts at the engine's fixed step, writing the
// pose back to the object after each step. The body's shape is the solid (non-trigger, non-mesh)
// colliders on its own object; its centre of mass is the object's origin. Trigger colliders on the
// object move with it and report triggers on its behalf.
//
// A kinematic body is not moved by the simulation: move its object and it pushes dynamic bodies.
// Moving a dynamic body's object teleports the body (its velocity is kept).
//
// Forces only act on a live body (active object, enabled component); they are dropped otherwise.
// Continuous forces (Force, Acceleration) added between steps act on the next step only.
class Rigidbody final : public Component {
public:
    explicit Rigidbody(float mass = 1.0f) : mass(mass > 0 ? mass : 1.0f) {}
    ~Rigidbody() override;
    static constexpr const char* kTypeName = "Rigidbody";
    const char* TypeName() const override { return kTypeName; }
    static void DescribeFields(FieldTable<Rigidbody>& t);

    float Mass() const { return mass; }
    // Non-positive masses are refused with an error.
    void SetMass(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    // Linear drag per second (0 = none): velocity decays like v / (1 + drag * dt) per step.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    // World units per second; the angular velocity is in radians per second about world axes.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& value);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& value);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point: it also turns the body about its centre of mass.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // An explosion of `explosionForce` at `position`: the push falls off linearly
    // from full at the explosion to nothing at `radius` (radius 0: full force at any distance),
    // measured to the nearest point of the body's bounds, and points from the explosion to the
    // body's centre; `upwardsModifier` moves the explosion that far down for the direction only,
    // so bodies are also lifted. A body beyond the radius is left alone.
    void AddExplosionForce(float explosionForce, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // True while the body is in a physics world.
    bool InWorld() const { return proxy != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::WorldImpl;

    physics_detail::BodyProxy* proxy = nullptr;
    float mass;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Held here while the body is not in a world.
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
};

}  // namespace zv
