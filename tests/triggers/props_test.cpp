/*
 * Runs scene props in small levels written as JSON: each test loads a scene, finds its objects by
 * path, steps frames and checks poses, lights, sounds, haptics and the log. Triggers go through
 * the game's dispatcher and scanner changes through the session's event, as helpers of the shared
 * fixture. Time is counted in frames at 60 a second, so many steps add a frame or two of slack
 * around a boundary. The last test loads a table of kinds and checks their defaults, some of which
 * the earlier tests lean on.
 */
#include "LivingLevelFixture.h"

#include "characters/Character.h"
#include "characters/Jammer.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "triggers/AlarmLight.h"
#include "triggers/AnimationEventIgnorer.h"
#include "triggers/CursorControl.h"
#include "triggers/DEVChangeAnim.h"
#include "triggers/FallOffVehicle.h"
#include "triggers/GodRay.h"
#include "triggers/LadderFall.h"
#include "triggers/LassoRope.h"
#include "triggers/LightningCloud.h"
#include "triggers/LocomotiveController.h"
#include "triggers/MovingCar.h"
#include "triggers/ObjectBlink.h"
#include "triggers/OverlayObject.h"
#include "triggers/ParticleFix.h"
#include "triggers/PlankLookAt.h"
#include "triggers/RoadZ.h"
#include "triggers/ScaleAndRotRandomizer.h"
#include "triggers/SetAnimOffset.h"
#include "triggers/SetExpressionNoCharacter.h"
#include "triggers/ShakeObject.h"
#include "triggers/SkyBugFix.h"
#include "triggers/SmallLightFlash.h"
#include "triggers/SpeakerControl.h"
#include "triggers/Spinner.h"
#include "triggers/SwirlyThing.h"
#include "triggers/TeleportEffect.h"
#include "triggers/TriggerDoor.h"
#include "triggers/TriggerDoorElevator.h"
#include "triggers/TriggerDoorGameshow.h"
#include "triggers/TriggerDoorSphincter.h"
#include "triggers/TriggerPirateRescue.h"
#include "triggers/TriggerPlankDisembark.h"
#include "triggers/TriggerPlayerPlank.h"
#include "triggers/TriggerRam.h"
#include "triggers/TriggerTruckStop.h"
#include "triggers/TruckDoor.h"
#include "triggers/Tunnel.h"

#include <cmath>
#include <functional>
#include <string_view>

using namespace zv;
using namespace zv::test;
using Effect = HapticsService::Effect;

namespace {

// Signed yaw turned from one rotation to the next, degrees.
float YawStep(const Quat& from, const Quat& to) {
    // Yaw alone is compared, which is enough for the spinners measured here because their
    // rotationVector has nothing but a y part.
    return math::DeltaAngle(math::EulerAngles(from).y, math::EulerAngles(to).y);
}

}  // namespace

class Props : public LivingLevelFixture {
protected:
    // Gives null both for a path that is not found and for an object without the component. Most
    // callers use the result at once, so a path must match the JSON of the level loaded last.
    template <typename T>
    T* Get(const std::string& path) {
        SceneObject* o = loaded->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A delay of 0 makes the call arrive before Fire returns, so effects of a trigger or reset can
    // be checked without a Step.
    void Fire(Triggerable* t, bool reset = false) { GameControl::Interact(InteractPlayer(t, 0, reset)); }
    void Scanner(bool on) { GameSession::Current().OnScannerControl.Raise(on, Vec3(0)); }
};

// A scanner spinner stands still until the scanner comes out, stops when it goes away and stutters while the
// scanner is jammed; a plain spinner turns from the start.
TEST_F(Props, SpinnerTurnsOnlyWithTheScannerOutAndStuttersWhileJammed) {
    ASSERT_TRUE(
        Load(R"([{"name": "Fan", "components": [{"type": "Spinner", "scanner": true, "rotationVector": [0, 90, 0]}]},
                         {"name": "Wheel", "components": [{"type": "Spinner", "rotationVector": [0, 60, 0]}]}])"));
    SceneObject* fan = loaded->Find("Fan");
    SceneObject* wheel = loaded->Find("Wheel");
    // rotationVector is in degrees per second: the wheel's 60 makes 1 degree a frame, so 10
    // degrees after ten frames. The fan's 90 will make 1.5 a frame once it runs.
    Step(10);
    EXPECT_TRUE(SameTurn(fan->Rotation(), math::Identity()));
    EXPECT_NEAR(wheel->EulerAngles().y, 10.0f, 0.05f);
    Scanner(true);
    Quat before = fan->Rotation();
    Step();
    EXPECT_NEAR(YawStep(before, fan->Rotation()), 1.5f, 1e-3f);
    Scanner(false);
    before = fan->Rotation();
    Step(5);
    EXPECT_TRUE(SameTurn(fan->Rotation(), before));

    auto* jammer = Make("Radio Jammer")->AddComponent<Jammer>();
    // A jammer in the shootable list of the level's section is what makes ScannerJammed true. The
    // assertion below keeps a broken setup from being taken for a spinner that does not stutter.
    level->sections[0].shootableObjectList.push_back({{}, jammer});
    ASSERT_TRUE(level->ScannerJammed());
    Scanner(true);
    int offBeat = 0;
    for (int i = 0; i < 30; ++i) {
        before = fan->Rotation();
        Step();
        // A step counts as off beat when it differs from the plain 1.5 degrees by more than 0.01.
        // The random factor may land close to 1 now and then, so 25 of 30 frames are asked for and
        // not 30.
        if (std::fabs(YawStep(before, fan->Rotation()) - 1.5f) > 0.01f) ++offBeat;
    }
    EXPECT_GE(offBeat, 25) << "a fresh random factor every frame";
}

// A scanner spinner in a scene with no level (a menu prop) has no scanner to be jammed: it turns plainly.
TEST_F(Props, ScannerSpinnerWithoutALevelTurnsPlainly) {
    // Cleared before the load, so the spinner never sees a level and must not reach through the
    // session's pointer to ask about jamming.
    GameSession::Current().level = nullptr;
    ASSERT_TRUE(Load(
        R"([{"name": "Menu Fan", "components": [{"type": "Spinner", "scanner": true, "rotationVector": [0, 60, 0]}]}])"));
    Step();
    Scanner(true);
    Step(10);
    EXPECT_NEAR(loaded->Find("Menu Fan")->EulerAngles().y, 10.0f, 0.05f);
}

// The blinking lamp: without a renderer it warns and removes itself; a scanner lamp blinks while the scanner is
// out and is shown off, and keeps still, once it is stowed.
TEST_F(Props, SmallLightFlashBlinksWithTheScannerAndWarnsWithoutARenderer) {
    // Held by a Ref and not a raw pointer, because the component destroys itself in the next frame
    // and the Ref can then be tested.
    Ref<SmallLightFlash> lonely = Make("Lamp Without Bulb")->AddComponent<SmallLightFlash>();
    Step();
    EXPECT_FALSE(lonely) << "removed itself";
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Mesh Renderer not found"));

    SceneObject* lamp = Make("Lamp");
    // The renderer has to be on the object before the first Step; the lamp looks for it then and
    // removes itself if there is none.
    auto* renderer = lamp->AddComponent<MeshRenderer>();
    auto* flash = lamp->AddComponent<SmallLightFlash>();
    flash->scanner = true;
    flash->timeRange = Vec2(0.1f, 0.2f);
    auto on = std::make_shared<Material>();
    auto off = std::make_shared<Material>();
    flash->lightOnMat = on;
    flash->lightOffMat = off;
    Step();
    Scanner(true);
    int changes = 0;
    // Materials are told apart by address. The two shared pointers above keep both alive, so an
    // address cannot be reused during the test.
    const Material* last = &renderer->SharedMaterial(0);
    bool sawOn = false;
    // Two seconds at 0.1 to 0.2 s a change allow about 10 to 20 changes; the limit of 6 leaves
    // room for rounding to whole frames.
    for (int i = 0; i < 120; ++i) {
        Step();
        const Material* now = &renderer->SharedMaterial(0);
        if (now != last) ++changes;
        sawOn = sawOn || now == on.get();
        last = now;
    }
    EXPECT_GE(changes, 6) << "blinks every 0.1 to 0.2 seconds";
    EXPECT_TRUE(sawOn);
    Scanner(false);
    Step(2);
    EXPECT_EQ(&renderer->SharedMaterial(0), off.get()) << "shown off once stowed";
    // One second is five times the longest blink interval, so a blink still running would have
    // come round again.
    Step(60);
    EXPECT_EQ(&renderer->SharedMaterial(0), off.get());
}

// The moment, counted from the start of the scene, and the intensity expected then for a pulse
// time of 1 and a maximum of 4.
struct AlarmCase {
    float seconds;
    float intensity;
};

// The alarm's intensity is a triangle wave over twice the pulse time, shaped by the curve; starting on starts at
// the top. Without a light it removes itself.
TEST_F(Props, AlarmLightPulsesAlongATriangleWave) {
    ASSERT_TRUE(Load(R"([{"name": "Siren", "components": [{"type": "Light", "intensity": 0},
                         {"type": "AlarmLight", "alarmLight": "Siren", "pulseTime": 1, "maxIntensity": 4}]},
                        {"name": "Siren On", "components": [{"type": "Light"},
                         {"type": "AlarmLight", "alarmLight": "Siren On", "pulseTime": 1, "maxIntensity": 4, "startOn": true}]}])"))
        << ::testing::PrintToString(errors);
    auto* light = Get<Light>("Siren");
    auto* lightOn = Get<Light>("Siren On");
    Step();
    // One frame has passed. The siren climbs from 0 to 4/60, about 0.067, while the one that
    // starts on has already come down from 4 to about 3.933.
    EXPECT_NEAR(light->intensity, 4 * kFrameSeconds, 1e-3f);
    EXPECT_NEAR(lightOn->intensity, 4 * (1 - kFrameSeconds), 1e-3f);
    // The whole wave takes 2 s: up to 4 at 1 s and back to 0 at 2 s. At 2.25 s it is a quarter of
    // the way up again, hence 1.
    const AlarmCase cases[] = {{0.5f, 2}, {1.0f, 4}, {1.5f, 2}, {2.0f, 0}, {2.25f, 1}};
    // The Step above has used up one frame already, so the first case advances 29 frames and not
    // 30.
    float at = kFrameSeconds;
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Rounded and not cut off: a difference that comes out as 28.9999 in floats would
        // otherwise lose a frame, and the error would carry over to the later cases.
        Step(static_cast<int>(std::lround((c.seconds - at) * 60)));
        at = c.seconds;
        EXPECT_NEAR(light->intensity, c.intensity, 0.01f);
    }
    SceneObject* bulbless = Make("No Bulb");
    bulbless->AddComponent<AlarmLight>();
    Step();
    // Asked through the owner, which outlives the component that removed itself.
    EXPECT_EQ(bulbless->GetComponent<AlarmLight>(), nullptr);
}

// The blinker waits startTime, shows the object for onTime, then hides it for offTime between showings.
TEST_F(Props, ObjectBlinkKeepsItsOnAndOffTimes) {
    ASSERT_TRUE(Load(R"([{"name": "Sign", "components": [{"type": "ObjectBlink", "objectToBlink": "Sign/Neon",
                         "startTime": 0.5, "onTime": 0.25, "offTime": 1}], "children": [{"name": "Neon", "active": false}]}])"));
    SceneObject* neon = loaded->Find("Sign/Neon");
    struct Check {
        float at;
        bool on;
    };
    // The sign is on from 0.5 to 0.75 s and again from 1.75 to 2.0 s. Each check keeps at least
    // 0.05 s, three frames, away from a switch so that rounding cannot decide it.
    const Check checks[] = {{0.4f, false}, {0.6f, true}, {0.8f, false}, {1.7f, false}, {1.85f, true}, {2.1f, false}};
    float now = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        Step(static_cast<int>(std::lround((c.at - now) * 60)));
        now = c.at;
        EXPECT_EQ(neon->ActiveSelf(), c.on);
    }
}

// The shake stays about the parent's origin, within the strength on every axis, and keeps moving.
TEST_F(Props, ShakeObjectStaysWithinItsStrength) {
    ASSERT_TRUE(Load(R"([{"name": "Sign", "position": [5, 5, 5], "children": [{"name": "Board", "components": [
                         {"type": "ShakeObject", "shakeStrength": [0.2, 0.1, 0]}]}]}])"));
    SceneObject* board = loaded->Find("Sign/Board");
    // The parent stands at (5, 5, 5), so reading the local position shows that the shake is about
    // the parent and not about the world's origin.
    Vec3 last = board->LocalPosition();
    int moved = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        const Vec3 p = board->LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.1f + 1e-5f);
        // A strength of 0 on an axis must give exactly 0, so no tolerance is allowed here, unlike
        // on the two axes that move.
        EXPECT_EQ(p.z, 0.0f);
        if (p != last) ++moved;
        last = p;
    }
    // Some frames may repeat a position, so the test asks for movement in more than 100 of the
    // 120.
    EXPECT_GT(moved, 100);
}

// Copies of one animation start out of step: "Offset" gets a value in -1..1, different between copies.
TEST_F(Props, SetAnimOffsetDesynchronisesCopies) {
    std::vector<float> offsets;
    for (int i = 0; i < 4; ++i) {
        SceneObject* dancer = Make("Dancer " + std::to_string(i));
        auto* anim = dancer->AddComponent<Animator>();
        // The parameter is declared before the component's first run, so that there is an "Offset"
        // to write to and to read back.
        anim->AddParameter("Offset", Animator::Parameter::Type::Float);
        dancer->AddComponent<SetAnimOffset>()->anim = anim;
        // Each dancer gets its own first frame before its value is read. Earlier dancers step
        // along, but their values are already stored.
        Step();
        offsets.push_back(anim->GetFloat("Offset"));
        EXPECT_GE(offsets.back(), -1.0f);
        EXPECT_LE(offsets.back(), 1.0f);
    }
    // Comparing one pair is enough to catch a fixed value; two random floats in this range are
    // hardly ever equal.
    EXPECT_NE(offsets[0], offsets[1]);
}

// The beam: rings drop from ringStart to their heights, the glow grows and its light brightens, the sound comes
// half-way and the object switches itself off at the end. A beam starting at ground level is no division by zero.
TEST_F(Props, TeleportEffectRunsItsBeamAndSwitchesOff) {
    for (const char* start : {"[0, 10, 0]", "[0, 0, 0]"}) {
        SCOPED_TRACE(start);
        // The first pass has played the sound already; without forgetting it, the check that it
        // has not played yet would fail in the second pass.
        ForgetSounds();
        ASSERT_TRUE(Load(std::string(R"([{"name": "Beam", "components": [{"type": "Light", "intensity": 0},
            {"type": "TeleportEffect", "teleportTime": 1, "ringStart": )") +
                         start + R"(,
             "teleportRings": ["Beam/Ring0", "Beam/Ring1"], "ringHeights": [[0, 1, 0], [0, 2, 0]],
             "teleportGlowObj": "Beam/Glow", "glowLight": "Beam"}],
            "children": [{"name": "Ring0"}, {"name": "Ring1"}, {"name": "Glow"}]}])"))
            << ::testing::PrintToString(errors);
        SceneObject* beam = loaded->Find("Beam");
        // The middle of the one-second beam is frame 30. This stops at frame 28, and the three
        // frames that follow reach 31, so the sound must come in between.
        Step(Frames(0.5f) - 2);
        EXPECT_FALSE(Played(audio->teleportSFX));
        Step(3);
        EXPECT_TRUE(Played(audio->teleportSFX));
        const Vec3 ring = loaded->Find("Beam/Ring1")->LocalPosition();
        // For the start at height 0 this catches a scale worked out as 0 divided by 0, which would
        // be NaN and slip through comparisons unseen.
        EXPECT_FALSE(std::isnan(loaded->Find("Beam/Ring1")->LocalScale().x));
        EXPECT_GT(ring.y, 0.0f);
        // Half-way the light is 0.5 + 2.5 * 0.5 = 1.75. The tolerance covers the frame by which
        // the test has passed the middle.
        EXPECT_NEAR(Get<Light>("Beam")->intensity, 0.5f + 2.5f * 0.5f, 0.1f);
        Step(Frames(0.5f) + 1);
        EXPECT_FALSE(beam->ActiveSelf());
        // The ring is compared with the second entry of ringHeights: rings and heights are matched
        // by index, which is why the load below must fail when the lengths differ.
        ExpectNear(loaded->Find("Beam/Ring1")->LocalPosition(), {0, 2, 0}, 0.2f, "ring at its height");
    }
    EXPECT_TRUE(LoadFails(R"([{"name": "Beam", "components": [{"type": "TeleportEffect", "teleportRings": ["Beam"],
                                 "ringHeights": []}]}])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("ringHeights")));
}

// The storm cloud grows, lets its bolts go, shrinks and removes its whole object.
TEST_F(Props, LightningCloudRemovesItself) {
    ASSERT_TRUE(Load(R"([{"name": "Storm", "components": [{"type": "LightningCloud", "cloudGO": "Storm/Cloud",
        "lightningParticleGOs": ["Storm/Bolt"], "cloudScale": [2, 2, 2], "zapTime": 0.5}],
        "children": [{"name": "Cloud", "active": false}, {"name": "Bolt", "active": false}]}])"));
    SceneObject* cloud = loaded->Find("Storm/Cloud");
    // The level sets no cloudScaleTime, so growth takes the default 0.25 s, 15 frames. The table
    // at the end of the file checks that default.
    Step(Frames(0.25f) + 1);
    EXPECT_TRUE(cloud->ActiveSelf());
    ExpectNear(cloud->LocalScale(), {2, 2, 2}, 1e-4f, "grown");
    EXPECT_TRUE(loaded->Find("Storm/Bolt")->ActiveSelf());
    // The zap of 0.5 s and then a shrink as long as the growth, with two frames for the removal
    // itself. The cloud pointer must not be used after this.
    Step(Frames(0.5f) + Frames(0.25f) + 2);
    EXPECT_EQ(loaded->Find("Storm"), nullptr);
}

// Shown, the overlay object scales in to its full scale; hidden, it scales out and switches off.
TEST_F(Props, OverlayObjectScalesInAndOut) {
    ASSERT_TRUE(Load(
        R"([{"name": "Trophy", "components": [{"type": "OverlayObject", "fullScale": [2, 2, 2], "scaleTime": 0.5}]}])"));
    SceneObject* trophy = loaded->Find("Trophy");
    auto* overlay = Get<OverlayObject>("Trophy");
    // No trigger is fired: the object scales in because it is active when loaded. A quarter of a
    // second is half of scaleTime, so half of the full scale of 2.
    Step(Frames(0.25f));
    ExpectNear(trophy->LocalScale(), {1, 1, 1}, 0.05f, "half-way in");
    Step(Frames(0.25f) + 1);
    ExpectNear(trophy->LocalScale(), {2, 2, 2}, 1e-5f, "in");
    EXPECT_FALSE(overlay->scalingInProgress);
    overlay->HideOverlayObject(false);
    Step(Frames(0.5f) + 1);
    EXPECT_FALSE(trophy->ActiveSelf());
    ExpectNear(trophy->LocalScale(), {0, 0, 0}, 1e-5f, "out");
    // Switching the object on again is enough to restart the scale-in; it was left at scale 0, and
    // no call on the overlay itself is needed.
    trophy->SetActive(true);
    Step(Frames(0.5f) + 1);
    ExpectNear(trophy->LocalScale(), {2, 2, 2}, 1e-5f, "shown again");
}

// A ladder starts to fall on the first frame after its holder is dead, and fires its interactions exactly once,
// at triggerTime or, if the fall is shorter, at its end.
TEST_F(Props, LadderFallsOnceItsHolderIsDeadAndFiresOnce) {
    // With a fall of 0.5 s, a triggerTime of 0.25 s fires at frame 15. One of 5 s lies beyond the
    // fall, so its end at frame 30 fires instead.
    struct Case {
        float triggerTime;
        int fireFrame;  // frames into the fall
    };
    for (Case c : {Case{0.25f, 15}, Case{5.0f, 30}}) {
        SCOPED_TRACE(c.triggerTime);
        // The probe of the case before wrote here, and the size check at the end counts a single
        // case.
        journal.clear();
        ASSERT_TRUE(Load(R"([{"name": "Painter", "components": [{"type": "Character"}]},
            {"name": "Ladder", "components": [{"type": "LadderFall", "ladderHoldingCharacter": "Painter",
             "targetRotationVector": [0, 0, 90], "fallTime": 0.5, "triggerTime": )" +
                         std::to_string(c.triggerTime) +
                         R"(, "interactOnFall": [{"triggerable": "Crash#ProbeTrigger"}]}]},
            {"name": "Crash", "components": [{"type": "ProbeTrigger"}]}])"))
            << ::testing::PrintToString(errors);
        // A probe made from level data has to be pointed at the test's journal by hand; otherwise
        // its calls would not be counted there.
        Get<ProbeTrigger>("Crash")->journal = &journal;
        auto* ladder = Get<LadderFall>("Ladder");
        SceneObject* pole = loaded->Find("Ladder");
        // Ten frames with a living holder must leave the ladder upright, so the fall that follows
        // comes from the death and not from the passing of time.
        Step(10);
        EXPECT_TRUE(SameTurn(pole->LocalRotation(), math::Identity()));
        Get<Character>("Painter")->SetCurrentStatus(Character::Status::Dead);
        Step();
        EXPECT_FALSE(SameTurn(pole->LocalRotation(), math::Identity())) << "falls the frame after";
        // With the frame already stepped this reaches fireFrame - 1, frame 14 or 29, where nothing
        // may have fired. The two frames after it go to 16 or 31.
        Step(c.fireFrame - 2);
        EXPECT_EQ(ladder->TimesFired(), 0);
        Step(2);
        EXPECT_EQ(ladder->TimesFired(), 1);
        // Runs well past the end of the fall, so the early case would show a second firing if the
        // end fired again.
        Step(60);
        EXPECT_EQ(journal.size(), 1u);
        EXPECT_TRUE(SameTurn(pole->LocalRotation(), math::Euler(0, 0, 90)));
    }
}

class Lasso : public Props {
protected:
    // ASSERT_TRUE returns from the function it stands in and needs that function to return void,
    // so the lasso is handed over through the member and not as a return value.
    void LoadLasso() {
        ASSERT_TRUE(Load(R"([
            {"name": "Cowboy", "children": [{"name": "Hand", "position": [0, 1, 0]},
                {"name": "Rope", "components": [{"type": "LineRenderer"},
                    {"type": "LassoRope", "lassoRope": "Cowboy/Rope", "lassoKnot": "Loop/Knot", "handGO": "Cowboy/Hand",
                     "lassoGO": "Loop", "lassoTargetCharacter": "Outlaw", "lassoOffsetTargets": [[0, 3, 0], [0, 1, 0]],
                     "idleOffset": [0, 1, 0], "attackSpeed": 40, "idleSpinSpeed": 720, "fallSpeed": 360,
                     "fallEuler": [-90, 0, 0]}]}]},
            {"name": "Loop", "position": [0, 2, 0], "children": [{"name": "Knot"}]},
            {"name": "Outlaw", "position": [0, 0, 4], "components": [{"type": "Character"}]}
        ])"))
            << ::testing::PrintToString(errors);
        lasso = Get<LassoRope>("Cowboy/Rope");
    }
    // Owned by the loaded level; valid while that level and the rope object exist.
    LassoRope* lasso = nullptr;
};

// Twirl, throw round the offsets, cinch, drag the outlaw over with a shake, then hold him at the hand.
TEST_F(Lasso, CatchesDragsAndHoldsItsTarget) {
    LoadLasso();
    Step(5);
    EXPECT_EQ(lasso->CurrentStage(), LassoRope::Stage::Idle);
    auto* rope = Get<LineRenderer>("Cowboy/Rope");
    ASSERT_EQ(rope->PositionCount(), 2);
    ExpectNear(rope->GetPosition(0), {0, 1, 0}, 1e-5f, "rope from the hand");
    // While idle the knot is found under "Loop" at the top of the scene. After the catch the same
    // knot has to be looked up through the outlaw.
    ExpectNear(rope->GetPosition(1), loaded->Find("Loop/Knot")->Position(), 1e-5f, "to the knot");
    Fire(lasso);
    // The limit of 300 frames is five seconds for the throw, the cinching and the drag; the stages
    // on the way are not checked one by one.
    ASSERT_TRUE(StepUntil([&] { return lasso->CurrentStage() == LassoRope::Stage::Holding; }, 300));
    EXPECT_EQ(Haptics(Effect::MediumTap), 1);
    EXPECT_TRUE(camControl->cameraShaking);
    SceneObject* outlaw = loaded->Find("Outlaw");
    ASSERT_NE(outlaw->Find("Loop"), nullptr) << "the loop rides on the outlaw";
    // The level gives no blend offsets, so this is the default of blend1Offset, which the table at
    // the end of the file also checks. Changing that default means changing both.
    ExpectNear(outlaw->Find("Loop/Knot")->LocalPosition(), {0, 0, 0.3425f}, 1e-5f, "cinched");
    // The turn comes from fallEuler in the level data.
    EXPECT_TRUE(SameTurn(outlaw->Rotation(), math::Euler(-90, 0, 0)));
    // Taken after the stage has changed to Holding; from here the outlaw may not drift during half
    // a second.
    const Vec3 held = outlaw->Position();
    Step(30);
    ExpectNear(outlaw->Position(), held, 1e-5f, "held at the hand");
}

// A target zapped and removed while held ends the lasso's work without touching it again.
TEST_F(Lasso, TargetDestroyedWhileHeldEndsTheLasso) {
    LoadLasso();
    Step();
    Fire(lasso);
    ASSERT_TRUE(StepUntil([&] { return lasso->CurrentStage() == LassoRope::Stage::Holding; }, 300));
    Component::Destroy(loaded->Find("Outlaw"));
    // The lasso has to notice by itself that its target has gone; nothing tells it, and it gets
    // three frames to reach Ended.
    Step(3);
    EXPECT_EQ(lasso->CurrentStage(), LassoRope::Stage::Ended);
    Step(10);
    // Ten further frames after the end would log an error if the lasso still worked on the missing
    // target.
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// The target is a required field, so the load itself fails and the error names it. For the same
// reason the table of kinds below has to supply one for LassoRope.
TEST_F(Lasso, WithoutItsTargetIsRefusedAtLoad) {
    EXPECT_TRUE(LoadFails(R"([{"name": "Rope", "components": [{"type": "LassoRope"}]}])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("lassoTargetCharacter")));
}

// Beats (2, 3, 4, 0) with a pulse of 0.5 s pulse after waits of 1.5, 2.5 and 3.5 s, then start over; the stack
// bounces on the big beat and is back in place between beats.
TEST_F(Props, SpeakerRhythmPulsesOnItsBeatsThenStartsOver) {
    ASSERT_TRUE(Load(R"([{"name": "Stack", "position": [0, 1, 0], "components": [{"type": "SpeakerControl",
        "bigSpeakers": ["Stack/Woofer"], "bigScale": [1.5, 1.5, 1.5], "bigPulseTime": 0.5, "bigRhythm": [2, 3, 4, 0]}],
        "children": [{"name": "Woofer"}]}])"));
    Step();
    auto* stack = Get<SpeakerControl>("Stack");
    SceneObject* woofer = loaded->Find("Stack/Woofer");
    Fire(stack);
    // An entry is the wait and its pulse together: 2 with a pulse of 0.5 waits 1.5 s. Adding the
    // pulses in between, the beats start at 1.5, 4.5 and 8.5 s.
    const float starts[] = {1.5f, 1.5f + 0.5f + 2.5f, 1.5f + 0.5f + 2.5f + 0.5f + 3.5f};
    float now = 0;
    for (int beat = 0; beat < 3; ++beat) {
        SCOPED_TRACE(beat);
        // Stops one frame before the beat, and the two frames below end one frame after it, so
        // each beat is pinned to within a frame.
        Step(Frames(starts[beat] - now) - 1);
        EXPECT_EQ(stack->BigPulses(), beat);
        Step(2);
        EXPECT_EQ(stack->BigPulses(), beat + 1);
        Step(Frames(0.25f) - 1);
        // The peak scale is 1.5, and the default bounce of 0.25 lifts the stack from 1 to about
        // 1.25. The limits of 1.3 and 1.1 allow for not hitting the peak exactly.
        EXPECT_GT(woofer->LocalScale().x, 1.3f) << "swollen mid-pulse";
        EXPECT_GT(loaded->Find("Stack")->LocalPosition().y, 1.1f) << "bounced";
        // The frames stepped in this round add up to the beat's start plus 0.25 s, the middle of
        // the pulse.
        now = starts[beat] + 0.25f;
    }
    Step(Frames(0.25f) + 2);
    ExpectNear(loaded->Find("Stack")->LocalPosition(), {0, 1, 0}, 1e-5f, "back in place");
    // The entry 0 ends the pass without a wait of its own, so the next pulse is due after the
    // first entry's 1.5 s.
    Step(Frames(1.5f));
    EXPECT_EQ(stack->BigPulses(), 4) << "the pass started over";
}

// A reset and a trigger before the loops noticed the reset leave one loop pulsing, not two; a list with no
// entry to end its pass runs to its end and starts over.
TEST_F(Props, SpeakerRestartLeavesOneLoopAndAListWithoutAnEndStartsOver) {
    ASSERT_TRUE(Load(R"([{"name": "Stack", "components": [{"type": "SpeakerControl", "bigSpeakers": ["Stack/W"],
        "bigPulseTime": 0.1, "bigRhythm": [1, 2]}], "children": [{"name": "W"}]}])"));
    Step();
    auto* stack = Get<SpeakerControl>("Stack");
    Fire(stack);
    // Stops inside the first wait of 1 - 0.1 = 0.9 s, so the first loop is alive and has not
    // pulsed yet.
    Step(Frames(0.5f));
    Fire(stack, true);
    // No frame lies between the reset and this trigger, so the old loop had no chance to see the
    // reset and could take the new start for its own.
    Fire(stack);
    Step(Frames(0.9f) + 2);
    // A surviving old loop would have pulsed 0.4 s after the restart and made this 2.
    EXPECT_EQ(stack->BigPulses(), 1) << "one loop: its first beat after 0.9 s";
    // The second entry waits 1.9 s after a pulse of 0.1 s, so its beat falls 2.9 s after the
    // restart. The first entry's next beat follows at 3.9 s.
    Step(Frames(2.0f));
    EXPECT_EQ(stack->BigPulses(), 2) << "the second beat";
    Step(Frames(1.0f));
    EXPECT_EQ(stack->BigPulses(), 3) << "past the end of the list the pass starts over";
}

// The swirl turns its pieces round the centre; on reset each piece flies to its fix pose after its delay, with a
// tap, and the camera shakes.
TEST_F(Props, SwirlyThingSwirlsThenReassembles) {
    ASSERT_TRUE(Load(R"([{"name": "Swirl", "components": [{"type": "SwirlyThing", "swirlyRotateDir": [0, 1, 0],
        "swirlyRotateSpeed": 90, "swirlyGOs": ["Swirl/A", "Swirl/B"], "swirlyFixGO": ["Fix/A", "Fix/B"],
        "swirlyRotationModifier": [1, 0], "swirlyLocalRotation": [[0, 0, 0], [0, 0, 0]], "fixDelay": [0, 0.5],
        "fixLerpTime": [0.25, 0.25]}], "children": [{"name": "A", "position": [2, 0, 0]}, {"name": "B", "position": [0, 0, 2]}]},
        {"name": "Fix", "children": [{"name": "A", "position": [0, 5, 0], "scale": [2, 2, 2]}, {"name": "B", "position": [0, 6, 0]}]}])"))
        << ::testing::PrintToString(errors);
    auto* swirl = Get<SwirlyThing>("Swirl");
    SceneObject* a = loaded->Find("Swirl/A");
    SceneObject* b = loaded->Find("Swirl/B");
    Step();
    Fire(swirl);
    Step(60);
    // 90 degrees a second for 60 frames about the y axis take (2, 0, 0) to (0, 0, -2).
    ExpectNear(a->Position(), {0, 0, -2}, 0.05f, "a quarter turn round the centre in a second");
    // The lists are matched by index: B is the second piece and has the second modifier, which
    // multiplies its turn by 0.
    ExpectNear(b->Position(), {0, 0, 2}, 1e-5f, "a modifier of 0 keeps it still");
    Fire(swirl, true);
    // The heavy tap and the shake come with the reset itself, before any frame; the medium taps
    // come later, as pieces arrive.
    EXPECT_EQ(Haptics(Effect::HeavyTap), 1);
    EXPECT_TRUE(camControl->cameraShaking);
    // A has no delay and flies for 0.25 s, which is 15 frames; one more is given for slack.
    Step(Frames(0.25f) + 1);
    ExpectNear(a->Position(), {0, 5, 0}, 1e-5f, "A fixed");
    ExpectNear(a->LocalScale(), {2, 2, 2}, 1e-5f, "at its fix scale");
    EXPECT_EQ(swirl->FixedCount(), 1);
    // B waits 0.5 s and flies 0.25 s, so it is due at frame 45; with the 16 frames above this ends
    // at 46.
    Step(Frames(0.5f));
    ExpectNear(b->Position(), {0, 6, 0}, 1e-5f, "B after its delay");
    EXPECT_EQ(swirl->FixedCount(), 2);
    // One tap for each piece that reached its place.
    EXPECT_EQ(Haptics(Effect::MediumTap), 2);
}

TEST_F(Props, SwirlyThingWithUnevenListsIsRefusedAtLoad) {
    EXPECT_TRUE(LoadFails(R"([{"name": "Swirl", "components": [{"type": "SwirlyThing", "swirlyGOs": ["Swirl"],
        "swirlyFixGO": ["Swirl"], "swirlyRotationModifier": [1, 1], "swirlyLocalRotation": [[0, 0, 0]],
        "fixDelay": [0], "fixLerpTime": []}]}])"));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("swirlyRotationModifier")));
    // Both faults are expected from a single load, so the checks must go on after the first uneven
    // list and not stop there.
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("fixLerpTime")));
}

// The components scenes carry without behaviour load with their fields and leave the scene as it was.
TEST_F(Props, EmptyAndInertComponentsLoadAndDoNothing) {
    // Two entries would act with other data: GodRay turns by default, so its rotation is set to 0
    // here, and PlankLookAt is left without a target to look at.
    ASSERT_TRUE(Load(R"([{"name": "Odds", "position": [1, 2, 3], "components": [{"type": "ScaleAndRotRandomizer"},
        {"type": "DEVChangeAnim"}, {"type": "CursorControl"}, {"type": "AnimationEventIgnorer"}, {"type": "ParticleFix"},
        {"type": "SkyBugFix"}, {"type": "Tunnel", "tunnelWaypoints": ["Odds"]}, {"type": "GodRay", "rotation": [0, 0, 0]},
        {"type": "PlankLookAt"}, {"type": "SetExpressionNoCharacter"}]}])"))
        << ::testing::PrintToString(errors);
    // Called directly, in place of an animation's event; it has to be accepted and leave no trace.
    Get<AnimationEventIgnorer>("Odds")->StartTalking(3);
    Step(30);
    SceneObject* odds = loaded->Find("Odds");
    ExpectNear(odds->Position(), {1, 2, 3}, 1e-6f, "not moved");
    EXPECT_TRUE(SameTurn(odds->Rotation(), math::Identity()));
    ExpectNear(camControl->Owner()->Position(), {0, 0, 0}, 1e-6f, "the camera is left where it is");
    // Warnings count as well as errors, so a plank without a target has to keep quiet about it.
    EXPECT_EQ(log.Count(Log::Level::Error) + log.Count(Log::Level::Warning), 0);
}

// A god ray turns about its own axes; a plank end keeps looking at its target.
TEST_F(Props, GodRayTurnsAndPlankLooksAtItsTarget) {
    ASSERT_TRUE(Load(R"([{"name": "Ray", "components": [{"type": "GodRay"}]},
        {"name": "Plank", "components": [{"type": "PlankLookAt", "plankTarget": "Deck"}]},
        {"name": "Deck", "position": [3, 0, 0]}])"));
    Step(60);
    // The level leaves out rotation, so the default of 45 degrees a second about z applies, and 60
    // frames make one second of it.
    EXPECT_NEAR(loaded->Find("Ray")->EulerAngles().z, 45.0f, 0.1f);
    ExpectNear(loaded->Find("Plank")->Forward(), {1, 0, 0}, 1e-4f, "looking at the deck");
    // The plank stands at the origin, so the direction to the deck is simply the deck's position
    // made unit length: first +x, now -z. One frame has to be enough to follow.
    loaded->Find("Deck")->SetPosition({0, 0, -3});
    Step();
    ExpectNear(loaded->Find("Plank")->Forward(), {0, 0, -1}, 1e-4f, "following it");
}

// The fields text is spliced into the JSON straight after the type's value, so it is either empty
// or starts with a comma.
struct KindCase {
    const char* type;
    const char* fields;  // designer fields the kind cannot load without
    std::function<void(Component*)> defaults;
};

// EXPECT_NE and not an assertion, because a gtest assertion cannot be used in a function that
// returns a value. A wrong type is reported here and null is handed back.
template <typename T>
T* As(Component* c) {
    auto* t = dynamic_cast<T*>(c);
    EXPECT_NE(t, nullptr);
    return t;
}

// Every kind of the vehicles, doors and props is known to the loader by its data name and comes with the
// defaults designers count on when they leave a field out.
TEST_F(Props, EveryKindLoadsByNameWithItsDefaults) {
    // Each row's name is compared letter for letter with TypeName, including case:
    // "locomotiveController" starts with a small letter although its class does not.
    const KindCase cases[] = {
        {"MovingCar", "",
         [](Component* c) {
             auto* car = As<MovingCar>(c);
             EXPECT_EQ(car->defaultMoveSpeed, 4.0f);
             EXPECT_EQ(car->wheelSpeedOverride, 8.0f);
             EXPECT_EQ(car->rotationSpeed, 360.0f);
             EXPECT_FLOAT_EQ(car->wheelRotationFactor, 114.65f);
             EXPECT_EQ(car->wheelRotationDirection, Vec3(-1, 0, 0));
             EXPECT_EQ(car->wheels.size(), 4u);
             EXPECT_EQ(car->bobSpeed, 1.0f);
         }},
        {"TriggerTruckStop", "", [](Component* c) { EXPECT_FALSE(As<TriggerTruckStop>(c)->stopping); }},
        {"RoadZ", R"(, "roadEndZ": 10)",
         [](Component* c) {
             EXPECT_EQ(As<RoadZ>(c)->roadSpeed, 8.0f);
             EXPECT_FLOAT_EQ(As<RoadZ>(c)->scaleFactor, 0.05f);
         }},
        {"locomotiveController", "",
         [](Component* c) {
             EXPECT_EQ(As<LocomotiveController>(c)->speed, 500.0f);
             EXPECT_TRUE(As<LocomotiveController>(c)->useLod);
         }},
        {"FallOffVehicle", "", [](Component* c) { EXPECT_EQ(As<FallOffVehicle>(c)->rotationSpeed, 360.0f); }},
        {"TriggerDoor", "",
         [](Component* c) {
             auto* door = As<TriggerDoor>(c);
             EXPECT_EQ(door->rotationTime, 0.5f);
             EXPECT_TRUE(door->playSFX && door->playHaptic);
             EXPECT_NEAR(door->openCurve.Evaluate(1), 1.0f, 1e-5f);
             // A straight curve would give exactly 0.05 here, so a smaller value shows that the
             // door starts slowly.
             EXPECT_LT(door->openCurve.Evaluate(0.05f), 0.05f) << "flat at the start";
         }},
        {"TruckDoor", "",
         [](Component* c) {
             EXPECT_EQ(As<TruckDoor>(c)->rotationTime, 0.5f);
             EXPECT_EQ(As<TruckDoor>(c)->bounceTime, 0.5f);
         }},
        {"TriggerDoorElevator", "",
         [](Component* c) {
             auto* lift = As<TriggerDoorElevator>(c);
             EXPECT_EQ(lift->openTime, 0.5f);
             EXPECT_TRUE(lift->playSFX);
             // Two mirrored offsets, one for each side, which slide apart by half a unit along x.
             EXPECT_EQ(lift->openPosition, (std::vector<Vec3>{{0.5f, 0, 0}, {-0.5f, 0, 0}}));
         }},
        {"TriggerDoorGameshow", "",
         [](Component* c) {
             EXPECT_EQ(As<TriggerDoorGameshow>(c)->openPosition, Vec3(0, -2.5f, 0));
             EXPECT_TRUE(As<TriggerDoorGameshow>(c)->playSFX && As<TriggerDoorGameshow>(c)->playHaptic);
         }},
        {"TriggerDoorSphincter", "",
         [](Component* c) {
             EXPECT_EQ(As<TriggerDoorSphincter>(c)->closedScale, Vec3(1));
             // Open means squeezed to nothing along x while y and z keep their size.
             EXPECT_EQ(As<TriggerDoorSphincter>(c)->openScale, Vec3(0, 1, 1));
         }},
        {"TriggerRam", "", [](Component* c) { EXPECT_FALSE(As<TriggerRam>(c)->ramming); }},
        {"TriggerPlankDisembark", "",
         [](Component* c) {
             EXPECT_EQ(As<TriggerPlankDisembark>(c)->extendSpeed, 10.0f);
             EXPECT_EQ(As<TriggerPlankDisembark>(c)->dropRotationSpeed, 360.0f);
         }},
        {"TriggerPlayerPlank", "",
         [](Component* c) { EXPECT_FLOAT_EQ(As<TriggerPlayerPlank>(c)->splashTimeLerp, 0.85f); }},
        {"TriggerPirateRescue", "",
         [](Component* c) {
             auto* rescue = As<TriggerPirateRescue>(c);
             // The plank walk test of the pirate levels uses these three numbers as fallbacks when
             // a level leaves the fields out: 2 + 3 + 2 = 7 s until the plank is down. A changed
             // default has to be changed there too.
             EXPECT_EQ(rescue->offscreenMoveTime, 2.0f);
             EXPECT_EQ(rescue->onScreenMoveTime, 3.0f);
             EXPECT_EQ(rescue->gangPlankTime, 2.0f);
         }},
        {"Spinner", "", [](Component* c) { EXPECT_FALSE(As<Spinner>(c)->scanner); }},
        {"SmallLightFlash", "", [](Component* c) { EXPECT_TRUE(As<SmallLightFlash>(c)->scannerOn); }},
        {"GodRay", "", [](Component* c) { EXPECT_EQ(As<GodRay>(c)->rotation, Vec3(0, 0, 45)); }},
        {"PlankLookAt", "", [](Component* c) { As<PlankLookAt>(c); }},
        {"AlarmLight", "",
         [](Component* c) {
             EXPECT_EQ(As<AlarmLight>(c)->pulseTime, 3.0f);
             EXPECT_EQ(As<AlarmLight>(c)->maxIntensity, 5.0f);
         }},
        {"ObjectBlink", "",
         [](Component* c) {
             EXPECT_EQ(As<ObjectBlink>(c)->onTime, 0.5f);
             EXPECT_EQ(As<ObjectBlink>(c)->offTime, 1.0f);
         }},
        {"ShakeObject", "",
         [](Component* c) {
             auto* shake = As<ShakeObject>(c);
             EXPECT_EQ(shake->shakeStrength, Vec3(0.1f));
             EXPECT_FLOAT_EQ(shake->shakesDelay, 0.025f);
             // The curve runs from full strength down to nothing, so a shake shaped by it dies
             // away.
             EXPECT_NEAR(shake->shakeCurve.Evaluate(0), 1.0f, 1e-5f);
             EXPECT_NEAR(shake->shakeCurve.Evaluate(1), 0.0f, 1e-5f);
         }},
        {"SetAnimOffset", "", [](Component* c) { As<SetAnimOffset>(c); }},
        {"SetExpressionNoCharacter", "", [](Component* c) { As<SetExpressionNoCharacter>(c); }},
        {"TeleportEffect", "",
         [](Component* c) {
             auto* beam = As<TeleportEffect>(c);
             EXPECT_EQ(beam->centerHeight, Vec3(0, 1.5f, 0));
             EXPECT_EQ(beam->ringStart, Vec3(0, 10, 0));
             EXPECT_FLOAT_EQ(beam->teleportTime, 1.2f);
         }},
        {"LightningCloud", "",
         [](Component* c) {
             auto* cloud = As<LightningCloud>(c);
             EXPECT_EQ(cloud->cloudScale, Vec3(0.3f));
             // The storm cloud test above leaves this field out and counts its frames by 0.25 s.
             EXPECT_EQ(cloud->cloudScaleTime, 0.25f);
             EXPECT_FLOAT_EQ(cloud->zapTime, 1.2f);
         }},
        {"OverlayObject", "",
         [](Component* c) {
             EXPECT_EQ(As<OverlayObject>(c)->fullScale, Vec3(1));
             EXPECT_EQ(As<OverlayObject>(c)->scaleTime, 1.0f);
             EXPECT_TRUE(As<OverlayObject>(c)->disableCamera);
         }},
        {"LadderFall", "", [](Component* c) { As<LadderFall>(c); }},
        {"LassoRope", R"(, "lassoTargetCharacter": "Kind/Target")",
         [](Component* c) {
             auto* lasso = As<LassoRope>(c);
             EXPECT_EQ(lasso->cinchTime, 0.5f);
             EXPECT_EQ(lasso->fallExtraOffset, Vec3(0, 0.3f, 0));
             EXPECT_EQ(lasso->blend0Offset, Vec3(0, 0, 1.225f));
             // The catch test above expects the cinched knot at exactly this offset.
             EXPECT_EQ(lasso->blend1Offset, Vec3(0, 0, 0.3425f));
         }},
        {"SpeakerControl", "",
         [](Component* c) { EXPECT_EQ(As<SpeakerControl>(c)->speakerBounce, Vec3(0, 0.25f, 0)); }},
        {"SwirlyThing", "",
         [](Component* c) {
             EXPECT_EQ(As<SwirlyThing>(c)->swirlyRotateDir, Vec3(0, 0, 1));
             EXPECT_EQ(As<SwirlyThing>(c)->swirlyRotateSpeed, 22.5f);
         }},
        {"Tunnel", "", [](Component* c) { EXPECT_TRUE(As<Tunnel>(c)->tunnelWaypoints.empty()); }},
        {"ParticleFix", "", [](Component* c) { As<ParticleFix>(c); }},
        {"SkyBugFix", "", [](Component* c) { As<SkyBugFix>(c); }},
        {"ScaleAndRotRandomizer", "", [](Component* c) { As<ScaleAndRotRandomizer>(c); }},
        {"DEVChangeAnim", "", [](Component* c) { As<DEVChangeAnim>(c); }},
        {"CursorControl", "", [](Component* c) { As<CursorControl>(c); }},
        {"AnimationEventIgnorer", "", [](Component* c) { As<AnimationEventIgnorer>(c); }},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.type);
        // The child with a Character is there for LassoRope, whose required target is
        // "Kind/Target". It is loaded for the other kinds too and does not disturb them.
        ASSERT_TRUE(Load(std::string(R"([{"name": "Kind", "components": [{"type": ")") + k.type + "\"" + k.fields +
                         R"(}], "children": [{"name": "Target", "components": [{"type": "Character"}]}]}])"))
            << ::testing::PrintToString(errors);
        // Reset for each kind, so a name that matches no component ends the test at the assertion
        // below instead of checking the component of the row before.
        Component* made = nullptr;
        for (const auto& c : loaded->Find("Kind")->Components())
            if (std::string_view(c->TypeName()) == k.type) made = c.get();
        ASSERT_NE(made, nullptr);
        // No frame is stepped between the load and this check. Kinds such as SmallLightFlash and
        // AlarmLight would remove themselves at their first run here, having no renderer or light,
        // and the pointer would be left dangling.
        k.defaults(made);
    }
}
