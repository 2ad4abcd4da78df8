#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Material.h"
#include "tools/Boomerang.h"
#include "tools/GunBoomer.h"
#include "tools/StoneAgeScanner.h"

#include <functional>
#include <set>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Anim = Character::Anim;

// The stone age's own tools as the game ships them: the knob-and-ring scanner and the boomerang thrower,
// made from their templates on the player's camera.
class StoneAgeToolsTest : public ToolsFixture {
protected:
    StoneAgeToolsTest() {
        std::vector<std::string> errors;
        loaded = Content::Load(kShippedContent, errors);
        log.Clear();
    }

    StoneAgeScanner* MakeStoneAgeScanner() {
        SceneObject* made = SceneLoader::Instantiate("Scanner_StoneAge", rigObject);
        auto* s = made ? made->GetComponentInChildren<StoneAgeScanner>(true) : nullptr;
        if (s) level->levelScanner = s;
        return s;
    }
    GunBoomer* MakeThrower() {
        SceneObject* made = SceneLoader::Instantiate("Gun_Boomer", rigObject);
        auto* gun = made ? made->GetComponentInChildren<GunBoomer>(true) : nullptr;
        if (!gun) return nullptr;
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        level->levelGun = gun;
        gun->Wield(true);
        return gun;
    }
    // The boomerang in flight (thrown off the spinner), or null.
    Boomerang* Thrown() {
        for (Boomerang* b : engine.FindObjectsOfType<Boomerang>())
            if (b->spinning && !b->remove) return b;
        return nullptr;
    }
    Jammer* Jam() {
        auto* jammer = Make("Jammer")->AddComponent<Jammer>();
        Step(3);
        return jammer;
    }
    static Color GlassColour(const Scanner& s) {
        Color c{-1, -1, -1, -1};
        if (const MaterialPropertyBlock* b = s.screenMeshRend[0]->FindProperties(0))
            b->TryGetColor(Material::Ids::Color, c);
        return c;
    }
    static float Height(const Ref<SceneObject>& o) { return o->LocalPosition().y; }

    bool loaded = false;
};

TEST_F(StoneAgeToolsTest, ARingRisesAndFallsOnATriangleWaveOfTwiceItsTime) {
    struct Case {
        float time, period, lerp;
    };
    const Case cases[] = {
        {0, 3, 0}, {1.5f, 3, 0.5f}, {3, 3, 1},        {4.5f, 3, 0.5f},
        {6, 3, 0}, {7.5f, 3, 0.5f}, {-1.5f, 3, 0.5f},  // a timer run backwards by the stutter stays on the wave
        {2, 0, 0},                                     // no ring time: the rings stay down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " s of " + std::to_string(c.period));
        EXPECT_NEAR(StoneAgeScanner::RingWave(c.time, c.period), c.lerp, 1e-5f);
    }
}

// The contraption runs only while the screen is on: after one ring time the first ring is at the top and the
// second at the bottom, each rope's end rides its ring, and the winder has turned with the timer.
TEST_F(StoneAgeToolsTest, TheRingsRopesAndWinderFollowTheTimerWhileTheScreenIsOn) {
    ASSERT_TRUE(loaded);
    StoneAgeScanner* s = MakeStoneAgeScanner();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->rings.size(), 2u);
    ASSERT_EQ(s->ropes.size(), 2u);
    ASSERT_FALSE(s->winders.empty());
    GameControl::SetMode(GameMode::Scanning);
    Step(2);
    const Vec3 rope0Start = s->ropes[0]->GetPosition(0);
    const float ring0Still = Height(s->rings[0]);
    Step(30);
    EXPECT_EQ(s->timer, 0) << "the screen is off";
    EXPECT_EQ(Height(s->rings[0]), ring0Still);

    const Quat winderStart = s->winders[0]->LocalRotation();
    PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
    struct Case {
        float seconds, ring0, ring1;  // ring lerps after that long on
    };
    const Case cases[] = {{s->ringTime * 0.5f, 0.5f, 0.5f}, {s->ringTime, 1, 0}, {s->ringTime * 2, 0, 1}};
    float elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s on");
        Step(Frames(c.seconds - elapsed));
        elapsed = c.seconds;
        EXPECT_NEAR(s->timer, c.seconds, 1e-3f);
        EXPECT_NEAR(Height(s->rings[0]), math::Lerp(s->ringHeights.x, s->ringHeights.y, c.ring0), 1e-4f);
        EXPECT_NEAR(Height(s->rings[1]), math::Lerp(s->ringHeights.x, s->ringHeights.y, c.ring1), 1e-4f);
        const Vec3 end = s->ropes[0]->GetPosition(0);
        EXPECT_NEAR(end.y, Height(s->rings[0]) + s->ropeToRingOffset, 1e-4f);
        EXPECT_FLOAT_EQ(end.x, rope0Start.x);
        EXPECT_FLOAT_EQ(end.z, rope0Start.z);
        EXPECT_NEAR(s->knobLerp, math::Repeat(c.seconds, s->knobTime) / s->knobTime, 1e-3f);
        const float turned = s->winderSpeeds[0] * c.seconds;
        const Quat expected = winderStart * math::Euler(Vec3(0, turned, 0));
        EXPECT_GT(std::fabs(glm::dot(s->winders[0]->LocalRotation(), expected)), 0.9999f);
    }

    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    Step(40);
    const float stoppedAt = s->timer;
    const float ringStopped = Height(s->rings[0]);
    Step(30);
    EXPECT_EQ(s->timer, stoppedAt) << "the screen is off again";
    EXPECT_EQ(Height(s->rings[0]), ringStopped);
}

// Jammed, or with no level to play, the mechanism stutters: a fresh speed factor in -1..2 every frame, the
// timer (and with it the rings and winders) stepping by it, sometimes backwards. A clear level runs it steadily.
// The colour screen shows the off colour while jammed, the window closed.
TEST_F(StoneAgeToolsTest, TheContraptionStuttersWhileJammedOrWithoutALevelAndRunsSteadilyOtherwise) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        bool jammed, noLevel;
        bool stutters;
    };
    const Case cases[] = {
        {"clear", false, false, false},
        {"jammed", true, false, true},
        {"no level", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoneAgeScanner* s = MakeStoneAgeScanner();
        ASSERT_TRUE(s);
        GameControl::SetMode(GameMode::Scanning);
        Jammer* jammer = c.jammed ? Jam() : nullptr;
        PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
        if (c.noLevel) GameSession::Current().level = nullptr;
        Step();
        std::set<float> factors;
        float expectedTimer = s->timer;
        const float timerStart = s->timer;
        const Quat winderStart = s->winders[0]->LocalRotation();
        bool ranBackwards = false;
        for (int i = 0; i < 120; ++i) {
            const float before = s->timer;
            Step();
            factors.insert(s->timerModifier);
            EXPECT_GE(s->timerModifier, -1.0f);
            EXPECT_LE(s->timerModifier, 2.0f);
            expectedTimer += kFrame * s->timerModifier;
            ranBackwards = ranBackwards || s->timer < before;
        }
        EXPECT_NEAR(s->timer, expectedTimer, 1e-3f) << "the timer steps by the factor of each frame";
        // Ring 0 stands where the wave puts it for the stuttered timer.
        EXPECT_NEAR(Height(s->rings[0]),
                    math::Lerp(s->ringHeights.x, s->ringHeights.y, StoneAgeScanner::RingWave(s->timer, s->ringTime)),
                    1e-4f);
        // The winder turns with the same factor, so it stands where the timer says.
        const Quat winderExpected = winderStart * math::Euler(Vec3(0, s->winderSpeeds[0] * (s->timer - timerStart), 0));
        EXPECT_GT(std::fabs(glm::dot(s->winders[0]->LocalRotation(), winderExpected)), 0.9999f);
        if (c.stutters) {
            EXPECT_GT(factors.size(), 10u);
            EXPECT_TRUE(ranBackwards);
        } else {
            EXPECT_EQ(factors, std::set<float>{1.0f});
        }
        if (c.jammed) {
            const Color seen = GlassColour(*s);
            EXPECT_NEAR(seen.r, s->offScreenColor.r, 1e-5f);
            EXPECT_NEAR(seen.g, s->offScreenColor.g, 1e-5f);
            EXPECT_NEAR(seen.b, s->offScreenColor.b, 1e-5f);
            EXPECT_TRUE(s->jammedGOs[0]->ActiveSelf()) << "the jam shows on the screen";
        }

        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        GameSession::Current().level = level;
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(s->Owner());
        Step(2);
    }
}

// A boomerang flies for its distance over the larger of the minimum speed and the speed that covers it in the
// approach time: close throws go at 4 units a second, far ones all take a quarter of a second.
TEST_F(StoneAgeToolsTest, AThrowTakesTheApproachTimeOrTheMinimumSpeedWhicheverIsSlower) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    Step(40);
    for (float distance : {0.5f, 1.0f, 10.0f, 20.0f}) {
        SCOPED_TRACE(std::to_string(distance) + " units");
        const Vec3 from = gun->loadedProjectile->Owner()->Position();
        const Vec3 point = from + Vec3(0, 0, distance);
        gun->StartShooting(point);
        Boomerang* thrown = Thrown();
        ASSERT_TRUE(thrown);
        const Ref<Boomerang> boomer(thrown);
        const Vec3 start = thrown->Owner()->Position();
        const float flight = glm::distance(start, point);
        const float expected = flight / std::max(gun->minSpeed, flight / gun->approachTime);
        int frames = 0;
        while (boomer && !boomer->remove && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, expected, 1.5f * kFrame);
        EXPECT_TRUE(StepUntil([&] { return !boomer; }, Frames(1))) << "a miss shrinks away where it lands";
        Step(20);
    }
}

// The spinners speed up at 2880 degrees a second to the idle 720 and slow at 720 once stowed; the little one
// turns two and a half times as fast as the big one.
TEST_F(StoneAgeToolsTest, TheSpinnersRunUpToIdleWhenWieldedAndRunDownWhenStowed) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    struct Case {
        const char* name;
        bool wield;
        float seconds;
        float speed;  // degrees per second about the spinners' axis afterwards
    };
    const Case cases[] = {
        {"wielded 0.1 s", true, 0.1f, 288},       {"wielded 0.5 s", true, 0.4f, 720},
        {"stowed 0.25 s", false, 0.25f, 540},     {"stowed 1 s", false, 0.75f, 0},
        {"wielded again 0.2 s", true, 0.2f, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (gun->wieldedNow != c.wield) gun->Wield(c.wield);
        Step(Frames(c.seconds));
        EXPECT_NEAR(gun->spinCurrentSpeed.z, c.speed, 1e-2f);
    }
    const float bigBefore = gun->bigSpinner->LocalEulerAngles().z;
    const float littleBefore = gun->littleSpinner->LocalEulerAngles().z;
    Step();
    const float big = math::Repeat(gun->bigSpinner->LocalEulerAngles().z - bigBefore, 360);
    const float little = math::Repeat(gun->littleSpinner->LocalEulerAngles().z - littleBefore, 360);
    EXPECT_NEAR(little, big * 2.5f, 0.05f);
}

// Each throw loads a fresh boomerang on the big spinner and spins it at the firing speed. A throw is released
// when the big spinner comes round to its mark (here held away from it, so after the second's timeout): two
// throws in one frame queue two releases, and the spinner goes back to idle only once both have gone.
TEST_F(StoneAgeToolsTest, TwoQuickThrowsQueueTwoReleasesAndEachLeavesABoomerangLoaded) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    Step(40);
    gun->bigSpinner->SetLocalEulerAngles(Vec3(60, 0, 0));
    const Ref<Boomerang> first = gun->loadedProjectile;
    gun->StartShooting(Vec3(-1, 0, 10));
    const Ref<Boomerang> second = gun->loadedProjectile;
    gun->StartShooting(Vec3(1, 0, 10));
    EXPECT_EQ(gun->boomerangsQueued, 2);
    EXPECT_EQ(gun->spinTargetSpeed, gun->spinFiringSpeed);
    ASSERT_TRUE(gun->loadedProjectile);
    EXPECT_NE(gun->loadedProjectile, first);
    EXPECT_NE(gun->loadedProjectile, second);
    EXPECT_EQ(gun->loadedProjectile->Owner()->Parent(), gun->bigSpinner.Get());
    EXPECT_TRUE(first && first->spinning && first->Owner()->Parent() == nullptr) << "the first is in flight";

    Step(Frames(GunBoomer::kReleaseTimeout * 0.8f));
    EXPECT_EQ(gun->boomerangsQueued, 2) << "held until the mark or the timeout";
    EXPECT_EQ(gun->spinTargetSpeed, gun->spinFiringSpeed);
    ASSERT_TRUE(StepUntil([&] { return gun->boomerangsQueued == 0; }, Frames(0.5f)));
    EXPECT_EQ(gun->spinTargetSpeed, gun->idleSpinSpeed);

    // At the mark a throw goes at once.
    gun->bigSpinner->SetLocalEulerAngles(Vec3(0));
    gun->StartShooting(Vec3(0, 0, 10));
    EXPECT_EQ(gun->boomerangsQueued, 0);
    const Ref<Boomerang> kept = gun->loadedProjectile;
    Step(Frames(3));
    EXPECT_TRUE(kept) << "a loaded boomerang stays on the spinner";
    EXPECT_NEAR(kept->Owner()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(kept->spinning);
}

// Every throw ends in a puff where the boomerang shrinks away; the puffs go once played, so a level's worth of
// throws leaves the scene no fuller than one.
TEST_F(StoneAgeToolsTest, ThrowsLeaveNoPuffsBehind) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    auto objects = [&] {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& sc : engine.Scenes().LoadedScenes())
            for (const auto& r : sc->Roots()) walk(*r);
        return n;
    };
    Step(40);
    gun->StartShooting(Vec3(0, 0, 10));
    Step(Frames(2));
    const int afterOne = objects();
    for (int i = 0; i < 12; ++i) {
        gun->StartShooting(Vec3(static_cast<float>(i % 5) - 2, 0, 10));
        Step(Frames(0.3f));
    }
    Step(Frames(2));
    EXPECT_EQ(objects(), afterOne);
}

// A hit character is knocked about four times, the boomerang swinging round it, the knock poses alternating
// starting with the mirrored one; then the boomerang goes, and the character dies in the knock-back pose.
TEST_F(StoneAgeToolsTest, AHitCharacterTakesFourAlternatingKnocksAndIsKnockedBackDead) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
    auto* anim = alien->myOutside->Owner()->AddComponent<Animator>();
    anim->AddParameter("AnimInt", Animator::Parameter::Type::Int);
    alien->myOutside->anim = anim;
    const Ref<Character> alienRef(alien);
    Step(40);
    GameControl::SetMode(GameMode::Shooting);

    level->GunHit(HitOf(alien), alien->Owner()->Position());
    std::vector<Anim> knocks;
    const int bang = static_cast<int>(Anim::Boomerang_Bang);
    const int mirror = static_cast<int>(Anim::Boomerang_Bang_Mirror);
    const int knockBack = static_cast<int>(Anim::Knock_Back);
    int last = -1;
    const bool dead = StepUntil(
        [&] {
            if (!alienRef) return true;
            const int now = anim->GetInteger("AnimInt");
            if (now != last && (now == bang || now == mirror || now == knockBack))
                knocks.push_back(static_cast<Anim>(now));
            last = now;
            return alienRef->GetCurrentStatus() == Character::Status::Dead;
        },
        Frames(4));
    EXPECT_TRUE(dead);
    const std::vector<Anim> expected{Anim::Boomerang_Bang_Mirror, Anim::Boomerang_Bang, Anim::Boomerang_Bang_Mirror,
                                     Anim::Boomerang_Bang, Anim::Knock_Back};
    EXPECT_EQ(knocks, expected);
    EXPECT_FALSE(Thrown()) << "the boomerang is gone after the last knock";
    EXPECT_TRUE(gun->loadedProjectile) << "and the next one waits on the spinner";
}

// The gun keeps turning to its target for half a second after the throw, then lets it go, though the knocks
// go on for a second more.
TEST_F(StoneAgeToolsTest, TheThrowerTracksItsTargetForHalfASecondAfterTheThrow) {
    ASSERT_TRUE(loaded);
    GunBoomer* gun = MakeThrower();
    ASSERT_TRUE(gun);
    Character* alien = MakePerson("Alien", {1, 0, 9}, InsideType::Alien);
    Step(40);
    GameControl::SetMode(GameMode::Shooting);
    level->GunHit(HitOf(alien), alien->Owner()->Position());
    Step(Frames(0.4f));
    EXPECT_TRUE(gun->trackingTarget);
    Step(Frames(0.2f));
    EXPECT_FALSE(gun->trackingTarget);
    EXPECT_NE(alien->GetCurrentStatus(), Character::Status::Dead) << "the knocks are still going on";
}

// A boomerang in flight spins and swells towards its flying scale at 24 a second; one that never reaches
// anything removes itself after five seconds.
TEST_F(StoneAgeToolsTest, AFlyingBoomerangSwellsAndOneThatHitsNothingIsGoneAfterFiveSeconds) {
    ASSERT_TRUE(loaded);
    SceneObject* made = SceneLoader::Instantiate("Boomerang");
    ASSERT_TRUE(made);
    auto* boomer = made->GetComponent<Boomerang>();
    const Ref<Boomerang> ref(boomer);
    Step(Frames(boomer->boomerScaleTime) + 2);
    EXPECT_NEAR(made->LocalScale().x, 1.0f, 1e-4f);
    boomer->FlyingBoomerRotation();
    const Quat before = made->Rotation();
    Step(Frames(0.1f));
    EXPECT_EQ(made->Layer(), Constants::layerShow);
    // The scale moves as a vector, so each axis grows by the speed over the square root of three.
    const float perFrame = boomer->boomerScaleSpeed * kFrame / std::sqrt(3.0f);
    EXPECT_NEAR(made->LocalScale().x, 1.0f + perFrame * Frames(0.1f), perFrame * 1.5f);
    EXPECT_LT(std::fabs(glm::dot(made->Rotation(), before)), 0.9999f) << "it spins";
    Step(Frames(4.7f));
    EXPECT_TRUE(ref) << "still flying before five seconds";
    EXPECT_NEAR(ref->Owner()->LocalScale().x, boomer->boomerFlyingScale.x, 1e-4f);
    EXPECT_TRUE(StepUntil([&] { return !ref; }, Frames(0.3f + boomer->boomerScaleTime) + 4));
}

}  // namespace
}  // namespace zv::test
