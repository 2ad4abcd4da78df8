#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/ParticleSystem.h"
#include "tools/GunWildWest.h"
#include "tools/WildWestScanner.h"
#include "triggers/LassoRope.h"

#include <cmath>
#include <functional>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

// The shipped wild-west scanner and revolver, held on the rig as a level holds its tools.
class WildWestTools : public ToolsFixture {
protected:
    WildWestTools() {
        std::vector<std::string> errors;
        loaded = Content::Load(kShippedContent, errors);
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
    }
    void TearDown() override {
        ToolsFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }
    template <typename T>
    T* Hold(const char* templateName) {
        SceneObject* made = SceneLoader::Instantiate(templateName, rigObject);
        if (!made) return nullptr;
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        return made->GetComponentInChildren<T>(true);
    }
    // The turn from one local rotation to another about the object's own z axis, in degrees within -180..180:
    // the cogs and the cylinder turn about it alone.
    static float SpinAboutZ(const Quat& from, const Quat& to) {
        const Quat r = glm::inverse(from) * to;
        return std::remainder(2 * std::atan2(r.z, r.w) * math::kRad2Deg, 360.0f);
    }
    // The axle of a wheel-shaped part: the axis of the first mesh under it, in the space of the tool holding it.
    static Vec3 Axle(const SceneObject* part, const SceneObject* tool) {
        const MeshRenderer* mesh = part->GetComponentInChildren<MeshRenderer>(true);
        return mesh ? tool->InverseTransformDirection(mesh->Owner()->Up()) : Vec3(0);
    }
    // How far the hammer stands from its cocked pose, in degrees.
    static float HammerFall(const GunWildWest& gun) {
        return math::Angle(gun.hammerGO->LocalRotation(), math::Euler(gun.hammerBackEuler));
    }
    static float Yaw(const SceneObject* o) {
        const Vec3 f = o->Forward();
        return std::atan2(f.x, f.z) * math::kRad2Deg;
    }
    int Copies(const std::string& templateName) {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (o.SourceTemplate() == templateName) ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return n;
    }

    bool loaded = false;
};

// The right cog's turn each frame is the big-cog curve at the scanner's timer: steady, it follows the frames'
// own times; stuttering, the timer wanders (it may stop or run back), so the turns leave the steady course.
// The shipped skin's curves must make that visible, and the left cog mirrors the right one throughout.
TEST_F(WildWestTools, TheCogsStutterWhileTheLevelIsClearAndTurnSteadilyWhileJammed) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        bool jammed;
        bool steady;
    };
    for (const Case& c : {Case{"clear", false, false}, Case{"jammed", true, true}}) {
        SCOPED_TRACE(c.name);
        auto* scanner = Hold<WildWestScanner>("Scanner_WildWest");
        ASSERT_TRUE(scanner);
        ASSERT_TRUE(scanner->rightCog && scanner->leftCog && scanner->middleCog);
        level->levelScanner = scanner;
        Jammer* jammer = nullptr;
        if (c.jammed) {
            jammer = Make("Jammer")->AddComponent<Jammer>();
            Step(3);
        }
        GameControl::SetMode(GameMode::Scanning);
        PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
        Step();
        const float dt = Time::DeltaTime();
        int offCourse = 0, turning = 0;
        const Vec3 axle = Axle(scanner->rightCog.Get(), scanner->Owner());
        for (int frame = 0; frame < 240; ++frame) {
            const float timerBefore = scanner->timer;
            const Quat rightBefore = scanner->rightCog->LocalRotation();
            const Quat leftBefore = scanner->leftCog->LocalRotation();
            const Quat middleBefore = scanner->middleCog->LocalRotation();
            Step();
            const float right = SpinAboutZ(rightBefore, scanner->rightCog->LocalRotation());
            const float left = SpinAboutZ(leftBefore, scanner->leftCog->LocalRotation());
            EXPECT_NEAR(right, -left, 1e-3f) << "frame " << frame;
            const float steadyTurn = scanner->bigCogMaxEuler.z *
                                     scanner->bigCogCurve.Evaluate(std::fmod(timerBefore + dt, scanner->bigCogTime)) *
                                     dt;
            if (std::fabs(right - steadyTurn) > 1e-3f) ++offCourse;
            if (std::fabs(right) > 1e-4f ||
                std::fabs(SpinAboutZ(middleBefore, scanner->middleCog->LocalRotation())) > 1e-3f)
                ++turning;
        }
        EXPECT_LT(glm::length(Axle(scanner->rightCog.Get(), scanner->Owner()) - axle), 1e-4f)
            << "a cog turns on its axle";
        EXPECT_GT(turning, 100) << "the cogs turn while the screen is on";
        if (c.steady) {
            EXPECT_EQ(offCourse, 0);
            EXPECT_NEAR(scanner->timer, 241 * dt, 1e-3f);
        } else {
            EXPECT_GT(offCourse, 60) << "the shipped curves do not let the stutter show";
        }
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(scanner->Owner());
        Step(2);
    }
}

// Each shot of the revolver (five at a character, four at an object, one at a miss) puffs the barrel smoke,
// snaps the hammer forward and turns the cylinder on by one chamber; the bullet's impact stays 3 seconds.
TEST_F(WildWestTools, EachShotTurnsTheCylinderOnAChamberAndAnImpactMarksWhatWasHit) {
    ASSERT_TRUE(loaded);
    enum class Target { Character, Object, Miss };
    struct Case {
        const char* name;
        Target target;
        int shots;
        int impacts;
    };
    const Case cases[] = {
        {"an alien", Target::Character, 5, 1},
        {"a barrel", Target::Object, 4, 1},
        {"a miss", Target::Miss, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gun = Hold<GunWildWest>("Gun_WildWest");
        ASSERT_TRUE(gun && gun->cylinderGO && gun->hammerGO && gun->barrelParticle);
        level->levelGun = gun;
        gun->Wield(true);
        GameControl::SetMode(GameMode::Shooting);
        Step(3);
        const Quat cylinderStart = gun->cylinderGO->LocalRotation();
        const Vec3 axle = Axle(gun->cylinderGO.Get(), gun->Owner());
        Ref<SceneObject> target;
        if (c.target == Target::Character) {
            Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
            target = alien->Owner();
            Step(2);
            level->GunHit(HitOf(alien), alien->Owner()->Position());
        } else if (c.target == Target::Object) {
            SceneObject* barrel = MakeBox("Barrel", {1, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
            barrel->AddComponent<ShootableObject>()->hp = 1;
            target = barrel;
            Step(2);
            level->GunHit(barrel, Vec3(0));
        } else {
            gun->StartShooting(Vec3(-2, 1, 10));
        }
        float fall = 0;
        bool smoke = false;
        for (int frame = 0; frame < static_cast<int>(1.5f / Time::FixedDeltaTime()); ++frame) {
            Step();
            fall = std::max(fall, HammerFall(*gun));
            smoke = smoke || gun->barrelParticle->IsPlaying();
        }
        EXPECT_TRUE(smoke);
        EXPECT_GT(fall, 28.0f) << "the hammer falls with the shot";
        EXPECT_EQ(gun->shotsFired, c.shots);
        EXPECT_LT(HammerFall(*gun), 0.01f) << "cocked again";
        EXPECT_NEAR(std::fabs(SpinAboutZ(cylinderStart, gun->cylinderGO->LocalRotation())),
                    std::fabs(std::remainder(c.shots * gun->cylinderRotation.z, 360.0f)), 0.05f);
        EXPECT_LT(glm::length(Axle(gun->cylinderGO.Get(), gun->Owner()) - axle), 1e-4f)
            << "the cylinder turns on its axle";
        EXPECT_FALSE(gun->reload) << "the cylinder has come to rest";
        EXPECT_EQ(Copies("Tool_BulletImpact"), c.impacts) << "the impact is still there";
        Step(static_cast<int>(2.0f / Time::FixedDeltaTime()));
        EXPECT_EQ(Copies("Tool_BulletImpact"), 0) << "and gone after its 3 seconds";
        if (target) Component::Destroy(target.Get());
        Component::Destroy(gun->Owner());
        level->sections[0].characterList.clear();
        level->sections[0].shootableObjectList.clear();
        Step(2);
    }
}

// The four jolts swing the target 70 degrees about the world's up axis from where it stood, clockwise and
// anticlockwise in turn, rather than at random; the fifth shot follows the last jolt.
TEST_F(WildWestTools, TheJoltsSwingTheTargetSeventyDegreesEachWayInTurn) {
    ASSERT_TRUE(loaded);
    auto* gun = Hold<GunWildWest>("Gun_WildWest");
    ASSERT_TRUE(gun);
    level->levelGun = gun;
    gun->Wield(true);
    GameControl::SetMode(GameMode::Shooting);
    Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
    Ref<Character> alienRef(alien);
    Step(3);
    const float start = Yaw(alien->Owner());
    level->GunHit(HitOf(alien), alien->Owner()->Position());
    std::vector<float> swings;  // the turn from the start at each shot
    int shots = 0;
    while (alienRef && alienRef->GetCurrentStatus() == Status::BeingShot && swings.size() < 10) {
        Step();
        if (gun->shotsFired != shots) {
            shots = gun->shotsFired;
            swings.push_back(std::remainder(Yaw(alien->Owner()) - start, 360.0f));
        }
    }
    ASSERT_EQ(swings.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(swings[i]), GunWildWest::kJoltTurn, 0.5f) << "jolt " << i;
        if (i > 0) {
            EXPECT_LT(swings[i] * swings[i - 1], 0) << "jolt " << i << " turns the other way";
        }
    }
    EXPECT_TRUE(StepUntil([&] { return !alienRef || alienRef->GetCurrentStatus() == Status::Dead; }, 300));
}

// A cowboy's lasso holds an outlaw who turns out to be an alien: the revolver zaps it where it hangs, and once
// the zapped alien is poofed away the lasso lets go and ends, its loop gone with the alien, nothing logged.
TEST_F(WildWestTools, ALassoedAlienIsZappedWhereItIsHeldAndTheLassoLetsGo) {
    ASSERT_TRUE(loaded);
    auto* gun = Hold<GunWildWest>("Gun_WildWest");
    ASSERT_TRUE(gun);
    level->levelGun = gun;
    gun->Wield(true);
    GameControl::SetMode(GameMode::Shooting);
    Character* outlaw = MakePerson("Outlaw", {0, 0, 9}, InsideType::Alien);
    Ref<Character> outlawRef(outlaw);
    SceneObject* cowboy = Make("Cowboy");
    cowboy->SetPosition({2.5f, 0, 7});
    SceneObject* hand = Make("Hand", cowboy);
    hand->SetLocalPosition({0, 1.5f, 0});
    SceneObject* loop = Make("Loop");
    loop->SetPosition({2.5f, 2.3f, 7});
    Ref<SceneObject> loopRef(loop);
    SceneObject* rope = Make("Rope", cowboy);
    auto* lasso = rope->AddComponent<LassoRope>();
    lasso->lassoRope = rope->AddComponent<LineRenderer>();
    lasso->lassoKnot = Make("Knot", loop);
    lasso->handGO = hand;
    lasso->lassoGO = loop;
    lasso->lassoTargetCharacter = outlaw;
    lasso->lassoOffsetTargets = {{0, 3, 0}, {0, 1.2f, 0}};
    lasso->attackSpeed = 30;
    lasso->fallSpeed = 180;
    lasso->fallEuler = {-20, 0, 0};
    Step(2);
    lasso->Trigger();
    ASSERT_TRUE(StepUntil([&] { return lasso->CurrentStage() == LassoRope::Stage::Holding; }, 300));
    EXPECT_EQ(loop->Parent(), outlaw->Owner()) << "the loop is round the outlaw";
    const Vec3 held = outlaw->Owner()->Position();
    Step(10);
    EXPECT_LT(glm::length(outlaw->Owner()->Position() - held), 1e-4f) << "held at the hand";
    log.Clear();

    level->GunHit(HitOf(outlaw), held);
    EXPECT_EQ(outlaw->GetCurrentStatus(), Status::BeingShot);
    ASSERT_TRUE(StepUntil([&] { return !outlawRef; }, 600)) << "the zapped outlaw is poofed away";
    EXPECT_EQ(gun->shotsFired, 5);
    Step(2);
    EXPECT_EQ(lasso->CurrentStage(), LassoRope::Stage::Ended);
    EXPECT_FALSE(loopRef) << "the loop went with the outlaw";
    Step(30);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

}  // namespace
}  // namespace zv::test
