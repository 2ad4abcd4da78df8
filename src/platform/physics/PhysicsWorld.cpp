/*
 * Drives the Bullet simulation from the engine's frame loop. The constructor makes this the
 * current world, joins the engine's systems and adopts components that are already live. From then
 * on PreUpdate turns frame time into fixed steps and hands each to the WorldImpl, which holds the
 * Bullet world, the proxies and the layer masks. Simulate steps directly and leaves the
 * accumulator alone.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletWorld.h"

namespace zv {

using namespace physics_detail;

// `previous` takes the old current world before the body replaces it, so the destructor can put it
// back.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine(engine), previous(current), impl(std::make_unique<WorldImpl>(engine, *this)) {
    current = this;
    engine.AddSystem(this);
    // Pick up whatever is already live.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (const auto& scene : engine.Scenes().LoadedScenes()) {
        if (!scene->IsLoaded()) continue;
        for (const auto& root : scene->Roots()) {
            root->GetComponentsInChildren<Rigidbody>(bodies);
            root->GetComponentsInChildren<Collider>(colliders);
        }
    }
    // Disabled or inactive bodies are skipped; Rigidbody::OnEnable adds them when their turn
    // comes.
    for (Rigidbody* rb : bodies)
        if (rb->IsActiveAndEnabled()) impl->AddBody(*rb);
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled()) impl->AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    impl.reset();
    engine.RemoveSystem(this);
    if (current == this) current = previous;
}

void PhysicsWorld::PreUpdate(float deltaTime) {
    // The negated test also stops a NaN, which would otherwise stick in the accumulator.
    if (!(deltaTime > 0)) return;  // frozen while the time scale is 0
    const float fixed = engine.FixedDeltaTime();
    if (!(fixed > 0)) return;
    accumulator += deltaTime;
    int steps = 0;
    // A hair of tolerance so a frame of exactly one fixed step never rounds down to none.
    while (accumulator >= fixed * 0.9999f) {
        // With a fixed step of 0.02 and a cap of 8, a frame of 0.5 runs 8 steps (0.16) and
        // discards the other 0.34.
        if (steps == maxStepsPerFrame) {
            accumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        accumulator -= fixed;
        ++steps;
        impl->Step(fixed);
    }
    // The tolerance can run a step slightly early and leave a tiny negative remainder, which is
    // not carried over.
    if (accumulator < 0) accumulator = 0;
}

void PhysicsWorld::Simulate(float deltaTime) {
    if (deltaTime > 0) impl->Step(deltaTime);
}

void PhysicsWorld::SyncTransforms() { impl->Sync(); }

Vec3 PhysicsWorld::Gravity() const { return ToVec(impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& value) {
    impl->world.setGravity(ToBt(value));
    // A sleeping body would not react to the new gravity, so wake the dynamic ones that use it.
    for (auto& b : impl->bodies)
        if (b->inBullet && !b->rb->IsKinematic() && b->rb->UseGravity()) b->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision: layers {0} and {1} must be 0..31", a, b);
        return;
    }
    if (ignore) {
        // Both masks change together: ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
        // GetIgnoreLayerCollision relies on this and reads only one side.
        impl->layerCollision[a] &= ~(1u << b);
        impl->layerCollision[b] &= ~(1u << a);
    } else {
        impl->layerCollision[a] |= 1u << b;
        impl->layerCollision[b] |= 1u << a;
    }
    // Re-filter the pairs of everything on the two layers.
    for (auto& p : impl->colliders)
        if (p->standalone && (p->layer == a || p->layer == b)) impl->world.refreshBroadphaseProxy(p->standalone.get());
    for (auto& body : impl->bodies)
        if (body->inBullet && (body->layer == a || body->layer == b)) {
            impl->world.refreshBroadphaseProxy(body->body.get());
            body->body->activate(true);
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(impl->layerCollision[a] & (1u << b));
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl->bodies.size()); }
const PhysicsWorld::Stats& PhysicsWorld::GetStats() const { return impl->stats; }
btDiscreteDynamicsWorld* PhysicsWorld::Native() { return &impl->world; }

}  // namespace zv
