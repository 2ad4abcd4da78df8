/*
 * Keeps scene objects and Bullet in agreement around each simulation step. Step pulls scene
 * changes in through Sync, advances Bullet once, writes the awake dynamic bodies back to their
 * objects and then sends out contact events. The pose remembered in each proxy is what separates a
 * move made by the scene from one that the simulation itself wrote back.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace zv::physics_detail {

void WorldImpl::Sync() {
    const uint64_t epoch = SceneObject::ChangeEpoch();
    if (epoch == syncedEpoch) return;
    const uint64_t since = syncedEpoch;
    syncedEpoch = epoch;
    ++stats.syncs;
    // World poses depend on the parents too, so a stamp on an ancestor counts. After a sync at 7,
    // a child whose parent is stamped 9 is refreshed even if its own stamp is 3.
    auto changed = [since](const SceneObject* o) {
        for (; o; o = o->Parent())
            if (o->ChangeStamp() > since) return true;
        return false;
    };
    for (auto& b : bodies)
        if (changed(b->object)) RefreshBody(*b);
    std::vector<BodyProxy*> rebuild;
    // Compounds keep pointing at the old child shapes until the rebuild at the end, so those
    // shapes live until this function returns.
    std::vector<OldShape> graveyard;
    for (auto& c : colliders) {
        if (!changed(c->object)) continue;
        ColliderProxy& p = *c;
        Pose now = ReadPose(*p.object);
        const bool rescaled = !now.SameScale(p.pose);
        const bool moved = !now.SamePlace(p.pose);
        const int layer = p.object->Layer();
        p.pose = now;
        if (rescaled) {
            graveyard.emplace_back(p);
            BuildShape(p);
        }
        // A child moves with its body, so just a change of scale matters here. The body is listed
        // once however many of its children were rescaled.
        if (p.role == Role::Child) {
            if (rescaled && std::find(rebuild.begin(), rebuild.end(), p.body) == rebuild.end())
                rebuild.push_back(p.body);
        } else if (p.role != Role::None) {
            if (rescaled) {
                SwapStandaloneShape(p);
                ++stats.transformsPushed;
            } else if (moved) {
                // Waking at both the old and the new place reaches bodies that lose their support
                // and bodies that the collider now touches.
                if (p.role == Role::Static) WakeBodiesAround(*p.standalone);
                p.standalone->setWorldTransform(StandaloneTransform(p));
                world.updateSingleAabb(p.standalone.get());
                if (p.role == Role::Static) WakeBodiesAround(*p.standalone);
                ++stats.transformsPushed;
            }
            if (layer != p.layer) SetGroup(*p.standalone, LayerGroup(layer));
        }
        p.layer = layer;
    }
    for (BodyProxy* b : rebuild) {
        RebuildBodyShape(*b);
        ++stats.transformsPushed;
    }
}

void WorldImpl::RefreshBody(BodyProxy& b) {
    Pose now = ReadPose(*b.object);
    const int layer = b.object->Layer();
    if (layer != b.layer) {
        b.layer = layer;
        // A body without a compound stays in group 0. The stored layer is used once it becomes
        // solid.
        if (b.inBullet && b.compound) SetGroup(*b.body, LayerGroup(layer));
    }
    // Exact comparison works because WriteBack stores the pose as the object reports it, so
    // simulated motion is not pushed back in.
    if (!now.SamePlace(b.pose)) {
        btTransform t(ToBt(now.rotation), ToBt(now.position));
        if (b.rb->IsKinematic()) {
            b.body->setWorldTransform(t);  // the step derives the kinematic velocity from the move
        } else {
            b.body->setCenterOfMassTransform(t);
            b.body->activate(true);
        }
        if (b.inBullet) world.updateSingleAabb(b.body.get());
        ++stats.transformsPushed;
    }
    b.pose = now;
}

void WorldImpl::WriteBack() {
    for (auto& owned : bodies) {
        BodyProxy& b = *owned;
        // A sleeping body has not moved, and writing it would mark its object as changed for
        // nothing.
        if (!b.inBullet || b.rb->IsKinematic() || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        b.object->SetPositionAndRotation(ToVec(t.getOrigin()), ToQuat(t.getRotation()));
        // The object may return slightly different numbers than it was given, so the pose is read
        // back rather than taken from Bullet.
        Pose now = ReadPose(*b.object);
        b.pose.position = now.position;
        b.pose.rotation = now.rotation;
    }
}

void WorldImpl::Step(float dt) {
    Sync();
    ++stepIndex;
    ++stats.steps;
    // The solver changes velocities during the step, so the values from before it are saved here.
    for (auto& b : bodies) b->preStepVelocity = b->inBullet ? ToVec(b->body->getLinearVelocity()) : Vec3(0.0f);
    // Zero substeps makes Bullet advance by exactly dt in one step, with no interpolation.
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    std::vector<ContactEvent> events;
    CollectEvents(events);
    Dispatch(events);
}

}  // namespace zv::physics_detail
