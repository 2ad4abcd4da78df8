/*
 * Sets up the Bullet world, decides which pairs it may consider, and maps its objects back to
 * proxies. A collision object carries a user index saying which kind of proxy its user pointer
 * holds, and both the pair filter and Resolve rely on it. Teardown detaches everything from Bullet
 * first, then frees the proxies.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace zv::physics_detail {

namespace {

// Undoes LayerGroup by finding the lowest set bit: group 8 is layer 3. The result is undefined for
// 0, so the filter turns away empty groups first.
int GroupLayer(int group) { return __builtin_ctz(static_cast<unsigned>(group)); }

struct Participant {
    const BodyProxy* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool ok = false;
};

// A follower reports its body but is not dynamic itself, which lets the filter tie it to that body
// without treating it as something that can be pushed.
Participant Describe(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
        return {c->body, c->trigger, false, true};
    }
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        return {b, false, b->Dynamic(), true};
    }
    return {};
}

}  // namespace

Pose ReadPose(const SceneObject& object) { return {object.Position(), object.Rotation(), object.LossyScale()}; }

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!p0->m_collisionFilterGroup || !p1->m_collisionFilterGroup) return false;
    Participant a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Participant b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.ok || !b.ok) return false;
    int la = GroupLayer(p0->m_collisionFilterGroup), lb = GroupLayer(p1->m_collisionFilterGroup);
    // Each row is a bit mask of the layers it meets: layers 2 and 5 test bit 5 of row 2.
    if (!(world->layerCollision[la] & (1u << lb))) return false;
    // Keeps a body's followers from pairing with the body or with each other.
    if (a.body && a.body == b.body) return false;
    // A trigger needs a body on at least one side, and a kinematic one will do. Solid pairs need a
    // dynamic side, so kinematic against static is dropped.
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

WorldImpl::WorldImpl(Engine& engine, PhysicsWorld& owner)
    : engine(engine),
      owner(owner),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are kept asleep and their bounds are updated only when they move.
    world.setForceUpdateAllAabbs(false);
    filter.world = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Kinematic-versus-static pairs are wanted (triggers); silence Bullet's one-time printf about them.
    dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    // All 32 bits set in each row means that every layer starts out colliding with every other.
    std::fill(std::begin(layerCollision), std::end(layerCollision), 0xFFFFFFFFu);
}

WorldImpl::~WorldImpl() {
    // Bullet's world must let go of every object before the objects go.
    for (auto& p : colliders) {
        if (p->standalone) world.removeCollisionObject(p->standalone.get());
        // The component outlives its proxy here, so its pointer is cleared rather than left
        // dangling.
        p->collider->proxy = nullptr;
    }
    for (auto& b : bodies) {
        b->rb->velocity = ToVec(b->body->getLinearVelocity());
        b->rb->angularVelocity = ToVec(b->body->getAngularVelocity());
        if (b->inBullet) world.removeRigidBody(b->body.get());
        b->rb->proxy = nullptr;
    }
    colliders.clear();
    bodies.clear();
}

ColliderProxy* WorldImpl::Resolve(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        // Compound child i is children[i], so Bullet's child index picks the collider directly.
        // Without a usable index the answer is clear just for a body with a single child;
        // otherwise it is null.
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
        if (b->children.size() == 1) return b->children[0];
    }
    return nullptr;
}

float WorldImpl::ReachFrom(const btVector3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    btScalar best = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose low or high on each axis, so i = 5 is high x, low y, high z.
        // The farthest corner bounds the distance to everything inside the box.
        btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        best = std::max(best, (corner - origin).length());
    }
    return best;
}

}  // namespace zv::physics_detail
