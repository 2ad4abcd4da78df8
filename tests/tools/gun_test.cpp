/*
 * Fires the guns through the level's own hit handling and checks what becomes of the target, the
 * game mode and the gun itself. A table of factories lets one test body run over all the guns,
 * while tests of a single gun pick its row by index. Each shot test follows the same path: hang a
 * gun on the rig, place targets, step a few frames so they settle, call GunHit, then step until
 * the result is due. The scene owns what is made, so loops over several guns must destroy gun and
 * targets and empty the section's character list before the next round.
 */
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "tools/GunBoomer.h"
#include "tools/GunDragon.h"
#include "tools/GunEgypt.h"
#include "tools/GunLazer.h"
#include "tools/GunModern.h"
#include "tools/GunPirate.h"
#include "tools/GunRift.h"
#include "tools/GunWildWest.h"
#include "tools/LazerScript.h"

#include <functional>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

// The factory hands back the base type, so a test that reads a derived gun's fields has to cast
// the result itself.
struct GunCase {
    const char* name;
    std::function<Gun*(SceneObject*)> make;
};

// Row order matters: tests below take rows 0, 5 and 7 by number, and two of them static_cast the
// result to GunWildWest and GunBoomer. Add new guns at the end, or those casts land on the wrong
// type.
const GunCase kGuns[] = {
    {"GunLazer", [](SceneObject* o) -> Gun* { return o->AddComponent<GunLazer>(); }},
    {"GunPirate", [](SceneObject* o) -> Gun* { return o->AddComponent<GunPirate>(); }},
    {"GunDragon", [](SceneObject* o) -> Gun* { return o->AddComponent<GunDragon>(); }},
    {"GunEgypt", [](SceneObject* o) -> Gun* { return o->AddComponent<GunEgypt>(); }},
    {"GunRift", [](SceneObject* o) -> Gun* { return o->AddComponent<GunRift>(); }},
    {"GunWildWest", [](SceneObject* o) -> Gun* { return o->AddComponent<GunWildWest>(); }},
    {"GunModern", [](SceneObject* o) -> Gun* { return o->AddComponent<GunModern>(); }},
    {"GunBoomer", [](SceneObject* o) -> Gun* { return o->AddComponent<GunBoomer>(); }},
};

class GunTest : public ToolsFixture {
protected:
    // Makes the gun the level's current one before wielding it, replacing the gun of an earlier
    // round. The returned pointer is not owned by the caller and dangles once the gun's object is
    // destroyed.
    Gun* MakeGun(const GunCase& c) {
        SceneObject* o = Make(c.name, rigObject);
        o->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        Gun* gun = c.make(o);
        level->levelGun = gun;
        gun->Wield(true);
        return gun;
    }
    void Reset() {
        engine.Scenes().UnloadAll();
        Step();
    }
};

TEST_F(GunTest, EveryEraGunZapsAnAlienToDeathAndFailsTheLevelOnACitizen) {
    for (const GunCase& c : kGuns) {
        SCOPED_TRACE(c.name);
        Gun* gun = MakeGun(c);
        Character* alien = MakePerson(std::string(c.name) + " Alien", {-1, 0, 8}, InsideType::Alien);
        Character* citizen = MakePerson(std::string(c.name) + " Citizen", {1, 0, 8}, InsideType::Human);
        // Never shot, so an alien is still left in the level when the first one dies.
        Character* bystander = MakePerson(std::string(c.name) + " Bystander", {3, 0, 8}, InsideType::Alien);
        // A Ref turns false when its object is destroyed, which a raw pointer cannot show; the
        // clean-up below depends on that.
        Ref<Character> citizenRef(citizen), bystanderRef(bystander);
        Step(3);
        GameControl::SetMode(GameMode::Shooting);

        Ref<Character> alienRef(alien);
        level->GunHit(HitOf(alien), alien->Owner()->Position());
        EXPECT_EQ(alien->GetCurrentStatus(), Status::BeingShot);
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
        // The Ref is tested before it is followed, because a dying alien may be removed from the
        // scene between two frames. Either outcome counts as a kill.
        EXPECT_TRUE(StepUntil([&] { return !alienRef || alienRef->GetCurrentStatus() == Status::Dead; }, 600));
        if (alienRef) {
            EXPECT_EQ(InsideMesh(alien)->Layer(), Constants::layerShow);
            EXPECT_EQ(OutsideMesh(alien)->Layer(), Constants::layerHide);
        }

        // The session outlives a round of the loop. Without this reset, the ZappedCitizen left by
        // the previous gun would satisfy the check below even if this gun reported nothing.
        GameSession::Current().failReason = GameSession::FailReason::Unknown;
        level->GunHit(HitOf(citizen), citizen->Owner()->Position());
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished) << "a zapped citizen fails at once";
        EXPECT_EQ(GameSession::Current().failReason, GameSession::FailReason::ZappedCitizen);
        // The rest of the shot plays out here and must not move the game out of Finished.
        Step(300);
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
        Component::Destroy(gun->Owner());
        for (const Ref<Character>& p : {alienRef, citizenRef, bystanderRef})
            if (p) Component::Destroy(p->Owner());
        level->sections[0].characterList.clear();
        Step();
    }
}

// A target destroyed mid-shot (a script removing it, its section left behind) is let go wherever in the shot
// that falls, a knock-back included, and the next shot works. A touch of the freed target would crash here.
TEST_F(GunTest, EveryEraGunLetsGoOfATargetDestroyedMidShot) {
    // Eight guns, two hit point counts and three delays give 48 rounds. One hit point takes the
    // death path and two the knock-back path, each cut off early, midway and late.
    for (const GunCase& c : kGuns)
        for (int hitpoints : {1, 2})
            for (int frames : {1, 25, 60}) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(hitpoints) + " hit points, destroyed after " +
                             std::to_string(frames) + " frames");
                Gun* gun = MakeGun(c);
                Character* doomed = MakePerson("Doomed", {-1, 0, 8}, InsideType::Alien);
                doomed->hitpoints = hitpoints;
                SceneObject* barrel = MakeBox("Barrel", {2, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
                barrel->AddComponent<ShootableObject>();
                Character* next = MakePerson("Next", {1, 0, 8}, InsideType::Alien);
                const Ref<Character> doomedRef(doomed), nextRef(next);
                const Ref<SceneObject> barrelRef(barrel);
                Step(3);
                GameControl::SetMode(GameMode::Shooting);

                level->GunHit(HitOf(doomed), doomed->Owner()->Position());
                Step(frames);
                if (doomedRef) Component::Destroy(doomedRef->Owner());
                // Fired with no frame in between, so the gun takes a new target while its last one
                // has just been destroyed. The barrel is a ShootableObject, which covers shots at
                // objects as well as characters.
                level->GunHit(barrel, barrel->Position());
                Step(frames);
                if (barrelRef) Component::Destroy(barrelRef.Get());
                // Gives whatever is left of both shots time to run out before the gun is tried
                // again.
                Step(120);

                level->GunHit(HitOf(next), next->Owner()->Position());
                EXPECT_TRUE(StepUntil([&] { return !nextRef || nextRef->GetCurrentStatus() == Status::Dead; }, 600));
                Component::Destroy(gun->Owner());
                if (nextRef) Component::Destroy(nextRef->Owner());
                level->sections[0].characterList.clear();
                Step();
            }
}

TEST_F(GunTest, ACharacterWhoseBodiesAreOneObjectStaysVisibleAfterItsZap) {
    Gun* gun = MakeGun(kGuns[0]);
    (void)gun;
    Character* alien = MakePerson("Exposed", {0, 0, 8}, InsideType::Alien, true);
    // The spare hit point keeps the character alive, so the mesh pointer stays usable through the
    // loop.
    alien->hitpoints = 2;
    Step(3);
    SceneObject* mesh = InsideMesh(alien);
    const int before = mesh->Layer();
    EXPECT_NE(before, Constants::layerHide);
    level->GunHit(HitOf(alien), Vec3(0));
    // Checked on every frame, since a mesh hidden briefly and shown again would pass a single
    // check at the end.
    for (int i = 0; i < 90; ++i) {
        Step();
        ASSERT_NE(mesh->Layer(), Constants::layerHide) << "frame " << i;
    }
    EXPECT_EQ(alien->GetCurrentStatus(), Status::Recovering) << "two hit points: knocked back, not dead";
}

TEST_F(GunTest, TheBeamGunMakesOneBeamForItsLifeAndReportsAMissingTemplate) {
    auto* gun = MakeGun(kGuns[0]);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "there is no beam template"));
    SceneObject* o = gun->Owner();
    // Counted after the gun has logged its missing template, so a second attempt at a beam would
    // raise the number.
    const int errors = log.Count(Log::Level::Error);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(log.Count(Log::Level::Error), errors) << "a re-enabled gun does not make another beam";

    // Without its beam the gun still zaps.
    Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
    Step(3);
    Ref<Character> ref(alien);
    level->GunHit(HitOf(alien), Vec3(0));
    EXPECT_TRUE(StepUntil([&] { return !ref || ref->GetCurrentStatus() == Status::Dead; }, 400));
}

TEST_F(GunTest, ABeamIsLaidWithEnoughParticlesToCoverIt) {
    struct Case {
        float length, scale;
        int particles;
    };
    // The expected counts fit one particle per two units of length, rounded up: 4.2 / 2 = 2.1
    // gives 3, while 4 gives exactly 2 and 0 gives none.
    for (const Case& c : {Case{3.2f, 1, 2}, Case{3, 1, 2}, Case{4.2f, 1, 3}, Case{0, 1, 0}, Case{4, 1, 2}})
        EXPECT_EQ(LazerScript::ParticleCountFor(c.length, c.scale), c.particles) << c.length;
}

TEST_F(GunTest, ABeamLastsASecondAfterTheLatestShotAndSurvivesAZeroLength) {
    SceneObject* beamObject = Make("Beam");
    beamObject->AddComponent<LineRenderer>();
    auto* beam = beamObject->AddComponent<LazerScript>();
    SceneObject* muzzle = Make("Muzzle");
    // Start and end coincide, so there is no direction to turn the beam towards; normalising a
    // zero vector would put NaN in the rotation.
    beam->FireLazer(muzzle, Vec3(0), Vec3(0, 0, 0));
    EXPECT_TRUE(beam->firing());
    EXPECT_TRUE(std::isfinite(beamObject->Rotation().w));
    Step(static_cast<int>(0.8f / Time::FixedDeltaTime()));
    beam->FireLazer(muzzle, Vec3(0), Vec3(0, 0, 4));
    // Now about 1.7 seconds after the first shot but 0.9 after the second, so the beam is still on
    // only if the second shot restarted its second. The further 0.2 brings it to 1.1 and past the
    // end.
    Step(static_cast<int>(0.9f / Time::FixedDeltaTime()));
    EXPECT_TRUE(beam->firing());
    EXPECT_EQ(beam->lazerEndPos, Vec3(0, 0, 4));
    Step(static_cast<int>(0.2f / Time::FixedDeltaTime()));
    EXPECT_FALSE(beam->firing());
}

TEST_F(GunTest, TheRevolverFiresFiveShotsAtACharacterAndFourAtAnObject) {
    auto* gun = static_cast<GunWildWest*>(MakeGun(kGuns[5]));
    Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
    SceneObject* barrel = MakeBox("Barrel", {2, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
    barrel->AddComponent<ShootableObject>();
    Step(3);
    level->GunHit(HitOf(alien), Vec3(0));
    Step(static_cast<int>(1.2f / Time::FixedDeltaTime()));
    EXPECT_EQ(gun->shotsFired, 5);
    level->GunHit(barrel, Vec3(0));
    Step(static_cast<int>(1.2f / Time::FixedDeltaTime()));
    // The counter runs on across shots: 5 at the character plus 4 at the barrel.
    EXPECT_EQ(gun->shotsFired, 9);
}

TEST_F(GunTest, AGrenadeTakesTheLongerOfTheApproachTimeAndTheMinimumSpeed) {
    // Covering 0.5 in 0.25 seconds needs a speed of only 2, so the minimum of 4 wins; covering 10
    // needs 40, which is above it.
    EXPECT_FLOAT_EQ(GunModern::FlightSpeed(0.5f, 4, 0.25f), 4);
    EXPECT_FLOAT_EQ(GunModern::FlightSpeed(10, 4, 0.25f), 40);
}

TEST_F(GunTest, AStowedBoomerangThrowerDoesNotSpinBackUpAfterItsLastThrow) {
    auto* gun = static_cast<GunBoomer*>(MakeGun(kGuns[7]));
    gun->StartShooting(Vec3(0, 0, 10));
    // A second throw straight after the first leaves work queued when the gun is put away, and the
    // queue must still drain to zero.
    gun->StartShooting(Vec3(1, 0, 10));
    gun->Wield(false);
    Step(90);
    EXPECT_EQ(gun->boomerangsQueued, 0);
    EXPECT_EQ(gun->spinTargetSpeed, Vec3(0));
}

TEST_F(GunTest, AMissInAnActionLevelFiresAtThePoint) {
    auto* gun = MakeGun(kGuns[0]);
    level->isActionLevel = true;
    GameControl::SetMode(GameMode::Shooting);
    // Nothing has been placed to hit, so the tap is a miss and the aim point falls at the fixed
    // miss distance from the camera.
    Tap(kCentre);
    EXPECT_EQ(HapticCount(HapticsService::Effect::MediumTap), 1);
    EXPECT_NEAR(glm::length(gun->pointGunAtLast - camObject->Position()), PlayerInput::kMissDistance, 0.5f);
}

}  // namespace
}  // namespace zv::test
