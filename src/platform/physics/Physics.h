#pragma once

#include "platform/engine/Math.h"

#include <limits>
#include <vector>

namespace zv {

class Collider;
class Rigidbody;
class SceneObject;

// Whether trigger colliders count for a query.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    // Where the ray (or swept sphere) touches the collider.
    Vec3 point{0.0f};
    // The surface normal there, facing the query.
    Vec3 normal{0.0f};
    // Along the direction from the origin: to the point for rays, to the sphere's centre at the
    // moment of contact for sphere casts.
    float distance = 0;
};

// Scene queries against the current PhysicsWorld (none running: nothing is hit, an error is logged
// once). Colliders moved since the last query are brought up to date first, so a query always sees
// the transforms as they are now.
//
// Every query takes:
//   - a direction, normalised here (a zero or non-finite one finds nothing),
//   - a maximum distance (infinite by default; non-positive finds nothing),
//   - a layer mask, one bit per layer (a collider on layer L counts when mask & (1 << L)),
//   - whether trigger colliders count (they do by default).
//
// RULE (start inside): a ray that starts inside a collider, or a sphere cast whose sphere already
// overlaps one at its origin, reports that collider at distance 0, with the origin as the point and
// the reversed direction as the normal. (Probes rely on it; Bullet alone would report nothing.)
// Mesh colliders are surfaces: a sphere can start overlapping one, a ray never starts inside one.
//
// Precision: rays against boxes, spheres and capsules are solved exactly here; rays against meshes
// and every sphere cast go through Bullet, whose convex casts stop within about 1 cm of a surface
// (more along a grazing direction) and whose boxes have edges rounded by their margin.
//
// Hit pointers stay valid for the rest of the frame (destruction is deferred to its end); keep a
// Ref to hold on to a collider longer.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int LayerBit(int layer) { return static_cast<int>(1u << (layer & 31)); }

    // The closest hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // One hit per collider (its closest), nearest first (ties by creation order).
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);

    // A sphere of `radius` swept from `origin` along `direction` (radius <= 0 casts a ray).
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = kInfinity, int layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);

    static Vec3 Gravity();
    static void SetGravity(const Vec3& value);
    // Whether bodies and triggers on the two layers interact (all do by default). Queries ignore it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Brings moved colliders up to date now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace zv
