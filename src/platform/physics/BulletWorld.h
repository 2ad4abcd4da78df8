#pragma once

// PRIVATE to platform/physics: this header includes Bullet. Only this folder's .cpp files include
// it; public headers forward-declare what they need.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zv {
class Engine;
class SceneObject;
}  // namespace zv

namespace zv::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// btCollisionObject::getUserIndex() tells which proxy its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// An object's world pose as the physics sees it.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    bool SamePlace(const Pose& o) const { return position == o.position && rotation == o.rotation; }
    bool SameScale(const Pose& o) const { return scale == o.scale; }
};
Pose ReadPose(const SceneObject& object);

struct BodyProxy;
struct WorldImpl;

// Where a collider lives in Bullet.
enum class Role {
    None,      // no usable shape (an empty mesh): not in Bullet
    Static,    // its own static collision object
    Child,     // a child shape of its object's body
    Follower,  // its own kinematic collision object that follows its object's body (triggers, meshes)
};

struct ColliderProxy {
    WorldImpl* world = nullptr;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    uint32_t id = 0;
    size_t index = 0;  // in WorldImpl::colliders
    ColliderShape kind = ColliderShape::Box;
    bool trigger = false;
    Pose pose;
    int layer = 0;

    // Geometry in world units (scale applied), about the shape's centre.
    Vec3 offset{0.0f};  // the centre from the object's origin, in the object's rotated frame
    Vec3 halfExtents{0.0f};
    float radius = 0;
    float halfSegment = 0;  // capsule: half the distance between the cap centres
    int axis = 1;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const MeshCollider::MeshData> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    Role role = Role::None;
    BodyProxy* body = nullptr;                      // Child or Follower: the body
    std::unique_ptr<btCollisionObject> standalone;  // Static or Follower

    btTransform ShapeWorldTransform() const;
    // Exact tests against the shape as it is in Bullet now.
    bool Contains(const btVector3& point) const;
    bool OverlapsSphere(const btVector3& center, float r) const;
    // Exact ray entry for boxes, spheres and capsules (from outside): the distance along the unit
    // direction within [0, maxDistance], and the world normal there. Meshes answer false.
    bool Raycast(const btVector3& from, const btVector3& dir, float maxDistance, float& distance,
                 btVector3& normal) const;
};

struct BodyProxy {
    WorldImpl* world = nullptr;
    Rigidbody* rb = nullptr;
    SceneObject* object = nullptr;
    uint32_t id = 0;
    size_t index = 0;  // in WorldImpl::bodies
    Pose pose;
    int layer = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> children;  // compound child i is children[i]
    std::vector<ColliderProxy*> followers;
    Vec3 preStepVelocity{0.0f};
    bool inBullet = false;
    bool Dynamic() const { return !rb->IsKinematic(); }
};

// Shared by the world's source files.
inline constexpr float kFriction = 0.6f;
inline int LayerGroup(int layer) { return static_cast<int>(1u << (layer & 31)); }
inline btTransform StandaloneTransform(const ColliderProxy& p) {
    return btTransform(ToBt(p.pose.rotation), ToBt(p.pose.position + p.pose.rotation * p.offset));
}

// Shapes replaced during one operation stay alive until Bullet no longer points at them.
struct OldShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const MeshCollider::MeshData> mesh;
    explicit OldShape(ColliderProxy& p)
        : shape(std::move(p.shape)), meshArray(std::move(p.meshArray)), mesh(std::move(p.mesh)) {}
};

// Pair filter for the simulation: layers, one body at least, never a body with itself.
struct OverlapFilter : btOverlapFilterCallback {
    const WorldImpl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit } kind;
    bool trigger = false;
    uint64_t key = 0;
    Ref<Collider> a, b;
    Vec3 velocityA{0.0f}, velocityB{0.0f};
    Vec3 impulseOnA{0.0f};
    std::vector<ContactPoint> contactsOnA;  // normals towards A
};

struct WorldImpl {
    WorldImpl(Engine& engine, PhysicsWorld& owner);
    ~WorldImpl();

    // Membership.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderGeometryChanged(Collider& c);
    void ColliderTriggerChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(BodyProxy& b);

    // Keeping in step.
    void Sync();
    void Step(float dt);

    ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) const;
    template <typename F>
    void ForEachCollider(const btCollisionObject* o, F&& f) const {
        if (o->getUserIndex() == kColliderObject) {
            f(static_cast<ColliderProxy*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBodyObject) {
            for (ColliderProxy* c : static_cast<BodyProxy*>(o->getUserPointer())->children) f(c);
        }
    }
    // Distance from `origin` past which nothing can be hit (the world's bounds), for infinite queries.
    float ReachFrom(const btVector3& origin) const;

    Engine& engine;
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    OverlapFilter filter;
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    uint32_t nextId = 1;
    uint64_t syncedEpoch = 0;
    uint32_t layerCollision[32];
    PhysicsWorld::Stats stats;

    struct PairState {
        Ref<Collider> a, b;
        uint32_t idA = 0, idB = 0;
        bool trigger = false;
        uint64_t step = 0;
        Vec3 velocityA{0.0f}, velocityB{0.0f};
    };
    std::unordered_map<uint64_t, PairState> pairs;
    uint64_t stepIndex = 0;

private:
    void BuildShape(ColliderProxy& p);
    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void CreateStandalone(ColliderProxy& p);
    void RebuildBodyShape(BodyProxy& b);
    void ReAddBody(BodyProxy& b);
    void RefreshBody(BodyProxy& b);
    void SwapStandaloneShape(ColliderProxy& p);
    void SetGroup(btCollisionObject& o, int group);
    void DropPairs(uint32_t id);
    void WakeBodiesAround(const btCollisionObject& o);
    BodyProxy* FindBody(const SceneObject& object) const;
    void WriteBack();
    void CollectEvents(std::vector<ContactEvent>& events);
    void Dispatch(const std::vector<ContactEvent>& events);
};

}  // namespace zv::physics_detail
