/*
 * Simulates particles on the CPU and hands them to the renderer as one item. Each Update passes
 * the frame time to Simulate, which ages, moves and removes the existing particles, then emits new
 * ones from bursts and the steady rate, and finally checks whether a one-shot system is done. All
 * emission goes through Emit, which enforces the particle limit, and Spawn, which draws the start
 * values. `playing` and `emittingCycle` are separate so that a non-looping system can stop
 * emitting while its last particles live on.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// One `t` is shared by all four channels, so a result lies on the straight line between the two
// colours.
Color Blend(const Color& a, const Color& b, float t) {
    return {math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t), math::LerpUnclamped(a.b, b.b, t),
            math::LerpUnclamped(a.a, b.a, t)};
}

}  // namespace

void ParticleSystem::Burst::DescribeFields(FieldTable<Burst>& t) {
    t.Add("time", &Burst::time).Add("count", &Burst::count);
}

void ParticleSystem::DescribeFields(FieldTable<ParticleSystem>& t) {
    t.Inherit<Renderer>()
        .Add("duration", &ParticleSystem::duration)
        .Add("looping", &ParticleSystem::looping)
        .Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("startColorMax", &ParticleSystem::startColorMax)
        .Add("gravityModifier", &ParticleSystem::gravityModifier)
        .Add("simulationSpace", &ParticleSystem::simulationSpace)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("rateOverTime", &ParticleSystem::rateOverTime)
        .Add("bursts", &ParticleSystem::bursts)
        .Add("shape", &ParticleSystem::shape)
        .Add("shapeRadius", &ParticleSystem::shapeRadius)
        .Add("coneAngle", &ParticleSystem::coneAngle)
        .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Add("stopAction", &ParticleSystem::stopAction);
}

// Only warns; the fields keep their values, and CycleLength and Emit do the clamping where the
// values are used.
void ParticleSystem::Awake() {
    const std::string where = Owner()->Path();
    if (duration <= 0)
        Log::Warning("ParticleSystem on {0}: duration {1} must be positive; using 0.01 s", where, duration);
    if (maxParticles < 0)
        Log::Warning("ParticleSystem on {0}: maxParticles {1} is negative; nothing is emitted", where, maxParticles);
    if (std::max(startLifetime.x, startLifetime.y) <= 0)
        Log::Warning("ParticleSystem on {0}: start lifetime ({1}, {2}) never lets a particle live", where,
                     startLifetime.x, startLifetime.y);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Also runs after Stop while particles remain, so they finish their lives instead of freezing.
void ParticleSystem::Update() {
    if (IsAlive()) Simulate(Time::DeltaTime());
}

// The minimum keeps the cycle loop in Simulate moving forward, since it subtracts this length on
// each pass.
float ParticleSystem::CycleLength() const { return std::max(duration, 0.01f); }

// Does nothing while `playing` is set, which includes the time a one-shot system waits for its
// last particles. Particles left over from an earlier run are kept.
void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    emittingCycle = true;
    cycleTime = 0;
    emitCarry = 0;
}

// Clears `playing` directly, so the stop action does not run; that happens only when Simulate sees
// the system finish by itself.
void ParticleSystem::Stop(StopBehavior behavior) {
    playing = false;
    emittingCycle = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Measured before the loop because each Spawn raises ParticleCount(). With a limit of 1000 and
    // 990 alive, Emit(25) adds 10 and drops the rest.
    const int room = std::max(maxParticles, 0) - ParticleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    const int room = std::max(maxParticles, 0) - ParticleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn(&params);
}

// Picks a position and direction in the emitter's frame, converts them for world simulation, then
// applies the overrides. Random start values are drawn even when `params` replaces them, so
// overriding a value does not shift the random sequence for later particles.
void ParticleSystem::Spawn(const EmitParams* params) {
    Random& rng = Engine::Current().GetRandom();
    Vec3 pos{0.0f}, dir{0, 0, 1};
    switch (shape) {
        case ShapeType::Point:
            dir = rng.OnUnitSphere();
            break;
        case ShapeType::Sphere: {
            pos = rng.InsideUnitSphere() * shapeRadius;
            float len = glm::length(pos);
            // Close to the centre, or with a radius of 0, there is no outward direction to
            // normalise, so a random one is used.
            dir = len > 1e-6f ? pos / len : rng.OnUnitSphere();
            break;
        }
        case ShapeType::Cone: {
            // The spread grows from the disc's centre to its rim, where it reaches the cone angle.
            Vec2 c = rng.InsideUnitCircle();
            pos = Vec3(c * shapeRadius, 0.0f);
            // At 25 degrees the tangent is about 0.47: a particle on the rim leaves 25 degrees off
            // +z, one halfway out about 13. The clamp stays below 90, where the tangent has no
            // finite value.
            float spread = std::tan(math::Clamp(coneAngle, 0.0f, 89.0f) * math::kDeg2Rad);
            dir = glm::normalize(Vec3(c * spread, 1.0f));
            break;
        }
    }
    Particle p;
    float speed = rng.Range(startSpeed.x, startSpeed.y);
    p.lifetime = rng.Range(startLifetime.x, startLifetime.y);
    p.startSize = rng.Range(startSize.x, startSize.y);
    p.startColor = Blend(startColor, startColorMax, rng.Value());
    if (simulationSpace == SimulationSpace::World) {
        pos = Owner()->TransformPoint(pos);
        dir = Owner()->TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * speed;
    // Applied after the conversion above, so a given position or velocity is taken as already
    // being in simulation space.
    if (params) {
        if (params->position) p.position = *params->position;
        if (params->velocity) p.velocity = *params->velocity;
        if (params->startSize) p.startSize = *params->startSize;
        if (params->startColor) p.startColor = *params->startColor;
        if (params->startLifetime) p.lifetime = *params->startLifetime;
    }
    p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(0));
    p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(0));
    particles.push_back(p);
}

// The range includes `from` but not `to`, so a burst on the border between two steps fires once,
// in the later one.
void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles move in the emitter's frame, so the world's downward pull is turned into
    // that frame; otherwise a tilted emitter would tilt its gravity too.
    if (simulationSpace == SimulationSpace::Local) gravity = Owner()->InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.age += seconds;
        // Velocity is updated before position. From rest with a gravityModifier of 1, a 0.1 s step
        // gives a velocity of -0.981 and a move of -0.0981.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        float t = p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1.0f;
        p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(t));
        p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());

    // Emission follows the ageing loop, so new particles start at age 0 and first move in the next
    // step.
    if (IsEmitting()) {
        const float length = CycleLength();
        float from = cycleTime, to = cycleTime + seconds;
        // A one-shot system earns emission only up to the end of its cycle: with a length of 5, a
        // step of 0.3 from 4.9 counts as 0.1 s.
        float emitSeconds = looping ? seconds : std::max(0.0f, std::min(to, length) - from);
        // Cycles are walked one by one for their bursts; a huge step only runs a bounded number.
        for (int cycles = 0;; ++cycles) {
            FireBursts(from, std::min(to, length));
            // When a step ends exactly on the cycle's end, a looping system goes round once more
            // with an empty range and stores 0, leaving a burst at 0 for the next step.
            if (to < length) {
                cycleTime = to;
                break;
            }
            if (!looping) {
                emittingCycle = false;
                cycleTime = length;
                break;
            }
            to -= length;
            from = 0;
            if (cycles > 100) {
                cycleTime = math::Repeat(to, length);
                break;
            }
        }
        // The fraction is carried over so that low rates still emit: at 10 per second and 0.016 s
        // steps, 0.16 is added each time and the seventh step reaches 1.12, emitting one and
        // keeping 0.12.
        emitCarry += std::max(rateOverTime, 0.0f) * emitSeconds;
        int n = static_cast<int>(emitCarry);
        emitCarry -= n;
        Emit(n);
    }
    // Checked after emission, so particles born in the final step still delay the end. `playing`
    // is cleared first, so the action runs once per play. A looping system never gets here, as its
    // `emittingCycle` stays true.
    if (playing && !emittingCycle && particles.empty()) {
        playing = false;
        RunStopAction();
    }
}

void ParticleSystem::RunStopAction() {
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            Owner()->SetActive(false);
            break;
        case StopAction::Destroy:
            Destroy(Owner());
            break;
    }
}

// Adds a single item for all particles, or none when there are none.
void ParticleSystem::AppendItems(std::vector<RenderItem>& out) const {
    if (particles.empty()) return;
    RenderItem item = MakeItem(0);
    item.kind = RenderItem::Kind::Particles;
    // World-space positions already include the emitter's transform, so applying it again would
    // move them twice.
    if (simulationSpace == SimulationSpace::World) item.world = Mat4(1.0f);
    Bounds local = Bounds::Empty();
    float largest = 0;
    for (const Particle& p : particles) {
        local.Encapsulate(p.position);
        largest = std::max(largest, std::fabs(p.size));
    }
    // The box so far covers only the centres; it is widened by the largest size so the squares'
    // edges are not left out. Sizes are taken as absolute values because a curve may go below
    // zero.
    local.Expand(largest);
    item.worldBounds = local.Transformed(item.world);
    // Points at this system's own list, so the item must not be used after the system is gone.
    item.particles = &particles;
    item.triangles = 2 * ParticleCount();
    out.push_back(std::move(item));
}

}  // namespace zv
