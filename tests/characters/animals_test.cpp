/*
 * Steps small scenes frame by frame to check the creatures that decorate levels: animals and
 * dinosaurs that switch animator bools, a bird and an egg that follow waypoints, a kraken, a sign
 * that turns to the camera, and a creature that lays eggs. Components are added and configured in
 * code, and the tests then read transforms, animator parameters and the log. Steps count as a
 * sixtieth of a second, which is where the frame numbers come from. The last test builds the same
 * creatures from level text instead.
 */
#include "support/EngineFixture.h"

#include "characters/AnimalSetAnim.h"
#include "characters/Bird.h"
#include "characters/DinoAnim.h"
#include "characters/EggMove.h"
#include "characters/FaceCamera.h"
#include "characters/Kraken.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelControl.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/ParticleSystem.h"
#include "player/CameraControl.h"
#include "session/Constants.h"
#include "triggers/LayEgg.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>

using namespace zv;
using namespace zv::test;

// Supplies animator controllers with the parameters the creatures write. A test that needs a level
// asks for one through CurrentLevel; the others run without.
class Animals : public EngineFixture {
protected:
    // The order matters: index plus one is the animation number that On() reports, so isWalking is
    // 1 and isDead is 5.
    static constexpr const char* kBools[5] = {"isWalking", "isEating", "isAttacking", "isRunning", "isDead"};

    // Declares the five bools along with the float and the integer, so one controller serves the
    // animals, the dinosaur and the bird alike.
    static Animator* Controller(SceneObject* o) {
        auto* a = o->AddComponent<Animator>();
        for (const char* name : kBools) a->AddParameter(name, Animator::Parameter::Type::Bool);
        a->AddParameter("Offset", Animator::Parameter::Type::Float);
        a->AddParameter("AnimInt", Animator::Parameter::Type::Int);
        return a;
    }
    // Which of the five bools are on, as animation numbers 1 to 5.
    static std::vector<int> On(Animator* a) {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (a->GetBool(kBools[i])) on.push_back(i + 1);
        return on;
    }
    // Normalising a zero-length direction yields NaN, which spreads into a rotation built from it.
    // A check that all four parts are finite exposes that.
    static bool Finite(const Quat& q) {
        return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    }
    // A game controller with a current level, for what reads the section or the camera.
    LevelControl* CurrentLevel() {
        game = Make("Game")->AddComponent<GameControl>();
        auto* level = Make("Level")->AddComponent<LevelControl>();
        // The level is there to be found through the session; disabled, its component does not run
        // its own updates during the test.
        level->SetEnabled(false);
        GameSession::Current().level = level;
        return level;
    }
    // Stays null until CurrentLevel() has been called.
    GameControl* game = nullptr;
};

TEST_F(Animals, EachAnimationTurnsOnItsOwnBoolAndIdleClearsThemAll) {
    SceneObject* goat = Make("Goat");
    Animator* anim = Controller(goat);
    auto* animal = goat->AddComponent<AnimalSetAnim>();
    animal->startAnim = AnimalSetAnim::AnimalAnims::Run;
    animal->offset = 0.3f;
    Step();
    EXPECT_THAT(On(anim), ::testing::ElementsAre(4));
    EXPECT_FLOAT_EQ(anim->GetFloat(Constants::offset), 0.3f);
    // Goes through the animations in one run without resetting in between, so each step also
    // proves that the previous bool was switched off. Idle, number 0, comes last, when there is a
    // bool left to clear.
    for (int n : {1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(n);
        animal->SetAnim(static_cast<AnimalSetAnim::AnimalAnims>(n));
        EXPECT_EQ(On(anim), n == 0 ? std::vector<int>{} : std::vector<int>{n});
    }

    // A dinosaur's controller may sit elsewhere; it speaks the same five bools.
    SceneObject* model = Make("Rex Model");
    Animator* rexAnim = Controller(model);
    auto* rex = Make("Rex")->AddComponent<DinoAnim>();
    // The controller is on another object, so it is handed over explicitly.
    rex->animator = rexAnim;
    rex->startAnim = DinoAnim::Anim::Attacking;
    Step();
    EXPECT_THAT(On(rexAnim), ::testing::ElementsAre(3));
    rex->SetAnim(DinoAnim::Anim::Idle);
    EXPECT_TRUE(On(rexAnim).empty());
}

// Without a controller: an error naming the object; the animal's component removes itself (and writes no
// offset to the controller it lacks), the dinosaur keeps its pose.
TEST_F(Animals, MissingControllerIsNamedInAnError) {
    SceneObject* goat = Make("Stone Goat");
    auto* animal = goat->AddComponent<AnimalSetAnim>();
    animal->offset = 0.5f;
    SceneObject* rex = Make("Stone Rex");
    rex->AddComponent<DinoAnim>();
    Step(2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Stone Goat"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Stone Rex"));
    EXPECT_EQ(goat->GetComponent<AnimalSetAnim>(), nullptr);
    EXPECT_NE(rex->GetComponent<DinoAnim>(), nullptr);
}

TEST_F(Animals, BirdFliesItsLoopFacingWhereItFlies) {
    SceneObject* bird = Make("Gull");
    Animator* anim = Controller(bird);
    auto* gull = bird->AddComponent<Bird>();
    gull->animOveride = 3;
    gull->moveSpeed = 6;
    // Fast enough for a turn to be finished within the three frames stepped after each arrival, so
    // the checks see the final heading and not a turn under way.
    gull->rotationSpeed = 36000;
    SceneObject* first = Make("First");
    first->SetPosition({0, 2, 2});
    SceneObject* second = Make("Second");
    second->SetPosition({2, 2, 2});
    // The empty entry in the middle must be passed over: the bird is expected to head straight
    // from the first point to the second.
    gull->waypoints = {first, nullptr, second};
    Step();
    EXPECT_EQ(anim->GetInteger(Constants::animInt), 3);
    // The way is about 2.83 units at 6 a second, some 29 frames, so 60 leave room without hiding a
    // bird that has stopped. The next leg of 2 units takes about 20.
    ASSERT_TRUE(StepUntil([&] { return math::Arrived(bird->Position(), first->Position()); }, 60));
    Step(3);
    EXPECT_NEAR(glm::dot(bird->Forward(), Vec3(1, 0, 0)), 1, 1e-3) << "turned to the next point";
    ASSERT_TRUE(StepUntil([&] { return math::Arrived(bird->Position(), second->Position()); }, 60));
    Step(3);
    EXPECT_NEAR(glm::dot(bird->Forward(), Vec3(-1, 0, 0)), 1, 1e-3) << "and back to the first";
    EXPECT_TRUE(StepUntil([&] { return math::Arrived(bird->Position(), first->Position()); }, 60));
}

// One point: the bird reaches it and stays, still facing the way it came (no look along a zero direction).
TEST_F(Animals, BirdWithOnePointStaysOnIt) {
    SceneObject* bird = Make("Crow");
    Controller(bird);
    auto* crow = bird->AddComponent<Bird>();
    crow->moveSpeed = 6;
    crow->rotationSpeed = 36000;
    SceneObject* perch = Make("Perch");
    perch->SetPosition({0, 0, 1});
    crow->waypoints = {perch};
    ASSERT_TRUE(StepUntil([&] { return math::Arrived(bird->Position(), perch->Position()); }, 60));
    // Half a second on the point, long enough for a target equal to its own position to spoil the
    // rotation if it were looked at.
    Step(30);
    EXPECT_TRUE(math::Arrived(bird->Position(), perch->Position()));
    EXPECT_TRUE(Finite(bird->Rotation()));
    EXPECT_NEAR(glm::dot(bird->Forward(), Vec3(0, 0, 1)), 1, 1e-3);

    // Has a point to fly to but no Animator, and must stay exactly at the origin.
    SceneObject* still = Make("Still");
    auto* without = still->AddComponent<Bird>();
    without->waypoints = {perch};
    Step(10);
    EXPECT_EQ(still->Position(), Vec3(0.0f)) << "no controller, no flight";
}

// An egg starting on a point (no distance to cover) takes its rotation at once; it then rolls on, turning as
// it nears each point, and removes itself after the last.
TEST_F(Animals, EggRollsItsRouteTurningOnTheWayAndRemovesItself) {
    SceneObject* egg = Make("Egg");
    auto* move = egg->AddComponent<EggMove>();
    SceneObject* skipped = Make("Skipped");
    skipped->SetPosition({9, 9, 9});
    SceneObject* here = Make("Here");
    here->SetRotation(math::Euler(0, 90, 0));
    SceneObject* ahead = Make("Ahead");
    ahead->SetPosition({0, 0, 5});
    ahead->SetRotation(math::Euler(0, 180, 0));
    move->waypoints = {skipped, here, ahead};
    // Starting at index 1 leaves out the point at (9, 9, 9). The route begins at the origin, where
    // the egg already is, so its first leg has length zero.
    move->startWaypoint = 1;
    // The egg removes itself, which leaves the raw pointer dangling; the Ref turns false instead
    // and is tested before the pointer is used.
    const Ref<SceneObject> alive(egg);
    // 14 frames are about 0.23 s and the egg has not moved; two more reach about 0.27 s and it
    // has, so the delay ends in between.
    Step(14);
    EXPECT_TRUE(math::SameRotation(egg->Rotation(), math::Identity())) << "waits its start delay";
    Step(2);
    EXPECT_TRUE(Finite(egg->Rotation()));
    EXPECT_GT(egg->Position().z, 0);
    EXPECT_LT(math::Angle(egg->Rotation(), here->Rotation()), 2) << "took the first point's rotation at once";
    ASSERT_TRUE(StepUntil([&] { return !alive || egg->Position().z >= 2.5f; }, 60));
    ASSERT_TRUE(alive);
    // Half of the 5 units are covered at z = 2.5, and smoothstep(0.5) = 3 * 0.25 - 2 * 0.125 =
    // 0.5. Half of the turn from 90 to 180 degrees is 45; the tolerance covers the frame that
    // oversteps the midpoint.
    const float halfway = math::Angle(egg->Rotation(), here->Rotation());
    EXPECT_NEAR(halfway, 45, 5) << "smoothstep of half the distance";
    EXPECT_TRUE(StepUntil([&] { return !alive; }, 60));
}

// Tentacles grow to their own scales and shrink from them, never jumping to scale 1; the portal spins and
// removes itself after its lifetime.
TEST_F(Animals, KrakenGrowsLashesShrinksAndGoes) {
    SceneObject* portal = Make("Portal");
    auto* kraken = portal->AddComponent<Kraken>();
    SceneObject* big = Make("Big", portal);
    SceneObject* small = Make("Small", portal);
    SceneObject* spare = Make("Spare", portal);
    kraken->krakenTentacles = {big, small, spare};
    // Fewer scales than tentacles: the third has no entry and is expected to grow to 1. The spin
    // list is shorter still, with one entry for three tentacles.
    kraken->krakenScales = {Vec3(2.0f), Vec3(0.5f)};
    kraken->krakenEulers = {Vec3(0, 0, 60)};
    kraken->scaleInTime = 0.25f;
    kraken->attackTime = 0.5f;
    kraken->scaleOutTime = 0.5f;
    const Ref<SceneObject> alive(portal);
    Step();
    float smallMax = 0, bigMax = 0, spareMax = 0;
    float last = 0;
    bool shrinking = false, monotone = true;
    int frames = 1;
    // The Ref is checked before the tentacles are read, as they go away with the portal. The cap
    // of 200 frames ends the loop if the portal never removes itself.
    while (alive && frames < 200) {
        smallMax = std::max(smallMax, small->LocalScale().x);
        bigMax = std::max(bigMax, big->LocalScale().x);
        spareMax = std::max(spareMax, spare->LocalScale().x);
        const float s = small->LocalScale().x;
        // Once the small tentacle has shrunk in some frame, a later rise marks the run as faulty.
        // A jump to scale 1 at the start of shrinking would also show in smallMax, which must stay
        // at 0.5.
        if (shrinking && s > last + 1e-6f) monotone = false;
        if (s < last) shrinking = true;
        last = s;
        Step();
        ++frames;
    }
    EXPECT_FALSE(alive);
    // The three phases add up to 1.25 s, or 75 frames, with 4 frames of tolerance for where each
    // phase begins and ends.
    EXPECT_NEAR(frames, (0.25f + 0.5f + 0.5f) * 60, 4);
    EXPECT_FLOAT_EQ(bigMax, 2);
    EXPECT_FLOAT_EQ(smallMax, 0.5f) << "no pop to scale 1 as it shrinks";
    EXPECT_FLOAT_EQ(spareMax, 1);
    EXPECT_TRUE(monotone);
}

TEST_F(Animals, KrakenSpinsItselfAndEachTentacle) {
    SceneObject* portal = Make("Portal");
    auto* kraken = portal->AddComponent<Kraken>();
    SceneObject* tentacle = Make("Tentacle", portal);
    // The second entry is empty although it has a spin of its own, so the loop over tentacles has
    // to step over it.
    kraken->krakenTentacles = {tentacle, nullptr};
    kraken->krakenEulers = {Vec3(0, 60, 0), Vec3(0, 60, 0)};
    kraken->portalSpinSpeed = {0, 0, 90};
    // Half a second: 90 degrees a second turns the portal by 45 and 60 turns the tentacle by 30.
    // The tentacle is read in local space, so the portal's own spin does not mix in.
    Step(30);
    EXPECT_NEAR(math::EulerAngles(portal->LocalRotation()).z, 45, 1);
    EXPECT_NEAR(math::EulerAngles(tentacle->LocalRotation()).y, 30, 1);
}

TEST_F(Animals, FaceCameraTurnsFlatTowardsTheActiveCamera) {
    SceneObject* sign = Make("Sign");
    sign->AddComponent<FaceCamera>();
    Step();
    EXPECT_TRUE(math::SameRotation(sign->Rotation(), math::Identity())) << "no camera, no turn";
    CurrentLevel();
    SceneObject* eye = Make("Camera");
    // The camera is 10 units along x and 5 up. The height must be ignored, which leaves (1, 0, 0)
    // as the direction to face.
    eye->SetPosition({10, 5, 0});
    game->defaultCamera = eye->AddComponent<CameraControl>();
    Step();
    EXPECT_NEAR(glm::dot(sign->Forward(), Vec3(1, 0, 0)), 1, 1e-4) << "level, facing the camera";
    // Directly overhead nothing remains once the height is dropped, so there is no direction to
    // turn to and the last one has to stand.
    eye->SetPosition({0, 9, 0});
    Step();
    EXPECT_TRUE(Finite(sign->Rotation()));
    EXPECT_NEAR(glm::dot(sign->Forward(), Vec3(1, 0, 0)), 1, 1e-4) << "straight above: keeps its facing";
}

// A creature at height 5 with its egg layer as a child and a splash effect of its own. Tests
// trigger it and count the eggs that appear in the scene.
class LayingEggs : public Animals {
protected:
    void SetUp() override {
        level = CurrentLevel();
        std::string error;
        // The name matters, because Eggs() finds the laid copies by it.
        egg = SceneLoader::TemplateFromText("Egg", R"({"name": "Egg"})", "egg.json", error);
        ASSERT_TRUE(egg) << error;
        SceneObject* hen = Make("Hen");
        hen->SetPosition({0, 5, 0});
        layer = hen->AddComponent<LayEgg>();
        layer->eggCopy = egg;
        layer->eggLayerGO = Make("Egg Layer", hen);
        splash = Make("Splash")->AddComponent<ParticleSystem>();
        splash->looping = false;
        // Stopped and emptied beforehand, so that IsPlaying() later being true can come from
        // nothing but the laying.
        splash->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
        layer->parts = {splash};
    }
    // Searches the scene's roots alone, so laid eggs have to be free of the creature. Those
    // already being destroyed are left out, even if they are still listed.
    std::vector<SceneObject*> Eggs() {
        std::vector<SceneObject*> out;
        for (const auto& root : engine.Scenes().ActiveScene()->Roots())
            if (root->Name() == "Egg" && !root->IsDestroying()) out.push_back(root.get());
        return out;
    }
    LevelControl* level = nullptr;
    std::shared_ptr<TemplateAsset> egg;
    LayEgg* layer = nullptr;
    ParticleSystem* splash = nullptr;
};

// One egg a cycle (squash, lay, spring back, rest), let go after the lay delay below the creature, with a
// splash in its own section only; a second trigger while laying starts nothing, the reset stops the cycle.
TEST_F(LayingEggs, LaysOneEggACycleUntilReset) {
    // Frames from the trigger: none at 53, one egg by 56, let go by 72, resting wide at 218, and a
    // second egg by 288. Had the second trigger started a cycle of its own, two eggs would be
    // there at 56.
    layer->Trigger();
    layer->Trigger();
    Step(53);
    EXPECT_TRUE(Eggs().empty()) << "still squashing";
    Step(3);
    ASSERT_EQ(Eggs().size(), 1u);
    SceneObject* first = Eggs()[0];
    EXPECT_FALSE(first->ActiveSelf()) << "held until the lay delay";
    EXPECT_FALSE(splash->IsPlaying());
    // The egg appears 4.812 below the creature's height of 5, that is at about 0.188.
    EXPECT_NEAR(first->Position().y, 5 - 4.812f, 1e-4);
    EXPECT_NEAR(layer->eggLayerGO->LocalPosition().y, -4.16f, 1e-3);
    Step(16);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(splash->IsPlaying());
    Step(36 + 110);
    EXPECT_NEAR(layer->Owner()->LocalScale().x, 1.5f, 0.01f) << "resting wide";
    Step(70);
    EXPECT_EQ(Eggs().size(), 2u);

    layer->ResetTrigger();
    // Longer than the time between the first two eggs, so a cycle that survived the reset would
    // have laid a third.
    Step(400);
    EXPECT_EQ(Eggs().size(), 2u);
    EXPECT_FALSE(layer->laying);
}

TEST_F(LayingEggs, InAnotherSectionItLaysSilently) {
    // The game is in section 0 here, so the creature's section differs from it. The egg must still
    // be laid and let go; the splash alone is held back.
    layer->mySection = 1;
    layer->Trigger();
    Step(90);
    ASSERT_EQ(Eggs().size(), 1u);
    EXPECT_TRUE(Eggs()[0]->ActiveSelf());
    EXPECT_FALSE(splash->IsPlaying());
}

// A reset and a new trigger in the same frame leave one cycle, not two.
TEST_F(LayingEggs, ResetAndTriggerInOneFrameKeepsOneCycle) {
    layer->Trigger();
    Step(10);
    layer->ResetTrigger();
    layer->Trigger();
    // 70 frames after the first trigger and 60 after the second. An egg takes between 53 and 56
    // frames, so both cycles would have laid by now if the first had survived.
    Step(60);
    EXPECT_EQ(Eggs().size(), 1u);
}

// The level designer's view: every creature and the egg layer load with their own fields.
TEST_F(Animals, CreaturesLoadFromLevelData) {
    // The level text names its components as strings, so the types have to be registered before
    // the scene is built.
    RegisterGameTypes();
    Scene* loaded = engine.Scenes().CreateScene("Level");
    std::vector<std::string> errors;
    // Objects are referred to by name, and "Point" serves as waypoint, tentacle and egg layer at
    // once. Animations are given by name as well. If building fails, the collected errors are
    // printed with the assertion.
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": [
        {"name": "Point", "position": [0, 0, 3]},
        {"name": "Splash", "components": [{"type": "ParticleSystem"}]},
        {"name": "Creatures", "components": [
            {"type": "AnimalSetAnim", "startAnim": "Eat", "offset": 0.25},
            {"type": "DinoAnim", "startAnim": "Running"},
            {"type": "Bird", "animOveride": 2, "waypoints": ["Point"], "moveSpeed": 3},
            {"type": "EggMove", "waypoints": ["Point"], "startWaypoint": 0},
            {"type": "Kraken", "krakenTentacles": ["Point"], "krakenScales": [[1, 2, 1]], "portalSpinSpeed": [0, 0, 90]},
            {"type": "FaceCamera"},
            {"type": "LayEgg", "parts": ["Splash"], "mySection": 2, "eggLayerGO": "Point",
             "scaleCurveLay": [[0, 0], [0.5, 1], [1, 1]]}
        ]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    SceneObject* creatures = loaded->Find("Creatures");
    EXPECT_EQ(creatures->GetComponent<AnimalSetAnim>()->startAnim, AnimalSetAnim::AnimalAnims::Eat);
    EXPECT_EQ(creatures->GetComponent<DinoAnim>()->startAnim, DinoAnim::Anim::Running);
    EXPECT_EQ(creatures->GetComponent<Kraken>()->krakenScales.at(0), Vec3(1, 2, 1));
    // The list held the name of an object, so a size of 1 shows that an entry was made for
    // "Splash".
    EXPECT_EQ(creatures->GetComponent<LayEgg>()->parts.size(), 1u);
}
