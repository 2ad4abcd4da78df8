/*
 * Registers colliders and rigid bodies with the physics world and takes them out again. Each
 * registered component gets a proxy that a vector owns and the component points back to. A
 * collider's role depends on whether its object has a registered body, so adding or removing a
 * body detaches that object's colliders, changes the body, then places them again. Velocities pass
 * between the component and Bullet at the same moments.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <utility>

namespace zv::physics_detail {

void WorldImpl::AddCollider(Collider& c) {
    if (c.proxy || !c.Owner()) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.world = this;
    p.collider = &c;
    p.object = c.Owner();
    p.id = nextId++;
    p.kind = c.Shape();
    p.trigger = c.IsTrigger();
    p.pose = ReadPose(*p.object);
    p.layer = p.object->Layer();
    BuildShape(p);
    p.index = colliders.size();
    colliders.push_back(std::move(owned));
    c.proxy = &p;
    Place(p);
}

void WorldImpl::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    Unplace(*p);
    c.proxy = nullptr;
    // The last proxy fills the gap so that removal costs no shifting. With five colliders and i =
    // 1, slot 4 moves to slot 1 and its stored index becomes 1.
    size_t i = p->index;
    if (i + 1 != colliders.size()) {
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
}

void WorldImpl::ColliderGeometryChanged(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    // BuildShape destroys whatever shape the proxy holds, but Bullet still points at the current
    // one. Moving it out first keeps it alive until the branches below have replaced it.
    OldShape old(*p);
    BuildShape(*p);
    // An empty mesh that gains triangles has no role yet, and a mesh that loses them has no shape
    // now. Both need a fresh placement.
    if (p->role == Role::None || !p->shape) {
        Unplace(*p);
        Place(*p);
    } else if (p->role == Role::Child) {
        RebuildBodyShape(*p->body);
    } else {
        SwapStandaloneShape(*p);
    }
}

void WorldImpl::ColliderTriggerChanged(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    // The trigger flag helps Place choose between child and follower, so the collider leaves its
    // old role before the flag changes.
    Unplace(*p);
    p->trigger = c.IsTrigger();
    Place(*p);
}

void WorldImpl::AddBody(Rigidbody& rb) {
    if (rb.proxy || !rb.Owner()) return;
    SceneObject& object = *rb.Owner();
    if (FindBody(object)) {
        Log::Error("{0} has more than one Rigidbody; only the first is simulated", object.Path());
        return;
    }
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.world = this;
    b.rb = &rb;
    b.object = &object;
    b.id = nextId++;
    b.pose = ReadPose(object);
    b.layer = object.Layer();
    btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, &emptyShape, btVector3(0, 0, 0));
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setCenterOfMassTransform(btTransform(ToBt(b.pose.rotation), ToBt(b.pose.position)));
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.index = bodies.size();
    bodies.push_back(std::move(owned));
    rb.proxy = &b;

    // These were placed when the object had no body. With rb.proxy set, Place finds the body and
    // makes them children or followers.
    std::vector<ColliderProxy*> claimed;
    for (const auto& comp : object.Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->proxy) claimed.push_back(c->proxy);
    for (ColliderProxy* p : claimed) Unplace(*p);
    // The body goes in with no compound, hence in group 0. The first solid child placed below
    // makes RebuildBodyShape add it again with its layer's group.
    ReAddBody(b);
    for (ColliderProxy* p : claimed) Place(*p);
    if (!rb.IsKinematic()) {
        b.body->setLinearVelocity(ToBt(rb.velocity));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity));
    }
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
    BodyProxy* bp = rb.proxy;
    if (!bp) return;
    BodyProxy& b = *bp;
    rb.velocity = ToVec(b.body->getLinearVelocity());
    rb.angularVelocity = ToVec(b.body->getAngularVelocity());
    std::vector<ColliderProxy*> released(b.children);
    released.insert(released.end(), b.followers.begin(), b.followers.end());
    for (ColliderProxy* p : released) DropPairs(p->id);
    if (b.inBullet) {
        // The search uses the body's broadphase bounds, which are gone after removal.
        WakeBodiesAround(*b.body);
        world.removeRigidBody(b.body.get());
        b.inBullet = false;
    }
    for (ColliderProxy* p : b.followers) {
        world.removeCollisionObject(p->standalone.get());
        p->standalone.reset();
    }
    // Roles are reset directly because Unplace would rebuild the dying body's compound once for
    // each child.
    for (ColliderProxy* p : released) {
        p->role = Role::None;
        p->body = nullptr;
    }
    b.children.clear();
    b.followers.clear();
    // Must be cleared before the final Place calls, or FindBody would hand them this body again
    // instead of making them static.
    rb.proxy = nullptr;
    size_t i = b.index;
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();  // the Bullet body and its compound go here
    for (ColliderProxy* p : released) Place(*p);
}

void WorldImpl::BodySettingsChanged(BodyProxy& b) { ReAddBody(b); }

}  // namespace zv::physics_detail
