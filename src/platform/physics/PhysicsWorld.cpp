/*
 * Mirrors scene colliders and rigid bodies into a Bullet world, steps it and reports touches back
 * to listeners. PhysicsWorld turns frame time into fixed steps, and WorldImpl does the work
 * through one proxy per collider or body. A collider becomes a child of its body's compound shape,
 * a separate object that follows the body, or a static object. Each step runs Sync (scene to
 * Bullet), the simulation, WriteBack (Bullet to scene), then CollectEvents and Dispatch. Proxies
 * own the shapes Bullet points at, so a shape must be detached from Bullet before it is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv {

using namespace physics_detail;

namespace physics_detail {
namespace {

// Floor for half extents and radii, so a collider with zero size or zero scale still yields a
// shape with some volume.
constexpr float kMinExtent = 1e-4f;
// Upper limit for the box margin; BuildShape goes lower for small boxes.
constexpr float kBoxMargin = 0.04f;
// Contact points up to this far apart count as touching (Bullet keeps points a little beyond contact).
constexpr float kTouchSlop = 1e-3f;
constexpr float kFriction = 0.6f;

// Gives each layer its own bit: layer 3 becomes group 8. Masking with 31 keeps the shift in range,
// so layer 33 would share the bit of layer 1.
int LayerGroup(int layer) { return static_cast<int>(1u << (layer & 31)); }
// Undoes LayerGroup by counting trailing zero bits, so group 8 gives 3. The result is undefined
// for group 0, which callers must rule out first.
int GroupLayer(int group) { return __builtin_ctz(static_cast<unsigned>(group)); }
// Puts the smaller id in the high half, so ids (7, 3) and (3, 7) give the same key. Sorting by key
// therefore orders pairs by lower id, then by higher id.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}
float MaxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
// Bullet scales velocity by (1 - damping)^dt, so this value makes it decay as exp(-drag * dt). A
// drag of 1 gives about 0.632, and no finite drag stops a body outright.
float DampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// The offset was already scaled in BuildShape, so it needs only the rotation here. The transform
// itself carries no scale.
btTransform StandaloneTransform(const ColliderProxy& p) {
    return btTransform(ToBt(p.pose.rotation), ToBt(p.pose.position + p.pose.rotation * p.offset));
}

// The segment is centred on the origin and runs along one coordinate axis, so clamping that single
// coordinate is enough.
btVector3 ClosestOnSegment(const btVector3& p, float halfSegment, int axis) {
    btVector3 q(0, 0, 0);
    q[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    return q;
}

// Real-Time Collision Detection (Ericson), 5.1.5.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Tests the corner, edge and face regions in turn, using dot products of the two edges from a
    // with the vectors from each corner to p. Later tests reuse earlier products, so the order of
    // the blocks matters.
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    // Edge ab region: d1 / (d1 - d3) is the fraction of the way along the edge. With d1 = 1 and d3
    // = -3 the point lies a quarter of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = va + vb + vc;
    if (std::abs(denom) < 1e-30f) return a;  // degenerate triangle
    // The projection falls inside the face, so v and w are the barycentric weights of b and c.
    btScalar v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

// The centre must be in the mesh shape's local frame, since that is where Bullet hands over its
// triangles.
struct SphereTriangleTest : btTriangleCallback {
    btVector3 center;
    btScalar radiusSqr;
    bool hit = false;
    SphereTriangleTest(const btVector3& c, btScalar r) : center(c), radiusSqr(r * r) {}
    void processTriangle(btVector3* t, int, int) override {
        // The callback has no means to end Bullet's traversal, so once something is hit the
        // remaining triangles skip the distance work.
        if (!hit && (ClosestOnTriangle(center, t[0], t[1], t[2]) - center).length2() <= radiusSqr) hit = true;
    }
};

// Wakes the dynamic bodies whose broadphase boxes overlap the queried box. Plain collision objects
// fail the upcast and are passed over.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
        // Returning true keeps the query going to the next overlapping proxy.
        return true;
    }
};

// What the overlap filter needs to know about one side of a pair. The flag ok stays false for
// objects that carry neither of the two user indices.
struct Participant {
    const BodyProxy* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool ok = false;
};

// A collider with its own Bullet object counts as not dynamic, even when it follows a dynamic
// body, because Bullet sees that object as static or kinematic.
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

// Shapes replaced during one operation stay alive until Bullet no longer points at them.
struct OldShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const MeshCollider::MeshData> mesh;
    // Takes ownership out of the proxy and leaves its pointers empty, so BuildShape can fill them
    // without freeing what Bullet still uses.
    explicit OldShape(ColliderProxy& p)
        : shape(std::move(p.shape)), meshArray(std::move(p.meshArray)), mesh(std::move(p.mesh)) {}
};

}  // namespace

Pose ReadPose(const SceneObject& object) { return {object.Position(), object.Rotation(), object.LossyScale()}; }

// A child collider has no Bullet object, so its place is derived from the body's current
// transform. A collider in no role falls back to its last synced pose.
btTransform ColliderProxy::ShapeWorldTransform() const {
    if (role == Role::Child)
        return body->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(offset));
    if (standalone) return standalone->getWorldTransform();
    return StandaloneTransform(*this);
}

// Works in the shape's own frame, where dimensions are already in world units because BuildShape
// applied the scale. Points on the surface count as inside, while a mesh has no interior and
// contains nothing.
bool ColliderProxy::Contains(const btVector3& point) const {
    const btVector3 l = ShapeWorldTransform().invXform(point);
    switch (kind) {
        case ColliderShape::Box:
            return std::abs(l.x()) <= halfExtents.x && std::abs(l.y()) <= halfExtents.y &&
                   std::abs(l.z()) <= halfExtents.z;
        case ColliderShape::Sphere: return l.length2() <= radius * radius;
        case ColliderShape::Capsule: return (l - ClosestOnSegment(l, halfSegment, axis)).length2() <= radius * radius;
        case ColliderShape::Mesh: return false;
    }
    return false;
}

bool ColliderProxy::OverlapsSphere(const btVector3& center, float r) const {
    const btVector3 l = ShapeWorldTransform().invXform(center);
    switch (kind) {
        case ColliderShape::Box: {
            // Clamping the centre to the box gives the nearest box point. For a half extent of 1
            // and a centre at x = 1.5, q.x is 1 and the gap 0.5, so a sphere of radius 0.5 just
            // touches.
            btVector3 q(std::clamp(l.x(), -halfExtents.x, halfExtents.x), std::clamp(l.y(), -halfExtents.y, halfExtents.y),
                        std::clamp(l.z(), -halfExtents.z, halfExtents.z));
            return (l - q).length2() <= r * r;
        }
        case ColliderShape::Sphere: return l.length2() <= (radius + r) * (radius + r);
        case ColliderShape::Capsule:
            return (l - ClosestOnSegment(l, halfSegment, axis)).length2() <= (radius + r) * (radius + r);
        case ColliderShape::Mesh: {
            // A mesh collider without usable triangles has no shape.
            if (!shape) return false;
            SphereTriangleTest test(l, r);
            btVector3 e(r, r, r);
            // The box around the sphere only picks candidate triangles; the callback then makes
            // the exact distance test.
            static_cast<const btConcaveShape*>(shape.get())->processAllTriangles(&test, l - e, l + e);
            return test.hit;
        }
    }
    return false;
}

namespace {

// Entry of the ray o + t d (d unit) into a sphere of radius r at c, for t >= 0.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t) {
    // Solves the quadratic for a unit direction, with b the half linear term. From 5 units away,
    // heading straight at a sphere of radius 1: b = -5, cc = 24, disc = 1 and t = 4.
    btVector3 oc = o - c;
    btScalar b = oc.dot(d);
    btScalar cc = oc.length2() - r * r;
    if (cc > 0 && b > 0) return false;  // outside and heading away
    btScalar disc = b * b - cc;
    if (disc < 0) return false;
    // A start inside the sphere has its entry behind it, so the clamp reports a hit at distance 0.
    t = std::max(btScalar(0), -b - std::sqrt(disc));
    return true;
}

}  // namespace

// Moves the ray into the shape's frame, finds the nearest hit there and rotates the normal back.
// The transform has no scale, so distances carry over unchanged. The direction must have unit
// length. Both outputs are written only on a hit, and meshes are not handled here.
bool ColliderProxy::Raycast(const btVector3& from, const btVector3& dir, float maxDistance, float& distance,
                            btVector3& normal) const {
    const btTransform t = ShapeWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 o = t.invXform(from);
    const btVector3 d = basis.transpose() * dir;
    switch (kind) {
        case ColliderShape::Box: {
            // Slabs: the ray enters the box at the last of its three slab entries.
            btScalar enter = -std::numeric_limits<btScalar>::infinity(), exit = maxDistance;
            // Remembers which slab was entered last, since that face supplies the normal.
            int axisIn = -1;
            for (int i = 0; i < 3; ++i) {
                const btScalar h = halfExtents[i];
                // A ray parallel to this slab either misses the box for good or is not limited by
                // the slab. Handling it here also avoids dividing by almost zero.
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > h) return false;
                    continue;
                }
                // With a half extent of 1, a start at -5 and direction +1, the slab spans t = 4 to
                // 6. A negative direction yields the two values in reverse, hence the swap.
                btScalar t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > enter) {
                    enter = t1;
                    axisIn = i;
                }
                exit = std::min(exit, t2);
                // The exit bound started at maxDistance, so this also rejects a box that lies
                // beyond the ray's reach.
                if (enter > exit) return false;
            }
            // The small negative tolerance lets a ray that starts on a face, give or take
            // rounding, still hit it; the distance is then clamped to 0.
            if (axisIn < 0 || enter < -1e-5f) return false;  // behind, or starting inside (not this test's case)
            btVector3 n(0, 0, 0);
            // The entered face looks against the ray along that axis.
            n[axisIn] = d[axisIn] > 0 ? -1 : 1;
            distance = std::max(btScalar(0), enter);
            normal = basis * n;
            return true;
        }
        case ColliderShape::Sphere: {
            float tHit;
            if (!RaySphere(o, d, btVector3(0, 0, 0), radius, tHit) || tHit > maxDistance) return false;
            distance = tHit;
            normal = basis * ((o + d * tHit) / radius);
            return true;
        }
        case ColliderShape::Capsule: {
            float best = std::numeric_limits<float>::infinity();
            btVector3 bestNormal;
            // The side: a cylinder about the axis, between the cap centres.
            btVector3 op = o, dp = d;
            // Dropping the component along the axis turns the side test into a ray against a
            // circle in two dimensions.
            op[axis] = 0;
            dp[axis] = 0;
            const btScalar a = dp.length2();
            // A ray parallel to the axis cannot enter through the side, which leaves the caps to
            // decide.
            if (a > 1e-12f) {
                const btScalar b = op.dot(dp), c = op.length2() - radius * radius;
                const btScalar disc = b * b - a * c;
                if (disc >= 0) {
                    // The smaller root is where the ray enters. The direction was flattened and is
                    // no longer unit length, hence the division by a.
                    btScalar tSide = (-b - std::sqrt(disc)) / a;
                    // Beyond the cap centres the endless cylinder is not part of the capsule, so
                    // such a hit is dropped.
                    if (tSide >= 0 && std::abs(o[axis] + d[axis] * tSide) <= halfSegment) {
                        best = tSide;
                        bestNormal = (op + dp * tSide) / radius;
                    }
                }
            }
            // The caps: spheres at each end.
            for (float end : {-halfSegment, halfSegment}) {
                btVector3 c(0, 0, 0);
                c[axis] = end;
                float tCap;
                // Each cap is tested as a full sphere and replaces the best hit only when it is
                // nearer.
                if (RaySphere(o, d, c, radius, tCap) && tCap < best) {
                    best = tCap;
                    bestNormal = (o + d * tCap - c) / radius;
                }
            }
            if (!(best <= maxDistance)) return false;
            distance = best;
            normal = basis * bestNormal;
            return true;
        }
        case ColliderShape::Mesh: return false;
    }
    return false;
}

// Decides whether two overlapping boxes become a pair at all. Layers are checked first, then
// shared bodies, then whether the kinds of object can affect each other.
bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Group 0 marks a body with no solid collider. Leaving here also keeps zero away from
    // GroupLayer.
    if (!p0->m_collisionFilterGroup || !p1->m_collisionFilterGroup) return false;
    Participant a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Participant b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.ok || !b.ok) return false;
    int la = GroupLayer(p0->m_collisionFilterGroup), lb = GroupLayer(p1->m_collisionFilterGroup);
    // IgnoreLayerCollision writes the table for both orders, so looking up one of them is enough.
    if (!(world->layerCollision[la] & (1u << lb))) return false;
    // A body must not collide with its own followers, such as a trigger or mesh on the same
    // object.
    if (a.body && a.body == b.body) return false;
    // A trigger needs a body on at least one side, so a static trigger does not report static
    // colliders.
    if (a.trigger || b.trigger) return a.body || b.body;
    // Solid contact matters only if something can be pushed; two kinematic or static objects form
    // no pair.
    return a.dynamic || b.dynamic;
}

WorldImpl::WorldImpl(Engine& engine, PhysicsWorld& owner)
    : engine(engine), owner(owner), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are kept asleep and their bounds are updated only when they move.
    world.setForceUpdateAllAabbs(false);
    // The filter reads the layer table through this pointer whenever Bullet asks about a pair.
    filter.world = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Kinematic-versus-static pairs are wanted (triggers); silence Bullet's one-time printf about them.
    dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    // Bit b of entry a says that layers a and b collide, so at the start every layer meets every
    // other.
    std::fill(std::begin(layerCollision), std::end(layerCollision), 0xFFFFFFFFu);
}

WorldImpl::~WorldImpl() {
    // Bullet's world must let go of every object before the objects go.
    for (auto& p : colliders) {
        if (p->standalone) world.removeCollisionObject(p->standalone.get());
        // With the pointer cleared, the component can be added to a world again; AddCollider
        // ignores one that still has a proxy.
        p->collider->proxy = nullptr;
    }
    for (auto& b : bodies) {
        // Keeps the motion on the component, where AddBody picks it up if the body is simulated
        // again.
        b->rb->velocity = ToVec(b->body->getLinearVelocity());
        b->rb->angularVelocity = ToVec(b->body->getAngularVelocity());
        if (b->inBullet) world.removeRigidBody(b->body.get());
        b->rb->proxy = nullptr;
    }
    colliders.clear();
    bodies.clear();
}

// ---------------------------------------------------------------------------------------------
// Shapes and placement.

void WorldImpl::BuildShape(ColliderProxy& p) {
    // Everything is built at world size from the pose's scale. Callers must set the pose first,
    // and must move the old shape aside if Bullet still points at it, because it is freed here.
    const Vec3 s = p.pose.scale;
    const Vec3 as = glm::abs(s);
    p.shape.reset();
    p.meshArray.reset();
    p.mesh.reset();
    switch (p.kind) {
        case ColliderShape::Box: {
            auto& box = static_cast<BoxCollider&>(*p.collider);
            // The offset keeps the sign of the scale, so a mirrored object has its centre on the
            // other side, while the extents use absolute values. Size 2 at scale -3 gives a half
            // extent of 3.
            p.offset = s * box.Center();
            p.halfExtents = glm::max(as * glm::abs(box.Size()) * 0.5f, Vec3(kMinExtent));
            auto shape = std::make_unique<btBoxShape>(ToBt(p.halfExtents));
            float smallest = std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z});
            // The margin may take at most a fifth of the thinnest half extent: 0.1 gives 0.02,
            // while 0.5 is capped at 0.04.
            shape->setMargin(std::min(kBoxMargin, 0.2f * smallest));
            p.shape = std::move(shape);
            break;
        }
        case ColliderShape::Sphere: {
            auto& sphere = static_cast<SphereCollider&>(*p.collider);
            p.offset = s * sphere.Center();
            // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale
            // (1, 2, 3) becomes 1.5.
            p.radius = std::max(std::abs(sphere.Radius()) * MaxAbs(s), kMinExtent);
            p.shape = std::make_unique<btSphereShape>(p.radius);
            break;
        }
        case ColliderShape::Capsule: {
            auto& capsule = static_cast<CapsuleCollider&>(*p.collider);
            p.offset = s * capsule.Center();
            p.axis = capsule.Direction();
            float along = as[p.axis];
            // The radius follows the larger scale of the two axes across the capsule, while the
            // height follows the axis along it.
            float across = std::max(as[(p.axis + 1) % 3], as[(p.axis + 2) % 3]);
            p.radius = std::max(std::abs(capsule.Radius()) * across, kMinExtent);
            // Height includes both caps, so it cannot be less than the diameter. Radius 0.5 and
            // height 2 leave a half segment of 0.5; height 0.8 is raised to 1 and gives a plain
            // sphere.
            float height = std::max(std::abs(capsule.Height()) * along, 2 * p.radius);
            p.halfSegment = (height - 2 * p.radius) * 0.5f;
            float segment = 2 * p.halfSegment;
            // Bullet has a separate class for each direction, and the one without a suffix runs
            // along Y.
            if (p.axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(p.radius, segment);
            else if (p.axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, segment);
            else p.shape = std::make_unique<btCapsuleShape>(p.radius, segment);
            break;
        }
        case ColliderShape::Mesh: {
            auto& meshCollider = static_cast<MeshCollider&>(*p.collider);
            p.offset = Vec3(0.0f);
            p.mesh = meshCollider.Mesh();
            // Without a full triangle the shape stays null, and Place then keeps the collider out
            // of the world.
            if (!p.mesh || p.mesh->indices.size() < 3 || p.mesh->vertices.empty()) {
                p.mesh.reset();
                break;
            }
            // Bullet reads the arrays in place and never writes them.
            auto& m = *p.mesh;
            // Bullet stores pointers into the mesh data, so the proxy keeps its shared pointer for
            // as long as the shape lives. The integer division drops leftover indices that form no
            // full triangle.
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())),
                static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(m.vertices.size()),
                const_cast<btScalar*>(&m.vertices[0].x), static_cast<int>(sizeof(Vec3)));
            // The last argument puts off building the triangle tree, so that the scale can be
            // applied first.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true, false);
            if (glm::dot(s - Vec3(1.0f), s - Vec3(1.0f)) > 1e-6f) shape->setLocalScaling(ToBt(s));
            // Setting a scale already builds the tree inside Bullet, so this covers the unscaled
            // case without building twice.
            if (!shape->getOptimizedBvh()) shape->buildOptimizedBvh();
            p.shape = std::move(shape);
            break;
        }
    }
}

// Looks at the object itself and not at its parents. A second Rigidbody on the object has no proxy
// and is passed over.
BodyProxy* WorldImpl::FindBody(const SceneObject& object) const {
    for (Rigidbody* rb : object.GetComponents<Rigidbody>())
        if (rb->proxy) return rb->proxy;
    return nullptr;
}

// Picks the collider's role and puts it into Bullet. Solid primitives join the body's compound,
// while triggers and meshes get their own object, which follows the body if there is one. The
// collider must not be placed already.
void WorldImpl::Place(ColliderProxy& p) {
    p.role = Role::None;
    p.body = nullptr;
    if (!p.shape) return;
    BodyProxy* b = FindBody(*p.object);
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
    // The role has to be set by now, because it decides the flags and the sleep state of the new
    // object.
    CreateStandalone(p);
}

void WorldImpl::CreateStandalone(ColliderProxy& p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setWorldTransform(StandaloneTransform(p));
    // Followers are kinematic so that they can be moved along with their body; the others are
    // plain static objects.
    int flags = p.role == Role::Follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserPointer(&p);
    o->setUserIndex(kColliderObject);
    o->setFriction(kFriction);
    // The mask lets everything through because OverlapFilter makes the layer decision.
    world.addCollisionObject(o.get(), LayerGroup(p.layer), -1);
    // Asleep, Bullet leaves a static object's bounds alone each step; followers stay awake.
    o->forceActivationState(p.role == Role::Follower ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.standalone = std::move(o);
    // Sleeping bodies would not notice a new collider. The wake-up needs the broadphase box, which
    // exists only after the object was added.
    WakeBodiesAround(*p.standalone);
}

// Reverses Place and does nothing for a collider without a role. The shape is kept, so Place can
// follow directly.
void WorldImpl::Unplace(ColliderProxy& p) {
    if (p.role == Role::None) return;
    // The pair is forgotten without an Exit event. If the collider is placed again and still
    // touches, the next step reports a new Enter.
    DropPairs(p.id);
    if (p.role == Role::Child) {
        BodyProxy* b = p.body;
        b->children.erase(std::find(b->children.begin(), b->children.end(), &p));
        p.role = Role::None;
        p.body = nullptr;
        // The collider has to leave the list first, since the compound is rebuilt from it.
        RebuildBodyShape(*b);
        return;
    }
    // Has to happen before the removal, while the object still has a box; otherwise bodies resting
    // on it would stay asleep in mid-air.
    WakeBodiesAround(*p.standalone);
    world.removeCollisionObject(p.standalone.get());
    p.standalone.reset();
    if (p.body) p.body->followers.erase(std::find(p.body->followers.begin(), p.body->followers.end(), &p));
    p.role = Role::None;
    p.body = nullptr;
}

void WorldImpl::SwapStandaloneShape(ColliderProxy& p) {
    // Wakes the neighbours of the old bounds here and those of the new bounds at the end, as
    // either may lose or gain support.
    WakeBodiesAround(*p.standalone);
    p.standalone->setCollisionShape(p.shape.get());
    p.standalone->setWorldTransform(StandaloneTransform(p));
    // Cached contacts and collision algorithms belong to the old shape, so they are discarded
    // before the next step.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.standalone->getBroadphaseHandle(), &dispatcher);
    world.updateSingleAabb(p.standalone.get());
    WakeBodiesAround(*p.standalone);
}

void WorldImpl::RebuildBodyShape(BodyProxy& b) {
    // Compared with the state after the rebuild, to tell whether the body gained its first solid
    // collider or lost its last.
    const bool wasSolid = b.compound != nullptr;
    // Held until the function returns, because Bullet points at the old compound until the new
    // shape is set.
    auto old = std::move(b.compound);
    if (!b.children.empty()) {
        // Children go in by list order, so a compound child index is also an index into the list.
        // Resolve depends on this.
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (ColliderProxy* c : b.children)
            b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->offset)), c->shape.get());
        b.body->setCollisionShape(b.compound.get());
    } else {
        b.body->setCollisionShape(&emptyShape);
    }
    if (!b.inBullet) return;
    const bool solid = b.compound != nullptr;
    if (solid != wasSolid) {
        ReAddBody(b);  // the group and the contact response change
        return;
    }
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    // Mass stays the same but its spread does not, so the inertia is worked out again from the new
    // compound.
    if (b.Dynamic()) {
        btVector3 inertia(0, 0, 0);
        b.compound->calculateLocalInertia(b.rb->Mass(), inertia);
        b.body->setMassProps(b.rb->Mass(), inertia);
        b.body->updateInertiaTensor();
        b.body->activate(true);
    }
    world.updateSingleAabb(b.body.get());
}

// Takes the body out and adds it back with fresh mass, flags, damping, gravity and group. Bullet
// reads several of these only when a body is added, so changing them in place would not be enough.
void WorldImpl::ReAddBody(BodyProxy& b) {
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
        // An empty body has no shape to derive inertia from, so it gets a tenth of its mass on
        // each axis: mass 10 gives 1. That keeps it able to rotate.
        if (solid) b.compound->calculateLocalInertia(rb.Mass(), inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * rb.Mass());
        b.body->setMassProps(rb.Mass(), inertia);
    }
    // Read after setMassProps, which itself sets or clears the static flag depending on whether
    // the mass is zero.
    int cflags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_STATIC_OBJECT |
                                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.IsKinematic()) cflags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) cflags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(cflags);
    b.body->updateInertiaTensor();
    b.body->setDamping(DampingFor(rb.Drag()), DampingFor(rb.AngularDrag()));
    // Must be set before addRigidBody, which hands the world's gravity to any dynamic body without
    // this flag.
    int flags = b.body->getFlags();
    if (rb.UseGravity()) flags &= ~BT_DISABLE_WORLD_GRAVITY;
    else flags |= BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(flags);
    // A body with no solid collider is in no group: nothing queries or touches it, it just moves.
    world.addRigidBody(b.body.get(), solid ? LayerGroup(b.layer) : 0, -1);
    // Clears gravity left on the body from before the setting changed; Bullet would go on applying
    // it.
    if (!rb.UseGravity() || rb.IsKinematic()) b.body->setGravity(btVector3(0, 0, 0));
    if (rb.IsKinematic()) {
        // Kinematic bodies are kept awake, so each step goes on taking up their moves.
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because an ordinary state change does not replace the DISABLE_DEACTIVATION left
        // from a kinematic spell.
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    }
    b.inBullet = true;
}

void WorldImpl::SetGroup(btCollisionObject& o, int group) {
    if (!o.getBroadphaseHandle()) return;
    // The group is written first because the refresh rebuilds the broadphase proxy from the values
    // stored in the old one. The new proxy is then filtered afresh.
    o.getBroadphaseHandle()->m_collisionFilterGroup = group;
    world.refreshBroadphaseProxy(&o);
}

// Forgets the touches of one collider without any event. It scans the whole map, since pairs are
// keyed by both ids together.
void WorldImpl::DropPairs(uint32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.idA == id || it->second.idB == id) it = pairs.erase(it);
        else ++it;
    }
}

// Uses the box stored in the broadphase, not the current shape or transform. That is why callers
// that move an object call it both before and after the bounds are updated.
void WorldImpl::WakeBodiesAround(const btCollisionObject& o) {
    const btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h) return;
    WakeCallback wake;
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, wake);
}

// ---------------------------------------------------------------------------------------------
// Membership.

void WorldImpl::AddCollider(Collider& c) {
    // A collider that already has a proxy is left alone, so adding it twice is harmless.
    if (c.proxy || !c.Owner()) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.world = this;
    p.collider = &c;
    p.object = c.Owner();
    // Ids come from a growing counter shared with bodies. They decide which side of a pair is
    // called a.
    p.id = nextId++;
    p.kind = c.Shape();
    p.trigger = c.IsTrigger();
    p.pose = ReadPose(*p.object);
    p.layer = p.object->Layer();
    // Place treats a missing shape as unusable, so the shape must be built first.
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
    size_t i = p->index;
    // The last proxy moves into the gap, which avoids shifting the rest. Its stored index has to
    // follow, or a later removal would hit the wrong entry.
    if (i + 1 != colliders.size()) {
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
}

void WorldImpl::ColliderGeometryChanged(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    // Keeps the former shape alive until this function returns, by which time Bullet has been
    // given the new one.
    OldShape old(*p);
    BuildShape(*p);
    // Covers a collider that had no shape until now and one that has just lost it: the role has to
    // be chosen anew.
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
    Unplace(*p);
    // Changed between the two calls because Place reads it, and a solid child may turn into a
    // follower or the reverse.
    p->trigger = c.IsTrigger();
    Place(*p);
}

void WorldImpl::AddBody(Rigidbody& rb) {
    if (rb.proxy || !rb.Owner()) return;
    SceneObject& object = *rb.Owner();
    // The refused component keeps a null proxy, so later calls for it have no effect.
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
    // Starts out with the empty shape; ReAddBody and the colliders placed below supply the real
    // inertia and compound.
    btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, &emptyShape, btVector3(0, 0, 0));
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setCenterOfMassTransform(btTransform(ToBt(b.pose.rotation), ToBt(b.pose.position)));
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.index = bodies.size();
    bodies.push_back(std::move(owned));
    // Set before the colliders are placed, because FindBody recognises a simulated body by this
    // pointer.
    rb.proxy = &b;

    std::vector<ColliderProxy*> claimed;
    for (const auto& comp : object.Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->proxy) claimed.push_back(c->proxy);
    // These colliders were placed without a body, so they leave their old role first and are
    // placed again once the body is in Bullet.
    for (ColliderProxy* p : claimed) Unplace(*p);
    ReAddBody(b);
    for (ColliderProxy* p : claimed) Place(*p);
    // A kinematic body gets its velocity from its moves, so the stored values apply to dynamic
    // ones alone.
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
    // A copy, since both lists are cleared before these colliders are placed again.
    std::vector<ColliderProxy*> released(b.children);
    released.insert(released.end(), b.followers.begin(), b.followers.end());
    for (ColliderProxy* p : released) DropPairs(p->id);
    if (b.inBullet) {
        WakeBodiesAround(*b.body);
        world.removeRigidBody(b.body.get());
        b.inBullet = false;
    }
    // Taken down directly instead of through Unplace, which would search the lists and rebuild the
    // compound for each child of a body that is about to go.
    for (ColliderProxy* p : b.followers) {
        world.removeCollisionObject(p->standalone.get());
        p->standalone.reset();
    }
    for (ColliderProxy* p : released) {
        p->role = Role::None;
        p->body = nullptr;
    }
    b.children.clear();
    b.followers.clear();
    rb.proxy = nullptr;
    size_t i = b.index;
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();  // the Bullet body and its compound go here
    // The component's proxy is null by now, so Place finds no body and the colliders turn static.
    for (ColliderProxy* p : released) Place(*p);
}

void WorldImpl::BodySettingsChanged(BodyProxy& b) { ReAddBody(b); }

// Maps a Bullet object and child index back to a collider. If the index is out of range, a body
// with a single child is still clear; otherwise the answer is null.
ColliderProxy* WorldImpl::Resolve(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
        if (b->children.size() == 1) return b->children[0];
    }
    return nullptr;
}

// Distance to the farthest corner of the box around everything in the broadphase, so nothing in it
// lies farther away.
float WorldImpl::ReachFrom(const btVector3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    btScalar best = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose low or high on each axis: i = 5 takes high x, low y and high
        // z.
        btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        best = std::max(best, (corner - origin).length());
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Keeping in step.

void WorldImpl::Sync() {
    // If nothing in the scene has changed since the last sync, this comparison is the whole cost.
    const uint64_t epoch = SceneObject::ChangeEpoch();
    if (epoch == syncedEpoch) return;
    const uint64_t since = syncedEpoch;
    syncedEpoch = epoch;
    ++stats.syncs;
    // World pose depends on all ancestors, so a change stamp on any parent counts as a change
    // here.
    auto changed = [since](const SceneObject* o) {
        for (; o; o = o->Parent())
            if (o->ChangeStamp() > since) return true;
        return false;
    };
    for (auto& b : bodies)
        if (changed(b->object)) RefreshBody(*b);
    std::vector<BodyProxy*> rebuild;
    // Compounds still point at the replaced child shapes until the rebuild loop at the end, so
    // these must outlive it.
    std::vector<OldShape> graveyard;
    for (auto& c : colliders) {
        if (!changed(c->object)) continue;
        ColliderProxy& p = *c;
        Pose now = ReadPose(*p.object);
        const bool rescaled = !now.SameScale(p.pose);
        const bool moved = !now.SamePlace(p.pose);
        const int layer = p.object->Layer();
        // Stored before BuildShape runs, which takes its scale from here.
        p.pose = now;
        if (rescaled) {
            graveyard.emplace_back(p);
            BuildShape(p);
        }
        if (p.role == Role::Child) {
            // Several rescaled children of one body lead to a single rebuild. A child that only
            // moved needs nothing, as its body carries it.
            if (rescaled && std::find(rebuild.begin(), rebuild.end(), p.body) == rebuild.end()) rebuild.push_back(p.body);
        } else if (p.role != Role::None) {
            if (rescaled) {
                SwapStandaloneShape(p);
                ++stats.transformsPushed;
            } else if (moved) {
                // Bodies resting at the old place lose support and those at the new place may be
                // hit, so the wake-up happens on both sides of the move.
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
        // A body without a solid collider stays in group 0, so only its stored layer changes.
        if (b.inBullet && b.compound) SetGroup(*b.body, LayerGroup(layer));
    }
    // After WriteBack the stored pose matches the scene, so only a move made from elsewhere gets
    // past this test.
    if (!now.SamePlace(b.pose)) {
        btTransform t(ToBt(now.rotation), ToBt(now.position));
        if (b.rb->IsKinematic()) {
            b.body->setWorldTransform(t);  // the step derives the kinematic velocity from the move
        } else {
            // A dynamic body is teleported and keeps its velocity. Waking it lets it react to its
            // new surroundings.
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
        // Kinematic bodies are led by the scene, and sleeping ones have not moved.
        if (!b.inBullet || b.rb->IsKinematic() || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        b.object->SetPositionAndRotation(ToVec(t.getOrigin()), ToQuat(t.getRotation()));
        // Read back from the scene, so rounding through parent transforms does not look like an
        // outside move at the next Sync. Scale is left out on purpose, so that a change of it is
        // still noticed there.
        Pose now = ReadPose(*b.object);
        b.pose.position = now.position;
        b.pose.rotation = now.rotation;
    }
}

// Scene changes go in first, then Bullet runs, then poses go back, so listeners see the moved
// objects. Events are gathered in full before any is delivered, because listeners may change the
// world.
void WorldImpl::Step(float dt) {
    Sync();
    ++stepIndex;
    ++stats.steps;
    // Saved before the solver changes them, so that events can report the speed of approach and
    // not the speed after the bounce.
    for (auto& b : bodies) b->preStepVelocity = b->inBullet ? ToVec(b->body->getLinearVelocity()) : Vec3(0.0f);
    // Zero substeps tells Bullet to take one step of exactly dt instead of dividing the time
    // itself.
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    std::vector<ContactEvent> events;
    CollectEvents(events);
    Dispatch(events);
}

// ---------------------------------------------------------------------------------------------
// Contacts and triggers.

void WorldImpl::CollectEvents(std::vector<ContactEvent>& events) {
    // One entry per collider pair, with a the collider of lower id. Impulse and normals are stored
    // as seen from a.
    struct Touch {
        uint64_t key;
        ColliderProxy* a;
        ColliderProxy* b;
        Vec3 impulseOnA{0.0f};
        std::vector<ContactPoint> points;
    };
    std::vector<Touch> touches;
    std::unordered_map<uint64_t, size_t> at;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchSlop) continue;
            ColliderProxy* c0 = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* c1 = Resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swapped = c0->id > c1->id;
            const uint64_t key = PairKey(c0->id, c1->id);
            // A pair can show up in many contact points and in more than one manifold; the map
            // gathers them all into one entry.
            auto [it, inserted] = at.try_emplace(key, touches.size());
            if (inserted) touches.push_back({key, swapped ? c1 : c0, swapped ? c0 : c1, Vec3(0.0f), {}});
            Touch& t = touches[it->second];
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 towardsA = swapped ? -ToVec(pt.m_normalWorldOnB) : ToVec(pt.m_normalWorldOnB);
            t.points.push_back({ToVec(pt.getPositionWorldOnB()), towardsA, pt.getDistance()});
            // Sums the impulses along the normals; friction is not included.
            t.impulseOnA += towardsA * pt.getAppliedImpulse();
        }
    }
    // Manifold order is up to Bullet, so sorting by key gives events a stable order.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    auto velocityOf = [](const ColliderProxy* p) { return p && p->body ? p->body->preStepVelocity : Vec3(0.0f); };

    for (Touch& t : touches) {
        auto [it, inserted] = pairs.try_emplace(t.key);
        PairState& s = it->second;
        if (inserted) {
            // Held as references that can be checked later, since a collider may be gone by the
            // time its pair ends.
            s.a = Ref<Collider>(t.a->collider);
            s.b = Ref<Collider>(t.b->collider);
            s.idA = t.a->id;
            s.idB = t.b->id;
            s.trigger = t.a->trigger || t.b->trigger;
        }
        // Marks the pair as seen in this step; pairs left with an older mark have ended.
        s.step = stepIndex;
        ContactEvent e;
        e.kind = inserted ? ContactEvent::Kind::Enter : ContactEvent::Kind::Stay;
        e.trigger = s.trigger;
        e.key = t.key;
        e.a = s.a;
        e.b = s.b;
        e.velocityA = velocityOf(t.a);
        e.velocityB = velocityOf(t.b);
        e.impulseOnA = t.impulseOnA;
        e.contactsOnA = std::move(t.points);
        events.push_back(std::move(e));
    }
    std::vector<ContactEvent> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step == stepIndex) {
            ++it;
            continue;
        }
        const PairState& s = it->second;
        ContactEvent e;
        e.kind = ContactEvent::Kind::Exit;
        e.trigger = s.trigger;
        e.key = it->first;
        e.a = s.a;
        e.b = s.b;
        // A collider that no longer exists leaves its velocity at the event's default.
        if (Collider* ca = s.a.Get()) e.velocityA = velocityOf(ca->proxy);
        if (Collider* cb = s.b.Get()) e.velocityB = velocityOf(cb->proxy);
        exits.push_back(std::move(e));
        it = pairs.erase(it);
    }
    std::sort(exits.begin(), exits.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
    for (auto& e : exits) events.push_back(std::move(e));
}

namespace {

// Tells the listeners on one side of the pair about the other side. Any callback may destroy,
// disable or move things, so all parties are looked up again before each call.
void Deliver(const ContactEvent& e, bool toA) {
    const Ref<Collider>& selfRef = toA ? e.a : e.b;
    const Ref<Collider>& otherRef = toA ? e.b : e.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other || !self->InWorld() || !other->InWorld() || self->IsDestroying()) return;
    Ref<SceneObject> objectRef(self->Owner());
    SceneObject* object = objectRef.Get();
    if (!object || !object->ActiveInHierarchy() || object->IsDestroying()) return;

    // A copy of the listeners, because a callback may add or remove components on the object being
    // walked.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object->Components())
        if (dynamic_cast<ContactListener*>(c.get())) listeners.emplace_back(c.get());
    if (listeners.empty()) return;

    Collision collision;
    bool built = false;
    for (const auto& r : listeners) {
        Component* c = r.Get();
        self = selfRef.Get();
        other = otherRef.Get();
        object = objectRef.Get();
        if (!self || !other || !object || !object->ActiveInHierarchy() || object->IsDestroying()) return;
        // Skips a listener that was destroyed or moved to another object by an earlier callback.
        if (!c || c->IsDestroying() || c->Owner() != object) continue;
        auto* listener = dynamic_cast<ContactListener*>(c);
        if (e.trigger) {
            switch (e.kind) {
                case ContactEvent::Kind::Enter: listener->OnTriggerEnter(*other); break;
                case ContactEvent::Kind::Stay: listener->OnTriggerStay(*other); break;
                case ContactEvent::Kind::Exit: listener->OnTriggerExit(*other); break;
            }
            continue;
        }
        // Built at most once, for the first collision listener, and shared by the rest.
        if (!built) {
            built = true;
            collision.thisCollider = self;
            collision.collider = other;
            collision.object = other->Owner();
            collision.rigidbody = other->AttachedRigidbody();
            // The other side's velocity minus one's own. If A rests and B moves at -3, A is told
            // -3 and B is told +3.
            collision.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.impulse = toA ? e.impulseOnA : -e.impulseOnA;
            collision.contacts = e.contactsOnA;
            // Contacts are stored from a's point of view, so b gets the normals reversed, as it
            // does the impulse above.
            if (!toA)
                for (auto& p : collision.contacts) p.normal = -p.normal;
        }
        switch (e.kind) {
            case ContactEvent::Kind::Enter: listener->OnCollisionEnter(collision); break;
            case ContactEvent::Kind::Stay: listener->OnCollisionStay(collision); break;
            case ContactEvent::Kind::Exit: listener->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace

void WorldImpl::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

}  // namespace physics_detail

// ---------------------------------------------------------------------------------------------
// PhysicsWorld.

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine(engine), previous(current), impl(std::make_unique<WorldImpl>(engine, *this)) {
    // The earlier current world was saved in the initialiser list, so the destructor can bring it
    // back.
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
    // Bodies go in first so that each collider finds its body at once and need not be placed
    // twice.
    for (Rigidbody* rb : bodies)
        if (rb->IsActiveAndEnabled()) impl->AddBody(*rb);
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled()) impl->AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    impl.reset();
    engine.RemoveSystem(this);
    // If another world has become current since, it stays so.
    if (current == this) current = previous;
}

// Collects frame time and spends it in fixed steps, carrying the rest over. With a fixed step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01.
void PhysicsWorld::PreUpdate(float deltaTime) {
    if (!(deltaTime > 0)) return;  // frozen while the time scale is 0
    const float fixed = engine.FixedDeltaTime();
    if (!(fixed > 0)) return;
    accumulator += deltaTime;
    int steps = 0;
    // A hair of tolerance so a frame of exactly one fixed step never rounds down to none.
    while (accumulator >= fixed * 0.9999f) {
        if (steps == maxStepsPerFrame) {
            accumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        accumulator -= fixed;
        ++steps;
        impl->Step(fixed);
    }
    // The tolerance above can take slightly more than was there, which would leave a small
    // negative remainder.
    if (accumulator < 0) accumulator = 0;
}

// Takes one step of the given length at once, apart from the time PreUpdate has collected.
void PhysicsWorld::Simulate(float deltaTime) {
    if (deltaTime > 0) impl->Step(deltaTime);
}

// Brings scene changes into Bullet without advancing time.
void PhysicsWorld::SyncTransforms() { impl->Sync(); }

Vec3 PhysicsWorld::Gravity() const { return ToVec(impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& value) {
    impl->world.setGravity(ToBt(value));
    for (auto& b : impl->bodies)
        if (b->inBullet && !b->rb->IsKinematic() && b->rb->UseGravity()) b->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision: layers {0} and {1} must be 0..31", a, b);
        return;
    }
    // Both orders are written, so the filter may look up the pair from either side.
    if (ignore) {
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
            // Bullet asks the filter when a pair forms, so existing pairs follow the new rule only
            // once the proxy is made anew.
            impl->world.refreshBroadphaseProxy(body->body.get());
            // A sleeping body may have been resting on a layer it now passes through.
            body->body->activate(true);
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range are reported as not ignored.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(impl->layerCollision[a] & (1u << b));
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl->bodies.size()); }
const PhysicsWorld::Stats& PhysicsWorld::GetStats() const { return impl->stats; }
// The pointer stays owned by this object and is valid only as long as it lives.
btDiscreteDynamicsWorld* PhysicsWorld::Native() { return &impl->world; }

}  // namespace zv
