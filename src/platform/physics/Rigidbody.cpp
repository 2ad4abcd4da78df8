/*
 * Keeps a rigid body's settings in the component and mirrors them to a Bullet body while `proxy`
 * is set. OnEnable hands the component to the current world; OnDisable and the destructor take it
 * out again. Setters store the value and forward it when the body is live, and the velocity
 * getters read Bullet when live and the stored copy otherwise. The force methods do nothing unless
 * the body is live and not kinematic.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

namespace zv {

using namespace physics_detail;

Rigidbody::~Rigidbody() {
    if (proxy) proxy->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // With no current world the body stays out; a PhysicsWorld created later collects it from the
    // loaded scenes.
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->Impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (proxy) proxy->world->RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(value > 0)) {
        Log::Error("Rigidbody on {0}: mass {1} must be positive", Owner() ? Owner()->Path() : "nothing", value);
        return;
    }
    if (mass == value) return;
    mass = value;
    if (proxy) proxy->world->BodySettingsChanged(*proxy);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity == value) return;
    useGravity = value;
    if (proxy) proxy->world->BodySettingsChanged(*proxy);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    // Save the motion before the switch, because the live velocities are zeroed below. A body
    // moving at 5 keeps 5 here while Bullet holds 0, and gets 5 back when it turns dynamic again.
    if (proxy && value) {
        velocity = ToVec(proxy->body->getLinearVelocity());
        angularVelocity = ToVec(proxy->body->getAngularVelocity());
    }
    isKinematic = value;
    if (!proxy) return;
    proxy->world->BodySettingsChanged(*proxy);
    if (isKinematic) {
        proxy->body->setLinearVelocity(btVector3(0, 0, 0));
        proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        proxy->body->setLinearVelocity(ToBt(velocity));
        proxy->body->setAngularVelocity(ToBt(angularVelocity));
    }
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(0.0f, value);
    // Bullet's damping is the fraction of velocity lost per second, so a decay rate is converted
    // with 1 - exp(-drag): drag 2 gives about 0.865, leaving some 13.5% after one second.
    if (proxy)
        proxy->body->setDamping(drag > 0 ? 1.0f - std::exp(-drag) : 0.0f,
                                angularDrag > 0 ? 1.0f - std::exp(-angularDrag) : 0.0f);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(0.0f, value);
    // Bullet takes both dampings in one call, so setting the unchanged linear drag again pushes
    // the new angular one too.
    SetDrag(drag);
}

Vec3 Rigidbody::Velocity() const { return proxy ? ToVec(proxy->body->getLinearVelocity()) : velocity; }

void Rigidbody::SetVelocity(const Vec3& value) {
    velocity = value;
    // On a kinematic body the value is only stored, and is applied when SetIsKinematic(false)
    // runs.
    if (proxy && !isKinematic) {
        proxy->body->setLinearVelocity(ToBt(value));
        proxy->body->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const { return proxy ? ToVec(proxy->body->getAngularVelocity()) : angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    angularVelocity = value;
    if (proxy && !isKinematic) {
        proxy->body->setAngularVelocity(ToBt(value));
        proxy->body->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!proxy || isKinematic) return;
    btRigidBody& b = *proxy->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 3 on a mass of
            // 2 is sent as 6 and accelerates the body by 3.
            b.applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * mass));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!proxy || isKinematic) return;
    btRigidBody& b = *proxy->body;
    // Bullet expects the offset from the centre of mass along world axes, not a world point.
    btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(ToBt(force * mass), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * mass), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!proxy || isKinematic) return;
    btRigidBody& b = *proxy->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Bullet's torque calls go through the body's inertia, so the modes that ignore it
            // change the angular velocity directly. Acceleration is applied at once as one fixed
            // step's worth: 10 at a step of 0.02 adds 0.2 radians per second.
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque) * Engine::Current().FixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!proxy || isKinematic) return;
    btRigidBody& b = *proxy->body;
    btVector3 lo, hi;
    b.getAabb(lo, hi);
    // Clamping the position to the box finds its nearest point. An explosion inside the box clamps
    // to itself, giving distance 0 and full force.
    Vec3 nearest = glm::clamp(position, ToVec(lo), ToVec(hi));
    float distance = glm::length(nearest - position);
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4 the falloff is 0.6; at exactly the radius it is 0.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 from = position - Vec3(0, upwardsModifier, 0);
    Vec3 dir = ToVec(b.getCenterOfMassPosition()) - from;
    float len = glm::length(dir);
    // When the centre coincides with the lowered explosion point there is no direction to
    // normalise, so push straight up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    AddForce(dir * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return proxy && proxy->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (proxy && !isKinematic) proxy->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!proxy || isKinematic) return;
    // Clear the motion first, so a later wake does not resume it.
    proxy->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace zv
