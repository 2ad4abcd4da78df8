/*
 * Exercises a particle system's emission, ageing and drawing. Each test starts from a quiet system
 * that emits nothing by itself, then switches on just the setting it is about, so particle counts
 * and positions can be worked out exactly. Time moves in two ways: Simulate advances one system by
 * a given number of seconds, while Step runs engine frames of a sixtieth of a second and so also
 * covers game time, stop actions and awake behaviour. The render list is built only where the
 * drawn position or triangle count matters.
 */
#include "RenderFixture.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"

#include <cmath>

using namespace zv;
using namespace zv::test;

namespace {

class Particles : public RenderFixture {
protected:
    // Stopped, long-lived, motionless particles unless a test says otherwise.
    ParticleSystem* MakeSystem(const std::string& name = "Sparks") {
        SceneObject* o = Make(name);
        o->SetPosition({0, 0, 5});
        auto* ps = o->AddComponent<ParticleSystem>();
        // Stopping with a clear straight after the component is added removes anything it may have
        // begun with its default settings. Tests that want emission call Play or Emit themselves.
        ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        // Ranges with equal ends leave nothing to chance. The life of 100 seconds outlasts the
        // time these tests simulate, so counts change only through emission unless a test shortens
        // it.
        ps->startLifetime = {100, 100};
        ps->startSpeed = {0, 0};
        ps->shape = ParticleSystem::ShapeType::Point;
        return ps;
    }
};

TEST_F(Particles, EmitsItsBurstsAndRateWithinTheCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1;
    ps->rateOverTime = 4;
    ps->bursts = {{0, 5}, {0.6f, 2}};
    ps->maxParticles = 100;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing before the first step";
    ps->Simulate(0.25f);
    // The burst at time 0 gives 5, and a quarter second at 4 per second gives 1.
    EXPECT_EQ(ps->ParticleCount(), 5 + 1);
    ps->Simulate(0.25f);
    ps->Simulate(0.25f);  // crosses the burst at 0.6
    EXPECT_EQ(ps->ParticleCount(), 5 + 3 + 2);
    ps->Simulate(0.25f);  // the cycle ends
    ps->Simulate(0.25f);  // a new cycle: the start burst again
    // The first cycle ends with 5 + 4 + 2 = 11. The fifth step adds the start burst and one more
    // from the rate, which makes 17.
    EXPECT_EQ(ps->ParticleCount(), 5 + 5 + 2 + 5);
    ps->Emit(3);
    EXPECT_EQ(ps->ParticleCount(), 20);
    // With 20 alive and room for 22, only 2 of the 10 asked for are made.
    ps->maxParticles = 22;
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 22) << "capped at maxParticles";
}

TEST_F(Particles, NonLoopingSystemStopsEmittingThenStopsPlayingWhenEmpty) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 10;
    ps->startLifetime = {1, 1};
    ps->Play();
    for (int i = 0; i < 4; ++i) ps->Simulate(0.25f);
    // One second has been simulated, but the cycle lasts half of it: 10 per second for 0.5 seconds
    // is 5. Emission through the whole second would have given 10.
    EXPECT_EQ(ps->ParticleCount(), 5) << "emission covers only the cycle";
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while its particles live";
    // By now the last particle, born within the first half second, is past its life of one second.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ParticlesExpireAfterTheirLifetimeInGameTime) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {0.5f, 1.0f};
    ps->Emit(20);
    // At 0.45 seconds even the shortest life of 0.5 isn't over. The 33 frames after it reach 1.0
    // second, the longest life possible.
    Step(27);  // 0.45 s
    EXPECT_EQ(ps->ParticleCount(), 20);
    Step(33);  // 1.0 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(1);
    engine.SetTimeScale(0);
    // Two seconds of frames would outlast the longest life of one second if time were running.
    Step(120);
    EXPECT_EQ(ps->ParticleCount(), 1) << "paused game time does not age particles";
}

TEST_F(Particles, StopEndsEmissionAndOptionallyClears) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 60;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Play();
    Step(10);
    const int before = ps->ParticleCount();
    EXPECT_GT(before, 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), before) << "stopping leaves the live particles";
    Step(5);
    EXPECT_LE(ps->ParticleCount(), before) << "and emits no more";
    // With the 5 frames before, this makes 35 since the stop, about 0.58 seconds, so even a
    // particle born just before it has outlived its 0.5.
    Step(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    Step(10);
    ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint32_t seed) {
        engine.GetRandom().Seed(seed);
        ParticleSystem* ps = MakeSystem("Run " + std::to_string(seed));
        ps->shape = ParticleSystem::ShapeType::Sphere;
        ps->startSpeed = {1, 3};
        ps->startSize = {0.1f, 0.5f};
        ps->startColor = {1, 0, 0, 1};
        ps->startColorMax = {0, 0, 1, 1};
        ps->rateOverTime = 50;
        ps->Play();
        Step(20);
        std::vector<float> out;
        for (const Particle& p : ps->Particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.lifetime});
        // The engine's generator is shared, so a system left running would emit during the next
        // run's steps and could use up random numbers meant for the new one.
        ps->Owner()->SetActive(false);
        return out;
    };
    // The three runs happen in order from left to right, each seeding the generator afresh before
    // it makes its system.
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Particles, ShapesPlaceAndAimNewParticles) {
    struct Case {
        ParticleSystem::ShapeType shape;
        const char* name;
    } cases[] = {{ParticleSystem::ShapeType::Point, "Point"},
                 {ParticleSystem::ShapeType::Sphere, "Sphere"},
                 {ParticleSystem::ShapeType::Cone, "Cone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = MakeSystem(c.name);
        ps->shape = c.shape;
        ps->shapeRadius = 2;
        ps->coneAngle = 30;
        ps->startSpeed = {1, 1};
        ps->Emit(200);
        for (const Particle& p : ps->Particles()) {
            // The start speed is exactly 1, so the shape may choose the direction but must not
            // change the length.
            EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f);
            if (c.shape == ParticleSystem::ShapeType::Point) {
                EXPECT_LT(glm::length(p.position), 1e-6f);
            }
            if (c.shape == ParticleSystem::ShapeType::Sphere) {
                EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
                EXPECT_GT(glm::dot(p.velocity, p.position), 0) << "outward from the centre";
            }
            if (c.shape == ParticleSystem::ShapeType::Cone) {
                // Positions are relative to the emitter, which stands at z 5, so the base of the
                // cone lies at z 0.
                EXPECT_NEAR(p.position.z, 0, 1e-6f);
                // A direction within 30 degrees of +z has a z part of at least cos(30), about
                // 0.866. The extra thousandth of a degree allows for rounding.
                EXPECT_GE(p.velocity.z, std::cos(30.001f * math::kDeg2Rad));
            }
        }
    }
}

TEST_F(Particles, LifetimeCurvesGravityAndSimulationSpace) {
    ParticleSystem* local = MakeSystem("Local");
    local->startLifetime = {2, 2};
    local->startSize = {2, 2};
    local->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    local->colorOverLifetime = Gradient({{0, Color::White()}, {1, Color::Black()}}, {});
    local->gravityModifier = 1;
    local->Emit(1);
    // One second is half of the two-second life, so the curve halves the size from 2 to 1 and
    // white has faded halfway to black. Gravity has acted for one second, giving a fall speed of
    // exactly kGravity.
    local->Simulate(1.0f);
    const Particle& p = local->Particles()[0];
    EXPECT_NEAR(p.size, 1, 1e-4f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-4f);

    ParticleSystem* world = MakeSystem("World");
    world->simulationSpace = ParticleSystem::SimulationSpace::World;
    world->Emit(1);
    local->Clear();
    local->gravityModifier = 0;
    local->Emit(1);
    // Both emitters move from x 0 to x 10 after their particles were born, so any difference in
    // where the particles are drawn comes from the simulation space.
    for (ParticleSystem* ps : {local, world}) ps->Owner()->SetPosition({10, 0, 5});
    RenderList list = BuildRenderList(*MakeCamera("Cam", {10, 0, -10}));
    auto drawn = [&](ParticleSystem* ps) {
        auto items = list.ItemsOf(ps);
        // The item's matrix takes the stored position into the world. A missing or doubled item
        // gives NAN, which compares false in Near3 and so fails the check.
        return items.size() == 1 ? Vec3(items[0]->world * Vec4((*items[0]->particles)[0].position, 1)) : Vec3(NAN);
    };
    EXPECT_THAT(drawn(local), Near3(Vec3(10, 0, 5))) << "a local particle moves with its emitter";
    EXPECT_THAT(drawn(world), Near3(Vec3(0, 0, 5))) << "a world particle stays where it was born";
    EXPECT_EQ(list.ItemsOf(world)[0]->triangles, 2);
}

TEST_F(Particles, PlayOnAwakeFromData) {
    ASSERT_TRUE(
        LoadSceneText(R"({"name": "L", "objects": [{"name": "Confetti", "components": [{"type": "ParticleSystem",
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "duration": -1, "shape": "Point"}]}]})"))
        << errors.front();
    // A negative duration is reported but doesn't refuse the scene, and the system still has to
    // play its burst.
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "ParticleSystem on Confetti: duration -1 must be positive"));
    auto* ps = engine.FindObject("Confetti")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    Step();
    EXPECT_GE(ps->ParticleCount(), 12);
}

// Chosen start values win over the system's own; the ones left unset are still drawn from its ranges.
TEST_F(Particles, EmitWithParametersUsesTheChosenStartValues) {
    ParticleSystem* ps = MakeSystem();
    ps->startSize = {3, 3};
    ps->maxParticles = 3;
    // Fields left unset, here the size, fall back to the system's own ranges.
    ParticleSystem::EmitParams params;
    params.position = Vec3(1, 2, 3);
    params.velocity = Vec3(0, 4, 0);
    params.startColor = Color{1, 0, 0, 1};
    params.startLifetime = 0.5f;
    ps->Emit(params, 5);
    ASSERT_EQ(ps->ParticleCount(), 3) << "held to maxParticles";
    const Particle& p = ps->Particles().front();
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    EXPECT_EQ(p.velocity, Vec3(0, 4, 0));
    EXPECT_EQ(p.startColor, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(p.lifetime, 0.5f);
    EXPECT_FLOAT_EQ(p.startSize, 3) << "unset: from the system's range";
    ps->Simulate(0.25f);
    // The chosen velocity of 4 moves the particle up by 4 * 0.25 = 1, from y 2 to 3.
    EXPECT_NEAR(ps->Particles().front().position.y, 3, 1e-4f);
}

// A one-shot effect copy cleans up after itself once its last particle is gone; a looping one never stops
// by itself, so its stop action never runs.
TEST_F(Particles, StopActionRunsWhenAOneShotSystemEndsByItself) {
    struct Case {
        ParticleSystem::StopAction action;
        bool looping;
        bool activeAfter;
        bool existsAfter;
    };
    for (Case c : {Case{ParticleSystem::StopAction::None, false, true, true},
                   Case{ParticleSystem::StopAction::Disable, false, false, true},
                   Case{ParticleSystem::StopAction::Destroy, false, false, false},
                   Case{ParticleSystem::StopAction::Destroy, true, true, true}}) {
        ParticleSystem* ps = MakeSystem("Puff");
        ps->duration = 0.2f;
        ps->looping = c.looping;
        ps->startLifetime = {0.3f, 0.3f};
        ps->bursts = {{0, 4}};
        ps->stopAction = c.action;
        // The reference reads as null once the object is destroyed, so it can be asked after the
        // steps, when a plain pointer might dangle.
        Ref<SceneObject> owner(ps->Owner());
        ps->Play();
        // Emission ends at 0.2 seconds and the last particle dies by 0.5, so one second of frames
        // is well past the end. The looping system makes a new burst every 0.2 seconds, before the
        // 0.3 second lives run out, and is never empty.
        Step(60);
        EXPECT_EQ(owner.Get() != nullptr, c.existsAfter) << static_cast<int>(c.action) << " looping " << c.looping;
        if (owner) {
            EXPECT_EQ(owner->ActiveSelf(), c.activeAfter) << static_cast<int>(c.action);
            // Survivors are removed here and given a frame to go, so that the next case starts
            // without an older Puff in the scene.
            Component::Destroy(owner.Get());
        }
        Step();
    }
}

}  // namespace
