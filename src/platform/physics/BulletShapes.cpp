/*
 * Builds Bullet shapes from collider settings and decides where each one lives: in its body's
 * compound, in a collision object of its own, or nowhere. BuildShape makes just the geometry,
 * while Place and Unplace attach and detach it. Changes to a body's children go through
 * RebuildBodyShape, which hands over to ReAddBody when a body in the world gains its first solid
 * shape or loses its last. Proxies own the shapes and Bullet holds raw pointers, so a replaced
 * shape has to outlive the switch to the new one.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace zv::physics_detail {

namespace {

// Floor for half extents and radii, so a zero size or zero scale still gives a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

float MaxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
// Bullet scales velocity by (1 - damping)^dt, so this choice makes it decay as exp(-drag * dt).
// Drag 1 gives damping of about 0.632 and leaves about 0.368 of the speed after one second. Zero
// or negative drag means no damping.
float DampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// Wakes the dynamic bodies whose bounds meet the tested box. The upcast gives null for plain
// collision objects, so standalone colliders are passed over.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
        return true;
    }
};

}  // namespace

void WorldImpl::BuildShape(ColliderProxy& p) {
    // The signed scale places the centre and the absolute one sets the sizes. A scale of -2 on x
    // moves a centre at x = 1 to -2 but never yields a negative extent.
    const Vec3 s = p.pose.scale;
    const Vec3 as = glm::abs(s);
    // The shape reads the index array, which reads the mesh data, so they are released in that
    // order. A caller whose shape is still in Bullet must move it into an OldShape first.
    p.shape.reset();
    p.meshArray.reset();
    p.mesh.reset();
    switch (p.kind) {
        case ColliderShape::Box: {
            auto& box = static_cast<BoxCollider&>(*p.collider);
            p.offset = s * box.Center();
            p.halfExtents = glm::max(as * glm::abs(box.Size()) * 0.5f, Vec3(kMinExtent));
            auto shape = std::make_unique<btBoxShape>(ToBt(p.halfExtents));
            float smallest = std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z});
            // Bullet keeps a box's margin within its half extents, so thin boxes need a smaller
            // one. A smallest half extent of 0.05 gives 0.01; from 0.2 upwards the full 0.04
            // applies.
            shape->setMargin(std::min(kBoxMargin, 0.2f * smallest));
            p.shape = std::move(shape);
            break;
        }
        case ColliderShape::Sphere: {
            auto& sphere = static_cast<SphereCollider&>(*p.collider);
            p.offset = s * sphere.Center();
            // A sphere cannot stretch, so the largest scale wins. Radius 0.5 under scale (1, 2, 3)
            // becomes 1.5.
            p.radius = std::max(std::abs(sphere.Radius()) * MaxAbs(s), kMinExtent);
            p.shape = std::make_unique<btSphereShape>(p.radius);
            break;
        }
        case ColliderShape::Capsule: {
            auto& capsule = static_cast<CapsuleCollider&>(*p.collider);
            p.offset = s * capsule.Center();
            p.axis = capsule.Direction();
            float along = as[p.axis];
            float across = std::max(as[(p.axis + 1) % 3], as[(p.axis + 2) % 3]);
            p.radius = std::max(std::abs(capsule.Radius()) * across, kMinExtent);
            // Height counts both caps, while Bullet wants the distance between the cap centres.
            // Radius 0.5 and height 2 give a segment of 1 and a halfSegment of 0.5. A height below
            // the diameter is raised to it, which leaves a sphere.
            float height = std::max(std::abs(capsule.Height()) * along, 2 * p.radius);
            p.halfSegment = (height - 2 * p.radius) * 0.5f;
            float segment = 2 * p.halfSegment;
            if (p.axis == 0)
                p.shape = std::make_unique<btCapsuleShapeX>(p.radius, segment);
            else if (p.axis == 2)
                p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, segment);
            else
                p.shape = std::make_unique<btCapsuleShape>(p.radius, segment);
            break;
        }
        case ColliderShape::Mesh: {
            auto& meshCollider = static_cast<MeshCollider&>(*p.collider);
            p.offset = Vec3(0.0f);
            // Sharing ownership keeps the vertex and index arrays alive for as long as the shape
            // reads them.
            p.mesh = meshCollider.Mesh();
            // The shape stays null here, and Place then leaves the collider out of Bullet.
            if (!p.mesh || p.mesh->indices.size() < 3 || p.mesh->vertices.empty()) {
                p.mesh.reset();
                break;
            }
            // Bullet reads the arrays in place and never writes them.
            auto& m = *p.mesh;
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())),
                static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(m.vertices.size()),
                const_cast<btScalar*>(&m.vertices[0].x), static_cast<int>(sizeof(Vec3)));
            // The tree is not built yet because setLocalScaling builds it for the new scale. An
            // unscaled mesh gets its tree below, so the work is done once.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true, false);
            if (glm::dot(s - Vec3(1.0f), s - Vec3(1.0f)) > 1e-6f) shape->setLocalScaling(ToBt(s));
            if (!shape->getOptimizedBvh()) shape->buildOptimizedBvh();
            p.shape = std::move(shape);
            break;
        }
    }
}

// AddBody refuses a second body on the same object, so at most one of its rigid bodies has a
// proxy.
BodyProxy* WorldImpl::FindBody(const SceneObject& object) const {
    for (Rigidbody* rb : object.GetComponents<Rigidbody>())
        if (rb->proxy) return rb->proxy;
    return nullptr;
}

// Expects a collider that is in no list and has no standalone object: a new one, or one that
// Unplace or RemoveBody has released.
void WorldImpl::Place(ColliderProxy& p) {
    p.role = Role::None;
    p.body = nullptr;
    if (!p.shape) return;
    BodyProxy* b = FindBody(*p.object);
    // A trigger needs its own no-response flag, and Bullet's triangle mesh shape does not support
    // dynamic bodies, so neither can join the compound.
    if (b && !p.trigger && p.kind != ColliderShape::Mesh) {
        p.role = Role::Child;
        p.body = b;
        b->children.push_back(&p);
        RebuildBodyShape(*b);
        return;
    }
    p.body = b;
    p.role = b ? Role::Follower : Role::Static;
    if (b) b->followers.push_back(&p);
    CreateStandalone(p);
}

void WorldImpl::CreateStandalone(ColliderProxy& p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setWorldTransform(StandaloneTransform(p));
    int flags = p.role == Role::Follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // The pair filter identifies an object by its user pointer and index, so both are set before
    // the object enters the world.
    o->setUserPointer(&p);
    o->setUserIndex(kColliderObject);
    o->setFriction(kFriction);
    world.addCollisionObject(o.get(), LayerGroup(p.layer), -1);
    // Asleep, Bullet leaves a static object's bounds alone each step; followers stay awake.
    o->forceActivationState(p.role == Role::Follower ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.standalone = std::move(o);
    WakeBodiesAround(*p.standalone);
}

void WorldImpl::Unplace(ColliderProxy& p) {
    if (p.role == Role::None) return;
    // Contact state kept under this collider's id must not carry over to its next placement.
    DropPairs(p.id);
    if (p.role == Role::Child) {
        BodyProxy* b = p.body;
        b->children.erase(std::find(b->children.begin(), b->children.end(), &p));
        p.role = Role::None;
        p.body = nullptr;
        // The compound's child order must match the children list again, because Resolve uses
        // Bullet's child index to look up the collider.
        RebuildBodyShape(*b);
        return;
    }
    WakeBodiesAround(*p.standalone);
    world.removeCollisionObject(p.standalone.get());
    p.standalone.reset();
    if (p.body) p.body->followers.erase(std::find(p.body->followers.begin(), p.body->followers.end(), &p));
    p.role = Role::None;
    p.body = nullptr;
}

void WorldImpl::SwapStandaloneShape(ColliderProxy& p) {
    // Bodies are woken around the old bounds and again around the new ones, so one that rested on
    // the old shape and one the new shape now reaches both react.
    WakeBodiesAround(*p.standalone);
    p.standalone->setCollisionShape(p.shape.get());
    p.standalone->setWorldTransform(StandaloneTransform(p));
    // The cached pairs hold collision algorithms made for the old shape. Cleaning them makes
    // Bullet create new ones.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.standalone->getBroadphaseHandle(), &dispatcher);
    world.updateSingleAabb(p.standalone.get());
    WakeBodiesAround(*p.standalone);
}

void WorldImpl::RebuildBodyShape(BodyProxy& b) {
    const bool wasSolid = b.compound != nullptr;
    // Bullet points at the old compound until setCollisionShape below, so it is held until the
    // function returns.
    auto old = std::move(b.compound);
    if (!b.children.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (ColliderProxy* c : b.children)
            b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->offset)), c->shape.get());
        b.body->setCollisionShape(b.compound.get());
    } else {
        b.body->setCollisionShape(&emptyShape);
    }
    // A body that is not in the world needs just the shape. ReAddBody sets its mass, flags and
    // group when it goes in.
    if (!b.inBullet) return;
    const bool solid = b.compound != nullptr;
    if (solid != wasSolid) {
        ReAddBody(b);  // the group and the contact response change
        return;
    }
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    // The compound exists here: callers have just added, removed or kept a child, so an unchanged
    // solid state means solid both before and after.
    if (b.Dynamic()) {
        btVector3 inertia(0, 0, 0);
        b.compound->calculateLocalInertia(b.rb->Mass(), inertia);
        b.body->setMassProps(b.rb->Mass(), inertia);
        b.body->updateInertiaTensor();
        b.body->activate(true);
    }
    world.updateSingleAabb(b.body.get());
}

void WorldImpl::ReAddBody(BodyProxy& b) {
    // Bullet takes the group and the world's gravity at the moment of adding, so changed settings
    // need a removal and a new add.
    if (b.inBullet) {
        world.removeRigidBody(b.body.get());
        b.inBullet = false;
    }
    const Rigidbody& rb = *b.rb;
    const bool solid = b.compound != nullptr;
    btVector3 inertia(0, 0, 0);
    if (rb.IsKinematic()) {
        b.body->setMassProps(0, inertia);
    } else {
        // Without a shape there is nothing to derive inertia from. Zero would give a zero inverse
        // and the body could not be turned, so each axis gets a tenth of the mass: mass 10 gives
        // 1.
        if (solid)
            b.compound->calculateLocalInertia(rb.Mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.Mass());
        b.body->setMassProps(rb.Mass(), inertia);
    }
    // Comes after setMassProps, which marks a body of zero mass as static. Clearing the flags
    // leaves a kinematic body with the kinematic one alone.
    int cflags =
        b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.IsKinematic()) cflags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) cflags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(cflags);
    b.body->updateInertiaTensor();
    b.body->setDamping(DampingFor(rb.Drag()), DampingFor(rb.AngularDrag()));
    // Must be settled before the body is added, because addRigidBody applies the world's gravity
    // to a dynamic body unless this flag is set.
    int flags = b.body->getFlags();
    if (rb.UseGravity())
        flags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        flags |= BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(flags);
    // A body with no solid collider is in no group: nothing queries or touches it, it just moves.
    world.addRigidBody(b.body.get(), solid ? LayerGroup(b.layer) : 0, -1);
    // Gravity from an earlier add stays stored in the body, so it is cleared by hand.
    if (!rb.UseGravity() || rb.IsKinematic()) b.body->setGravity(btVector3(0, 0, 0));
    if (rb.IsKinematic()) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A body that was kinematic is still marked as never sleeping, a state that
        // setActivationState does not leave but the forced call does.
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    }
    b.inBullet = true;
}

void WorldImpl::SetGroup(btCollisionObject& o, int group) {
    if (!o.getBroadphaseHandle()) return;
    // Written first because the refresh recreates the broadphase proxy from this value, which runs
    // the pair filter again under the new group.
    o.getBroadphaseHandle()->m_collisionFilterGroup = group;
    world.refreshBroadphaseProxy(&o);
}

void WorldImpl::DropPairs(uint32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.idA == id || it->second.idB == id)
            it = pairs.erase(it);
        else
            ++it;
    }
}

void WorldImpl::WakeBodiesAround(const btCollisionObject& o) {
    // These are the bounds Bullet last stored, not ones worked out from the current transform.
    // Code that moves an object therefore wakes before and after updating them.
    const btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h) return;
    WakeCallback wake;
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, wake);
}

}  // namespace zv::physics_detail
