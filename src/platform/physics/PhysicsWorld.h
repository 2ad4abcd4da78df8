#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>

class btDiscreteDynamicsWorld;

namespace zv {

class Engine;

namespace physics_detail {
struct WorldImpl;
}

// The Bullet world behind colliders, rigid bodies and the Physics queries. Create one after the
// engine and destroy it before (it registers itself as an engine system, and is the current world
// until destroyed; live colliders and bodies already in the engine's scenes are picked up).
//
// Each frame's PreUpdate accumulates the frame's game time and runs 0..n fixed steps of
// Time::FixedDeltaTime() (none while the time scale is 0; at most MaxStepsPerFrame, the rest of a
// long frame is dropped). Each step: bring moved colliders up to date, simulate, write body poses
// back to their objects, then deliver contact and trigger callbacks.
//
// Keeping in step is cheap: colliders are added and removed as they are enabled and disabled, and
// a transform is pushed to Bullet only when its object (or an ancestor) changed since the last
// sync; when nothing changed anywhere a sync costs one comparison.
class PhysicsWorld final : public EngineSystem {
public:
    struct Stats {
        uint64_t syncs = 0;             // syncs that had something to look at
        uint64_t transformsPushed = 0;  // collider or body poses (or shapes) sent to Bullet
        uint64_t steps = 0;             // fixed steps simulated
    };

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* TryCurrent() { return current; }

    void PreUpdate(float deltaTime) override;
    // One fixed step of `deltaTime` now, outside the frame loop (tools and tests).
    void Simulate(float deltaTime);
    void SyncTransforms();

    Vec3 Gravity() const;
    void SetGravity(const Vec3& value);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    int MaxStepsPerFrame() const { return maxStepsPerFrame; }
    void SetMaxStepsPerFrame(int value) { maxStepsPerFrame = value < 1 ? 1 : value; }

    int ColliderCount() const;
    int BodyCount() const;
    const Stats& GetStats() const;

    // The underlying Bullet world (benchmarks and diagnostics; include Bullet yourself to use it).
    btDiscreteDynamicsWorld* Native();
    physics_detail::WorldImpl& Impl() { return *impl; }

private:
    Engine& engine;
    PhysicsWorld* previous = nullptr;
    std::unique_ptr<physics_detail::WorldImpl> impl;
    float accumulator = 0;
    int maxStepsPerFrame = 8;

    static inline PhysicsWorld* current = nullptr;
};

}  // namespace zv
