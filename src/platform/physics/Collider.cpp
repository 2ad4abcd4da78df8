/*
 * Keeps colliders registered with a physics world and tells that world when their geometry or
 * trigger flag changes. Enabling hands the collider to the current world; after that, a non-null
 * proxy is the link through which changes and removal travel. Setters store the value before they
 * notify, so they also work on a collider outside any world. Mesh indices are checked, and a
 * refused mesh leaves the collider with none.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletWorld.h"

namespace zv {

Collider::~Collider() {
    if (proxy) proxy->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->Impl().AddCollider(*this);
}

void Collider::OnDisable() {
    // Goes through the proxy's own world rather than the current one, so the removal reaches the
    // world that holds this collider.
    if (proxy) proxy->world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    if (proxy) proxy->world->ColliderTriggerChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return proxy && proxy->body ? proxy->body->rb : nullptr; }

// A proxy alone is not enough: a registered collider can still have the role None.
bool Collider::InWorld() const { return proxy && proxy->role != physics_detail::Role::None; }

void Collider::GeometryChanged() {
    if (proxy) proxy->world->ColliderGeometryChanged(*this);
}

void BoxCollider::SetCenter(const Vec3& value) {
    center = value;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vec3& value) {
    size = value;
    GeometryChanged();
}

void SphereCollider::SetCenter(const Vec3& value) {
    center = value;
    GeometryChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    GeometryChanged();
}

void CapsuleCollider::SetCenter(const Vec3& value) {
    center = value;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on {0}: direction {1} is not an axis (0, 1 or 2)",
                   Owner() ? Owner()->Path() : "nothing", axis);
        return;
    }
    direction = axis;
    GeometryChanged();
}

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    const char* problem = nullptr;
    if (indices.size() % 3 != 0) problem = "the index count is not a multiple of 3";
    // With 4 vertices, index 3 passes and index 4 is refused. An empty list passes as a mesh of no
    // triangles.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            problem = "an index is past the vertices";
            break;
        }
    if (problem) {
        Log::Error("MeshCollider on {0}: {1}; the mesh is refused", Owner() ? Owner()->Path() : "nothing", problem);
        mesh.reset();
    } else {
        auto data = std::make_shared<MeshData>();
        data->vertices = std::move(vertices);
        data->indices = std::move(indices);
        mesh = std::move(data);
    }
    // Runs after a refusal too, so the world learns that the former mesh is gone.
    GeometryChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> value) {
    mesh = std::move(value);
    if (mesh) {
        for (uint32_t i : mesh->indices)
            if (i >= mesh->vertices.size() || mesh->indices.size() % 3 != 0) {
                Log::Error("MeshCollider on {0}: bad indices; the mesh is refused",
                           Owner() ? Owner()->Path() : "nothing");
                // May free the vector being looped over, so the break has to follow at once.
                mesh.reset();
                break;
            }
    }
    GeometryChanged();
}

}  // namespace zv
