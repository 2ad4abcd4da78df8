#pragma once

#include "platform/data/FieldTable.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
struct WorldImpl;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// A collision shape on a scene object, kept in step with the object's world transform (position,
// rotation and lossy scale) by the PhysicsWorld. Only live colliders exist for physics: an
// inactive object's collider, or a disabled one, is neither hit by queries nor simulated.
// The object's layer (0..31) is the collider's collision group (1 << layer).
//
// Trigger colliders take part in queries (unless a query ignores triggers) and report trigger
// enter/exit to ContactListener components, but never push anything. Trigger and
// collision events need a Rigidbody (dynamic or kinematic) on at least one of the two objects.
//
// Colliders on an object that also has a Rigidbody move with that body; colliders on other objects
// are static scenery (they may still be moved through their object's transform).
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The rigidbody on this collider's object while both are live, else null.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider is in a physics world (live, with a usable shape).
    bool InWorld() const;

    void OnEnable() final;
    void OnDisable() final;

    static void DescribeFields(FieldTable<Collider>& t);

protected:
    Collider() = default;
    // Subclasses call this when their geometry changes.
    void GeometryChanged();

private:
    friend struct physics_detail::WorldImpl;

    physics_detail::ColliderProxy* proxy = nullptr;
    bool isTrigger = false;
};

// An oriented box; `size` is the full edge length along each local axis. Like Bullet's, its edges
// and corners are rounded by a collision margin (0.04, less for thin boxes), so a cast that grazes
// an edge touches it a hair later than a sharp box would; faces are exact.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 center = Vec3(0.0f), Vec3 size = Vec3(1.0f)) : center(center), size(size) {}
    static constexpr const char* kTypeName = "BoxCollider";
    const char* TypeName() const override { return kTypeName; }
    static void DescribeFields(FieldTable<BoxCollider>& t);
    ColliderShape Shape() const override { return ColliderShape::Box; }

    const Vec3& Center() const { return center; }
    const Vec3& Size() const { return size; }
    void SetCenter(const Vec3& value);
    void SetSize(const Vec3& value);

private:
    Vec3 center;
    Vec3 size;
};

// A sphere; under non-uniform scale its radius scales by the largest axis scale.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(Vec3 center = Vec3(0.0f), float radius = 0.5f) : center(center), radius(radius) {}
    static constexpr const char* kTypeName = "SphereCollider";
    const char* TypeName() const override { return kTypeName; }
    static void DescribeFields(FieldTable<SphereCollider>& t);
    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    const Vec3& Center() const { return center; }
    float Radius() const { return radius; }
    void SetCenter(const Vec3& value);
    void SetRadius(float value);

private:
    Vec3 center;
    float radius;
};

// A capsule along a local axis (0 = x, 1 = y, 2 = z). `height` is the full height including both
// caps (never less than 2 * radius); the radius scales by the larger of the two other axis scales.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(Vec3 center = Vec3(0.0f), float radius = 0.5f, float height = 2.0f, int direction = 1)
        : center(center), radius(radius), height(height), direction(direction < 0 || direction > 2 ? 1 : direction) {}
    static constexpr const char* kTypeName = "CapsuleCollider";
    const char* TypeName() const override { return kTypeName; }
    static void DescribeFields(FieldTable<CapsuleCollider>& t);
    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    const Vec3& Center() const { return center; }
    float Radius() const { return radius; }
    float Height() const { return height; }
    int Direction() const { return direction; }
    void SetCenter(const Vec3& value);
    void SetRadius(float value);
    void SetHeight(float value);
    // Out-of-range axes are refused with an error.
    void SetDirection(int axis);

private:
    Vec3 center;
    float radius;
    float height;
    int direction;
};

// A static triangle mesh in the object's local space, for scenery. It is a surface, not a solid:
// rays hit either side, and nothing is ever "inside" it. It never becomes part of a Rigidbody
// (concave meshes cannot be simulated): on an object with one it follows the object like
// kinematic scenery and adds nothing to the body's mass.
class MeshCollider final : public Collider {
public:
    struct MeshData {
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;  // three per triangle
    };

    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    static constexpr const char* kTypeName = "MeshCollider";
    const char* TypeName() const override { return kTypeName; }
    static void DescribeFields(FieldTable<MeshCollider>& t);
    ColliderShape Shape() const override { return ColliderShape::Mesh; }

    // Replaces the mesh. An index count that is not a multiple of 3, or an index past the vertices,
    // is refused with an error (the collider then has no mesh and is not in the world).
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    // Shares one mesh between several colliders (the data is never copied).
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& Mesh() const { return mesh; }
    int TriangleCount() const { return mesh ? static_cast<int>(mesh->indices.size() / 3) : 0; }

private:
    std::shared_ptr<const MeshData> mesh;
};

}  // namespace zv
