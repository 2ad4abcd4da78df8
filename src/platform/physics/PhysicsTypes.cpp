/*
 * Describes the data fields of the colliders and the rigid body, each as a name with a getter and
 * a setter, and registers the concrete types with the component registry. The box, sphere, capsule
 * and mesh tables first inherit the shared Collider table; Rigidbody starts its own. The mesh
 * passes through an intermediate struct, which converts between the signed indices of the data and
 * the unsigned ones of the collider. The quoted strings are the names that data refers to, so
 * renaming one breaks files that already use it.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace zv {

// Every value goes through the component's setter, which keeps a live collider's shape in the world.
void Collider::DescribeFields(FieldTable<Collider>& t) {
    t.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
}

void BoxCollider::DescribeFields(FieldTable<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter);
    t.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void SphereCollider::DescribeFields(FieldTable<SphereCollider>& t) {
    t.Inherit<Collider>();
    t.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter);
    t.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::DescribeFields(FieldTable<CapsuleCollider>& t) {
    t.Inherit<Collider>();
    t.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter);
    t.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    t.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

namespace {

// A mesh as a file writes it: both halves arrive together, so the collider never sees half a mesh.
struct MeshColliderData {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    static void DescribeFields(FieldTable<MeshColliderData>& t) {
        t.Add("vertices", &MeshColliderData::vertices).Add("triangles", &MeshColliderData::triangles);
    }
};

}  // namespace

void MeshCollider::DescribeFields(FieldTable<MeshCollider>& t) {
    t.Inherit<Collider>();
    t.Property(
        "mesh",
        [](const MeshCollider& c) {
            // A collider without a mesh yields an empty struct, so reading the field never follows
            // a null mesh.
            MeshColliderData d;
            if (c.Mesh()) {
                d.vertices = c.Mesh()->vertices;
                for (uint32_t i : c.Mesh()->indices) d.triangles.push_back(static_cast<int>(i));
            }
            return d;
        },
        [](MeshCollider& c, const MeshColliderData& d) {
            std::vector<uint32_t> indices;
            // Negative indices are kept as UINT32_MAX rather than skipped, so the triples after
            // them stay aligned: {0, 1, -5} becomes {0, 1, 4294967295}.
            for (int i : d.triangles) indices.push_back(i < 0 ? UINT32_MAX : static_cast<uint32_t>(i));
            c.SetMesh(d.vertices, std::move(indices));
        });
}

void Rigidbody::DescribeFields(FieldTable<Rigidbody>& t) {
    t.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
    t.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
    t.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
    t.Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag);
    t.Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag);
    t.Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity);
    t.Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);
}

void RegisterPhysicsTypes() {
    auto& r = ComponentRegistry::Instance();
    // Collider itself is not registered, only the types built on it; its isTrigger field reaches
    // them through Inherit.
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    r.Register<Rigidbody>();
}

}  // namespace zv
