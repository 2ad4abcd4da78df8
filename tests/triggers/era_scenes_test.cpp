/*
 * Plays four small scenes from data files one after another in the same living level, each through
 * a lambda that fires the scene's triggers and checks poses, sounds and taps. LoadFile builds and
 * wakes a scene, Fire sends an interaction record with no delay, and Get reads components from the
 * scene loaded last. The level, player and audio manager are shared by all the cases, so sounds
 * and taps are forgotten before each one.
 */
#include "LivingLevelFixture.h"

#include "characters/Character.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "triggers/LassoRope.h"
#include "triggers/MovingCar.h"
#include "triggers/TriggerPirateRescue.h"
#include "triggers/TriggerPlankDisembark.h"
#include "triggers/TriggerPlayerPlank.h"
#include "triggers/TriggerRam.h"

#include <functional>

using namespace zv;
using namespace zv::test;
using Effect = HapticsService::Effect;

// The kinds that belong to other eras (the pirate planks and rescue boat, the cowboy's lasso, the battering
// ram), each in a small scene of its own under tests/triggers/data, fired the way a level fires them.
class EraScenes : public LivingLevelFixture {
protected:
    bool LoadFile(const std::string& file) {
        errors.clear();
        loaded = engine.Scenes().CreateScene(file);
        std::string path = ZV_SOURCE_DIR;
        path.append("/tests/triggers/data/").append(file);
        if (!SceneLoader::BuildSceneFromFile(*loaded, path, errors)) return false;
        // The roots are copied first because waking runs component code, which could change the
        // scene's root list while it is being walked.
        std::vector<SceneObject*> roots;
        for (const auto& r : loaded->Roots()) roots.push_back(r.get());
        for (SceneObject* r : roots) engine.Wake(r);
        return true;
    }
    template <typename T>
    T* Get(const std::string& path) {
        SceneObject* o = loaded->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Fire(const std::string& path, bool reset = false) {
        SceneObject* o = loaded->Find(path);
        // A failed ASSERT returns from Fire only; the test that called it carries on.
        ASSERT_NE(o, nullptr) << path;
        GameControl::Interact(InteractPlayer(o->GetComponent<Triggerable>(), 0, reset));
    }
    static float Gap(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
};

// One scene file and the steps that play it; the file name also labels failures through
// SCOPED_TRACE.
struct EraCase {
    const char* file;
    std::function<void()> play;
};

TEST_F(EraScenes, EachEraSceneLoadsAndPlaysItsKind) {
    const EraCase cases[] = {
        {"pirate_plank.json",
         [this] {
             // One frame lets the scene's components start before anything is fired at them.
             Step();
             SceneObject* plank = loaded->Find("Pirate Ship/Boarding Plank");
             auto* ship = Get<MovingCar>("Pirate Ship");
             Fire("Pirate Ship/Boarding Plank");
             // 30 frames are half a second, by which time the plank must have reached its outer
             // position.
             Step(30);
             EXPECT_LT(Gap(plank->LocalPosition(), {0, 1, -6}), 1e-4f) << "the plank is out";
             Step(30);
             // The expected tilt is worked out from the ship's own bob value, between 8 degrees
             // one way and 8 the other, so the check holds at whatever point of the swing the
             // frame lands. A value of 0.5 would mean level.
             const Quat rocked = math::Slerp(math::Euler(8, 0, 0), math::Euler(-8, 0, 0), ship->bobEvaluation());
             // The absolute value is needed because a quaternion and its negative are the same
             // rotation.
             EXPECT_GT(std::fabs(glm::dot(plank->LocalRotation(), rocked)), 0.9999f) << "and rocks with the ship";

             SceneObject* rig = player->Owner();
             Fire("Walk the Plank");
             Step(75);
             EXPECT_LT(Gap(rig->Position(), {0, -6, 6}), 1e-4f) << "the player is in the sea";
             EXPECT_TRUE(Played(audio->waterImpactSFX));
             // The count covers the whole case, boarding plank and walk together, as taps were
             // last forgotten before the scene was loaded.
             EXPECT_EQ(Haptics(Effect::HeavyTap), 2);
         }},
        {"rescue_boat.json",
         [this] {
             Step();
             auto* rescue = Get<TriggerPirateRescue>("Rescue");
             Fire("Rescue");
             // Waits for the sequence to end by itself, with 300 frames (5 seconds) as the limit,
             // so the check does not depend on its exact length.
             ASSERT_TRUE(StepUntil([&] { return !rescue->Running(); }, 300));
             EXPECT_LT(Gap(loaded->Find("Rowing Boat")->Position(), {-3, 0, 10}), 1e-4f) << "alongside";
             EXPECT_LT(Gap(loaded->Find("Gang Plank")->Position(), {-1.5f, 0.6f, 6.5f}), 1e-4f) << "plank down";
             EXPECT_EQ(Haptics(Effect::HeavyTap), 1);
         }},
        {"lasso.json",
         [this] {
             Step(10);
             auto* lasso = Get<LassoRope>("Cowboy/Rope");
             EXPECT_EQ(lasso->CurrentStage(), LassoRope::Stage::Idle);
             EXPECT_EQ(Get<LineRenderer>("Cowboy/Rope")->PositionCount(), 2) << "the rope is laid";
             Fire("Cowboy/Rope");
             // The throw passes through several stages; only the last wanted one is awaited, for
             // at most 10 seconds.
             ASSERT_TRUE(StepUntil([&] { return lasso->CurrentStage() == LassoRope::Stage::Holding; }, 600));
             SceneObject* outlaw = loaded->Find("Outlaw");
             EXPECT_NE(outlaw->Find("Lasso Loop"), nullptr);
             EXPECT_LT(Gap(outlaw->Position(), loaded->Find("Cowboy/Hand")->Position()), 7.0f) << "dragged over";
             EXPECT_EQ(Haptics(Effect::MediumTap), 1);
         }},
        {"battering_ram.json",
         [this] {
             Step();
             SceneObject* ram = loaded->Find("Ram");
             Fire("Ram");
             // Stops in the frame where the crash is first heard, so the position below is the
             // ram's place at the moment of impact.
             ASSERT_TRUE(StepUntil([&] { return Played(audio->carCrashSFX); }, 120));
             EXPECT_LT(Gap(ram->Position(), {0, 1, 6.5f}), 1e-4f) << "at the door";
             EXPECT_TRUE(camControl->cameraShaking);
             // The second argument makes this a reset, which has to hand the ram back to physics.
             Fire("Ram", true);
             Step();
             EXPECT_FALSE(Get<Rigidbody>("Ram")->IsKinematic()) << "let go, it drops";
         }},
    };
    for (const EraCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The clips and the haptics list outlive each scene; without these two calls a crash or
        // tap from an earlier case would satisfy or spoil a later check.
        ForgetSounds();
        ForgetHaptics();
        ASSERT_TRUE(LoadFile(c.file)) << ::testing::PrintToString(errors);
        c.play();
    }
}
