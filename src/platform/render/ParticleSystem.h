#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/render/Particle.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <vector>

namespace zv {

// A simple CPU particle emitter, stepped in game time in its update; the backend draws the
// particles as camera-facing squares with material slot 0. Random values come from the engine's
// seeded source, so a run is reproducible.
//
// Emission: `rateOverTime` per second plus `bursts` at their times within each cycle of
// `duration` seconds (a burst at 0 fires on the first update after Play). A looping system
// starts a new cycle when one ends; a non-looping one stops emitting after one cycle and stops
// playing once its last particle has died. Start values are drawn uniformly between the two
// ends of each range. Colour is the start colour times `colorOverLifetime`, size the start size
// times `sizeOverLifetime` (no keys: 1), both at age / lifetime.
//
// Shapes, in the emitter's local frame: Point emits from the origin in all directions; Sphere
// from inside `shapeRadius`, outward from the centre; Cone from a disc of `shapeRadius` across
// +z, within `coneAngle` degrees of +z.
class ParticleSystem : public Renderer {
    ZV_COMPONENT(ParticleSystem)
public:
    enum class ShapeType { Point, Sphere, Cone };
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    // What a system does once it has stopped playing on its own (a one-shot effect's last particle gone).
    enum class StopAction { None, Disable, Destroy };

    // Start values for Emit that override the system's own; unset ones are drawn as usual. Position
    // and velocity are in the system's simulation space.
    struct EmitParams {
        std::optional<Vec3> position;
        std::optional<Vec3> velocity;
        std::optional<float> startSize;
        std::optional<Color> startColor;
        std::optional<float> startLifetime;
    };

    struct Burst {
        float time = 0;
        int count = 0;
        static void DescribeFields(FieldTable<Burst>& t);
    };

    static constexpr float kGravity = 9.81f;

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor = Color::White();
    Color startColorMax = Color::White();
    // Multiplies the world's downward pull of kGravity.
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    ShapeType shape = ShapeType::Cone;
    float shapeRadius = 1;
    float coneAngle = 25;
    Gradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;
    StopAction stopAction = StopAction::None;

    static void DescribeFields(FieldTable<ParticleSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Starts a fresh cycle; already playing, it carries on.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear() { particles.clear(); }
    // Spawns particles at once, playing or not, up to maxParticles.
    void Emit(int count);
    // The same with chosen start values.
    void Emit(const EmitParams& params, int count);
    // Advances the system by `seconds` as an update would.
    void Simulate(float seconds);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emittingCycle; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Time into the current cycle.
    float CycleTime() const { return cycleTime; }
    const std::vector<Particle>& Particles() const { return particles; }
    // Effects that place particles themselves (a beam's sparks) edit them here.
    std::vector<Particle>& MutableParticles() { return particles; }

    void AppendItems(std::vector<RenderItem>& out) const override;

private:
    void Spawn(const EmitParams* params = nullptr);
    void RunStopAction();
    void FireBursts(float from, float to);
    float CycleLength() const;

    std::vector<Particle> particles;
    float cycleTime = 0;
    float emitCarry = 0;
    bool playing = false;
    bool emittingCycle = false;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::ParticleSystem::ShapeType, "Point", "Sphere", "Cone");
ZV_ENUM_NAMES(zv::ParticleSystem::SimulationSpace, "Local", "World");
ZV_ENUM_NAMES(zv::ParticleSystem::StopAction, "None", "Disable", "Destroy");
