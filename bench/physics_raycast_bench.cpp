// Ray casts per second against 2,000 mixed colliders on 16 layers, through our Physics::Raycast and
// through Bullet's own rayTest on the very same world, so the wrapper's cost shows as the difference.
// Fixed seed: every run builds the same world and casts the same rays in the same order.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace zv;

constexpr int kColliders = 2000;
constexpr int kLayers = 16;
constexpr int kRays = 4096;
constexpr float kRayLength = 100;
constexpr int kMask = 0x5555;  // the even layers of the 16: half the colliders count
constexpr uint32_t kSeed = 20240611;

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

struct BenchWorld {
    Engine engine;
    PhysicsWorld* physics = nullptr;
    std::vector<Ray> rays;

    BenchWorld() {
        engine.Scenes().CreateScene("Bench");
        physics = new PhysicsWorld(engine);
        std::mt19937 rng(kSeed);
        std::uniform_real_distribution<float> unit(0, 1);
        auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
        auto inVolume = [&] { return Vec3(range(-75, 75), range(0, 30), range(-75, 75)); };
        auto direction = [&] {
            for (;;) {
                Vec3 d(range(-1, 1), range(-1, 1), range(-1, 1));
                float l = glm::length(d);
                if (l > 0.1f && l <= 1) return d / l;
            }
        };
        // A small bumpy 4 x 4 patch, shared by every mesh collider.
        auto patch = std::make_shared<MeshCollider::MeshData>();
        for (int z = 0; z <= 4; ++z)
            for (int x = 0; x <= 4; ++x) patch->vertices.push_back({x - 2.0f, ((x * 7 + z * 3) % 5) * 0.1f, z - 2.0f});
        for (uint32_t z = 0; z < 4; ++z)
            for (uint32_t x = 0; x < 4; ++x) {
                uint32_t i = z * 5 + x;
                patch->indices.insert(patch->indices.end(), {i, i + 5, i + 1, i + 1, i + 5, i + 6});
            }
        for (int i = 0; i < kColliders; ++i) {
            SceneObject* o = engine.CreateObject("C" + std::to_string(i));
            o->SetLayer(i % kLayers);
            o->SetPosition(inVolume());
            o->SetEulerAngles({range(0, 360), range(0, 360), range(0, 360)});
            Collider* c = nullptr;
            switch (i % 10) {
                case 0:
                case 1:
                case 2:
                    c = o->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(range(0.5f, 3), range(0.5f, 3), range(0.5f, 3)));
                    break;
                case 3:
                case 4:
                case 5:
                    c = o->AddComponent<SphereCollider>(Vec3(0.0f), range(0.3f, 1.5f));
                    break;
                case 6:
                case 7:
                case 8:
                    c = o->AddComponent<CapsuleCollider>(Vec3(0.0f), range(0.3f, 1), range(1, 4), i % 3);
                    break;
                default: {
                    auto* m = o->AddComponent<MeshCollider>();
                    m->SetMesh(patch);
                    c = m;
                    break;
                }
            }
            if (i % 13 == 0) c->SetIsTrigger(true);
        }
        rays.reserve(kRays);
        for (int i = 0; i < kRays; ++i) rays.push_back({inVolume(), direction()});
        physics->SyncTransforms();
    }
};

BenchWorld& World() {
    static BenchWorld* world = new BenchWorld();  // never torn down: the process ends
    return *world;
}

void BM_Raycast_Wrapper(benchmark::State& state) {
    BenchWorld& w = World();
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = w.rays[i++ & (kRays - 1)];
        RaycastHit hit;
        bool found = Physics::Raycast(r.origin, r.direction, hit, kRayLength, kMask, QueryTriggers::Collide);
        hits += found;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_Wrapper);

void BM_Raycast_BulletDirect(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld* bullet = w.physics->Native();
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = w.rays[i++ & (kRays - 1)];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = -1;  // a ray's default group is 1; objects' masks are all-ones anyway
        cb.m_collisionFilterMask = kMask;
        bullet->rayTest(from, to, cb);
        // The same answer as ours: which object, where, facing which way, how far.
        bool found = cb.hasHit();
        hits += found;
        const void* who = found ? cb.m_collisionObject->getUserPointer() : nullptr;
        float distance = cb.m_closestHitFraction * kRayLength;
        benchmark::DoNotOptimize(who);
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        benchmark::DoNotOptimize(cb.m_hitNormalWorld);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_BulletDirect);

// How far the two agree, over every ray once: the same object hit (or none), and how far apart the
// distances are. They differ by design where a ray starts inside a collider (our start-inside rule;
// Bullet reports nothing for that collider), and by Bullet's precision elsewhere: our ray tests
// against boxes, spheres and capsules are exact, while Bullet's subsimplex cast stops within about
// 1 cm of the surface (along the normal; more along a grazing ray), so it reports hits a little early,
// counts rays that pass within that of a surface as hits, and now and then reports a plain false hit
// (seen here: a box "hit" at a point metres outside the box).
void BM_Raycast_Agreement(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld* bullet = w.physics->Native();
    int otherObject = 0, startInside = 0, compared = 0;
    double sumDiff = 0, maxDiff = 0;
    for (auto _ : state) {
        for (const Ray& r : w.rays) {
            RaycastHit hit;
            bool ours = Physics::Raycast(r.origin, r.direction, hit, kRayLength, kMask, QueryTriggers::Collide);
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterGroup = -1;
            cb.m_collisionFilterMask = kMask;
            bullet->rayTest(from, to, cb);
            if (ours && hit.distance == 0) {
                ++startInside;
                continue;
            }
            if (ours != cb.hasHit()) {
                ++otherObject;
                continue;
            }
            if (!ours) continue;
            // Every collider here is centred on its object, so the Bullet object's origin names it.
            const btVector3& at = cb.m_collisionObject->getWorldTransform().getOrigin();
            if (glm::length(hit.object->Position() - Vec3(at.x(), at.y(), at.z())) > 1e-4f) {
                ++otherObject;
                continue;
            }
            ++compared;
            double diff = std::abs(hit.distance - cb.m_closestHitFraction * kRayLength);
            sumDiff += diff;
            maxDiff = std::max(maxDiff, diff);
        }
    }
    state.counters["rays"] = kRays;
    state.counters["start_inside"] = startInside;
    state.counters["disagree"] = otherObject;
    state.counters["mean_abs_diff_mm"] = compared ? 1000 * sumDiff / compared : 0;
    state.counters["max_abs_diff_mm"] = 1000 * maxDiff;
}
BENCHMARK(BM_Raycast_Agreement)->Iterations(1);

}  // namespace
