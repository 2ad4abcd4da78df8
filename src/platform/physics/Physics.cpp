/*
 * Answers ray, sphere cast and overlap queries against the current physics world, and forwards
 * gravity and layer settings to it. A cast validates its input, fetches the synced world and then
 * sends one callback object through Bullet. The callback gathers Found records, either the single
 * nearest or one per collider, which become RaycastHit values at the end. Overlap queries use the
 * broadphase alone and test each candidate's shape themselves. Syncing has to come before the
 * reach of an infinite cast is worked out, since that depends on the world's bounds.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Log.h"
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

namespace zv {

using namespace physics_detail;

namespace {

// Queries get their world here, and the sync is what lets them see objects moved since the last
// one. The error is logged on the first failure only, so a query made each frame does not flood
// the log.
WorldImpl* QueryWorld() {
    PhysicsWorld* w = PhysicsWorld::TryCurrent();
    if (!w) {
        static bool told = false;
        if (!told) {
            told = true;
            Log::Error("Physics query with no PhysicsWorld running: nothing is hit");
        }
        return nullptr;
    }
    WorldImpl& impl = w->Impl();
    impl.Sync();
    return &impl;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Normalises the direction; false when the query can find nothing.
bool Prepare(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& dir) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives. Infinity passes
    // and is dealt with in Reach.
    if (!(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return false;
    float len = glm::length(direction);
    if (!(len > 1e-20f)) return false;
    dir = direction / len;
    return true;
}

// How far to send Bullet: the distance asked for, or past the world's bounds for an infinite one
// (so hit fractions keep their precision).
float Reach(const WorldImpl& w, const btVector3& from, float maxDistance, float radius) {
    // Prepare has already refused NaN, so a non-finite distance here is infinity. If ReachFrom
    // gives 50 and the radius is 0.5, the cast is 51.5 long.
    if (std::isfinite(maxDistance)) return maxDistance;
    return w.ReachFrom(from) + radius + 1.0f;
}

// A hit before conversion. It holds the proxy rather than the collider because merging compares
// proxies and sorting needs their id.
struct Found {
    ColliderProxy* collider;
    float distance;
    Vec3 point;
    Vec3 normal;
};

void AddPerCollider(std::vector<Found>& hits, const Found& f) {
    for (Found& h : hits)
        if (h.collider == f.collider) {
            // A mesh can report several triangles: distances 7, 3 and 5 leave one entry at 3. The
            // strict comparison keeps the first of equals, so a start-inside hit at 0 is never
            // replaced.
            if (f.distance < h.distance) h = f;
            return;
        }
    hits.push_back(f);
}

RaycastHit ToHit(const Found& f) {
    RaycastHit h;
    h.collider = f.collider->collider;
    h.object = f.collider->object;
    h.rigidbody = f.collider->body ? f.collider->body->rb : nullptr;
    h.point = f.point;
    h.normal = f.normal;
    h.distance = f.distance;
    return h;
}

std::vector<RaycastHit> Sorted(std::vector<Found>& hits) {
    // Candidates arrive in no useful order and std::sort is not stable, so the id settles equal
    // distances and makes the result repeatable.
    std::sort(hits.begin(), hits.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->id < b.collider->id;
    });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const Found& f : hits) out.push_back(ToHit(f));
    return out;
}

struct Filter {
    int mask;
    bool ignoreTriggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        // A collider on layer 3 has group 8, so mask 9 (layers 0 and 3) accepts it and mask 1 does
        // not.
        if (!(proxy->m_collisionFilterGroup & mask)) return false;
        return !(ignoreTriggers && !static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse());
    }
};

// Shared by rays and sweeps, run as Bullet's broadphase visits each candidate (so it costs no extra
// tree walk): the start-inside rule first (in closest mode a start-inside hit ends the query at
// once), then for rays an exact analytic test against boxes, spheres and capsules; only meshes, and
// every shape of a sphere cast, go on to Bullet's narrow phase.
template <typename Base>
struct QueryCallback : Base {
    const WorldImpl& world;
    Filter filter;
    btVector3 from;
    btVector3 btDir;
    Vec3 origin;
    Vec3 dir;
    // Length of the whole cast. Hit fractions are shares of it: 0.25 of a cast of 40 is a distance
    // of 10.
    float length;
    float radius;  // 0 for rays
    bool all;
    mutable std::vector<Found> hits;  // closest mode: at most one
    mutable bool startedInside = false;

    QueryCallback(const WorldImpl& w, Filter f, const Vec3& o, const Vec3& d, float len, float r, bool a)
        : world(w), filter(f), from(ToBt(o)), btDir(ToBt(d)), origin(o), dir(d), length(len), radius(r), all(a) {}

    // Returning false keeps Bullet's narrow phase off the object; hits found here are recorded by
    // then. One Bullet object may carry several colliders, and a single one that needs the narrow
    // phase sends the whole object there.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Accepts(proxy)) return false;
        auto* self = const_cast<QueryCallback*>(this);
        bool needBullet = false;
        world.ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), [&](ColliderProxy* c) {
            // In closest mode the first collider found around the origin wins. All mode goes on,
            // since each collider overlapping the start is reported.
            if (startedInside && !all) return;
            const bool in = radius > 0 ? c->OverlapsSphere(from, radius) : c->Contains(from);
            if (in) {
                Found f{c, 0.0f, origin, -dir};
                if (all)
                    AddPerCollider(hits, f);
                else
                    hits.assign(1, f);
                startedInside = true;
                return;
            }
            if (radius > 0 || c->kind == ColliderShape::Mesh) {
                // In all mode Bullet may then also report a collider already recorded at distance
                // 0; AddPerCollider keeps the 0.
                needBullet = true;  // sweeps and meshes: Bullet's narrow phase
                return;
            }
            // Rays against primitives: exact, and cheaper than Bullet's iterative convex cast.
            float t;
            btVector3 n;
            // In closest mode the ray is cut at the best hit so far: after a hit at 25 on a ray of
            // 100 the fraction is 0.25, and the next shape is tested up to 25 only. That is why
            // the code below can replace the stored hit without comparing distances.
            if (!c->Raycast(from, btDir, all ? length : self->m_closestHitFraction * length, t, n)) return;
            Found f{c, t, origin + dir * t, glm::normalize(ToVec(n))};
            if (all) {
                AddPerCollider(hits, f);
            } else {
                hits.assign(1, f);
                self->m_closestHitFraction = t / length;
            }
        });
        if (!all && startedInside) {
            self->m_closestHitFraction = 0;  // Bullet stops visiting
            return false;
        }
        return needBullet;
    }

    // Turns a narrow phase hit into a Found. The returned fraction is the limit past which Bullet
    // may skip later hits: all mode hands it back unchanged so nothing is cut off, closest mode
    // pulls it in to this hit.
    btScalar Report(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, btVector3 normal,
                    bool normalInWorldSpace, const Vec3* point, btScalar fraction) {
        ColliderProxy* c = world.Resolve(object, info ? info->m_triangleIndex : -1);
        if (!c) return this->m_closestHitFraction;
        if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
        if (normal.length2() > 0) normal.normalize();
        const float distance = fraction * length;
        // Rays pass no point, so it is computed along the ray. In a sweep the distance is that of
        // the sphere's centre while the contact lies on its surface, so the point has to be passed
        // in.
        Found f{c, distance, point ? *point : origin + dir * distance, ToVec(normal)};
        if (all) {
            AddPerCollider(hits, f);
            return this->m_closestHitFraction;
        }
        hits.assign(1, f);
        this->m_closestHitFraction = fraction;
        return fraction;
    }
};

struct RayQuery : QueryCallback<btCollisionWorld::RayResultCallback> {
    using QueryCallback::QueryCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (!all) m_collisionObject = r.m_collisionObject;
        return Report(r.m_collisionObject, r.m_localShapeInfo, r.m_hitNormalLocal, normalInWorldSpace, nullptr,
                      r.m_hitFraction);
    }
};

struct SweepQuery : QueryCallback<btCollisionWorld::ConvexResultCallback> {
    using QueryCallback::QueryCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Vec3 point = ToVec(r.m_hitPointLocal);  // Bullet gives it in world space
        return Report(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitNormalLocal, normalInWorldSpace, &point,
                      r.m_hitFraction);
    }
};

template <typename Query>
void RunRay(WorldImpl& w, Query& q) {
    btVector3 to = q.from + ToBt(q.dir) * q.length;
    w.world.rayTest(q.from, to, q);
}

void RunSweep(WorldImpl& w, SweepQuery& q) {
    btSphereShape sphere(q.radius);
    btTransform from(btQuaternion::getIdentity(), q.from);
    btTransform to(btQuaternion::getIdentity(), q.from + ToBt(q.dir) * q.length);
    w.world.convexSweepTest(&sphere, from, to, q);
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    Vec3 dir;
    // Checked before the world is fetched, so a query that can find nothing costs no sync and logs
    // no missing world.
    if (!Prepare(origin, direction, maxDistance, dir)) return false;
    WorldImpl* w = QueryWorld();
    if (!w) return false;
    RayQuery q(*w, {layerMask, triggers == QueryTriggers::Ignore}, origin, dir, Reach(*w, ToBt(origin), maxDistance, 0),
               0.0f, false);
    RunRay(*w, q);
    if (q.hits.empty()) return false;
    // Written only on success; after a miss the caller's hit keeps its old contents.
    hit = ToHit(q.hits[0]);
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    Vec3 dir;
    if (!Prepare(origin, direction, maxDistance, dir)) return {};
    WorldImpl* w = QueryWorld();
    if (!w) return {};
    RayQuery q(*w, {layerMask, triggers == QueryTriggers::Ignore}, origin, dir, Reach(*w, ToBt(origin), maxDistance, 0),
               0.0f, true);
    RunRay(*w, q);
    return Sorted(q.hits);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggers triggers) {
    // Catches NaN as well. This has to come first, because a radius of 0 tells the callback that
    // it is serving a ray.
    if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    Vec3 dir;
    if (!Prepare(origin, direction, maxDistance, dir) || !std::isfinite(radius)) return false;
    WorldImpl* w = QueryWorld();
    if (!w) return false;
    SweepQuery q(*w, {layerMask, triggers == QueryTriggers::Ignore}, origin, dir,
                 Reach(*w, ToBt(origin), maxDistance, radius), radius, false);
    RunSweep(*w, q);
    if (q.hits.empty()) return false;
    hit = ToHit(q.hits[0]);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, int layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    Vec3 dir;
    if (!Prepare(origin, direction, maxDistance, dir) || !std::isfinite(radius)) return {};
    WorldImpl* w = QueryWorld();
    if (!w) return {};
    SweepQuery q(*w, {layerMask, triggers == QueryTriggers::Ignore}, origin, dir,
                 Reach(*w, ToBt(origin), maxDistance, radius), radius, true);
    RunSweep(*w, q);
    return Sorted(q.hits);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers) {
    if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center)) return {};
    WorldImpl* w = QueryWorld();
    if (!w) return {};
    struct Callback : btBroadphaseAabbCallback {
        const WorldImpl& world;
        Filter filter;
        btVector3 center;
        float radius;
        std::vector<ColliderProxy*> found;
        Callback(const WorldImpl& w, Filter f, const btVector3& c, float r)
            : world(w), filter(f), center(c), radius(r) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (!filter.Accepts(proxy)) return true;
            world.ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), [&](ColliderProxy* c) {
                // The broadphase compares bounding boxes only, so a collider near a corner of the
                // query box can arrive here without touching the sphere.
                if (c->OverlapsSphere(center, radius)) found.push_back(c);
            });
            return true;
        }
    } cb(*w, {layerMask, triggers == QueryTriggers::Ignore}, ToBt(center), radius);
    btVector3 e(radius, radius, radius);
    w->broadphase.aabbTest(cb.center - e, cb.center + e, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    // std::unique drops only neighbouring repeats, so it relies on the sort above.
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

Vec3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::TryCurrent();
    return w ? w->Gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& value) {
    // Dropped when no world is running, in which case Gravity() still gives its default.
    if (PhysicsWorld* w = PhysicsWorld::TryCurrent()) w->SetGravity(value);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::TryCurrent()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::TryCurrent();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::TryCurrent()) w->SyncTransforms();
}

}  // namespace zv
