/*
 * Runs single escape and arrival actions on a character with a body and checks where each one
 * leaves it: its parent, position, animation and visibility. The fixture makes a character in the
 * Escaping status, and the tests set up props, start the action directly and step to its end.
 * Several tests stop partway, often when the character changes parent, to look at the middle of
 * the move. Expected lengths are written as seconds times 60 frames, with a small margin for the
 * frames lost between phases.
 */
#include "ScriptedActionFixture.h"

#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "scripted_actions/SACraneEscape.h"
#include "scripted_actions/SADaringRopeEscape.h"
#include "scripted_actions/SAEscapeDino.h"
#include "scripted_actions/SAEscapeSmoke.h"
#include "scripted_actions/SAEscapeTeleport.h"
#include "scripted_actions/SAHorsebackEscape.h"
#include "scripted_actions/SASwingIn.h"
#include "scripted_actions/SATeleportIn.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;
using A = Character::Anim;

// Every escape runs for a fleeing character and must reach its end; each test checks where that end leaves it.
class EscapeActions : public ScriptedActionFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the character and its body are made with the helpers
        // of that fixture.
        ScriptedActionFixture::SetUp();
        fleeing = Person("Fleeing", S::Escaping);
        anim = GiveBody(fleeing);
        // The layer of this one outer mesh tells the tests whether the body is shown or hidden.
        mesh = fleeing->myOutside->meshGOs[0].Get();
    }
    template <typename T>
    T* Escape(const std::string& name) {
        return Action<T>(name, S::Escaping);
    }
    // Props start switched off, so finding one active later proves that the action switched it on.
    SceneObject* Inactive(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent);
        o->SetActive(false);
        return o;
    }
    // Frames to the end of the run; fails the test past the limit.
    int RunToEnd(ScriptedAction* action, int maxFrames = 900) {
        const int frames = FramesUntilEnd(action->StartFor(fleeing), maxFrames);
        EXPECT_NE(frames, -1) << "the escape never ended";
        return frames;
    }

    Character* fleeing = nullptr;
    Animator* anim = nullptr;
    SceneObject* mesh = nullptr;
};

TEST_F(EscapeActions, TeleportLaughsBurstsTheEffectAndHidesBothBodies) {
    fleeing->Owner()->SetPosition({3, 0, 4});
    SceneObject* holder = Make("Holder");
    // The effect hangs under a holder, so a null parent afterwards shows that the action detached
    // it.
    SceneObject* effect = Inactive("Teleport", holder);
    auto* teleport = Escape<SAEscapeTeleport>("Teleport Away");
    teleport->teleportObject = effect;
    SequenceHandle run = teleport->StartFor(fleeing);
    Step();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->Parent(), nullptr);
    EXPECT_EQ(effect->Position(), Vec3(3, 0, 4));
    EXPECT_EQ(AnimOf(anim), A::Stand_Laugh_Still);
    // The body is still visible while the laugh plays. It moves to the hidden layer only by the
    // end of the run.
    EXPECT_EQ(mesh->Layer(), 0);
    const int frames = FramesUntilEnd(run);
    // 72 frames are 1.2 seconds.
    EXPECT_NEAR(frames, 72, 2);
    EXPECT_EQ(mesh->Layer(), Constants::layerHide);
    // The character is hidden where it stands and is not moved away.
    EXPECT_EQ(fleeing->Owner()->Position(), Vec3(3, 0, 4));
}

TEST_F(EscapeActions, SmokeBombThenSneakAlongTheRouteFromTheSneakStart) {
    SceneObject* smoke = Inactive("Smoke", Make("Holder"));
    auto* sneak = Escape<SAEscapeSmoke>("Sneak Off");
    sneak->smokeBomb = smoke;
    sneak->sneakTeleport = Node("Behind Cart", {5, 0, 0});
    // The empty entry in the middle must be skipped, with the walk going on from the corner to the
    // alley.
    sneak->sneakRoute = {Node("Corner", {5, 0, 2}), nullptr, Node("Alley", {7, 0, 2})};
    sneak->sneakSpeed = 4;
    SequenceHandle run = sneak->StartFor(fleeing);
    Step();
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_EQ(smoke->Position(), Vec3(0.0f));
    Step(20);
    EXPECT_EQ(AnimOf(anim), A::Sneak);
    EXPECT_FLOAT_EQ(anim->GetFloat(Constants::speed), 4);
    // At speed 4 a walk from the origin would cover less than 1.5 units in these 21 frames, so an
    // x of 5 or more can only come from the jump.
    EXPECT_GE(fleeing->Owner()->Position().x, 5) << "jumped to the sneak start";
    EXPECT_NE(FramesUntilEnd(run), -1);
    // The route is 2 units to the corner and 2 more to the alley, about one second at this speed.
    EXPECT_TRUE(math::Arrived(fleeing->Owner()->Position(), Vec3(7, 0, 2)));
}

TEST_F(EscapeActions, DinosaurBitesTheCharacterUpAndSwingsAwayDroppingItsObject) {
    SceneObject* dino = Inactive("Dino");
    SceneObject* head = Make("Head", dino);
    SceneObject* jaw = Make("Jaw", head);
    SceneObject* drop = Inactive("Basket");
    auto* bite = Escape<SAEscapeDino>("Bite");
    bite->dinoGO = dino;
    bite->headGO = head;
    bite->jawGO = jaw;
    bite->dropObject = drop;
    // Short times keep the run brief, and the expected frame count below is built from the same
    // two values.
    bite->dinoRotateTime = 0.5f;
    bite->dinoBiteTime = 0.25f;
    SequenceHandle run = bite->StartFor(fleeing);
    Step();
    EXPECT_TRUE(dino->ActiveSelf());
    EXPECT_EQ(AnimOf(anim), A::Stand_Laugh_Still);
    EXPECT_NEAR(dino->Position().x, -33.25f, 1e-3);
    EXPECT_EQ(dino->LocalScale(), Vec3(2.0f));
    // The object to drop is placed 10 units up at the start but stays inactive until after the
    // bite.
    EXPECT_NEAR(drop->Position().y, 10, 1e-4);
    // The bite is recognised by the character becoming a child of the dinosaur. The frame count
    // further down starts from this moment.
    ASSERT_TRUE(StepUntil([&] { return fleeing->Owner()->Parent() == dino; }, 60));
    EXPECT_EQ(AnimOf(anim), A::Idle) << "the after-bite animation";
    EXPECT_TRUE(math::SameRotation(jaw->LocalRotation(), math::Euler(bite->jawOpenEuler)));
    EXPECT_FALSE(drop->ActiveSelf());
    const int frames = FramesUntilEnd(run);
    // The bite time, the turn and 2 further seconds make 2.75 seconds, or 165 frames.
    EXPECT_NEAR(frames, (0.25f + 0.5f + 2) * 60, 3);
    EXPECT_TRUE(drop->ActiveSelf());
    EXPECT_TRUE(math::SameRotation(jaw->LocalRotation(), math::Euler(bite->jawCloseEuler)));
    // The dinosaur has turned back to the rotation it started from, with the character still
    // attached.
    EXPECT_TRUE(math::SameRotation(dino->Rotation(), math::Euler(bite->dinoStartOffsetEuler)));
    EXPECT_EQ(fleeing->Owner()->Parent(), dino) << "carried off";
}

TEST_F(EscapeActions, CraneHooksLiftsAndFlingsTheBodyAway) {
    SceneObject* arm = Make("Arm");
    arm->SetLocalEulerAngles({300, 20, 0});
    SceneObject* hook = Make("Hook", arm);
    auto* crane = Escape<SACraneEscape>("Crane");
    crane->craneArm = arm;
    crane->craneHook = hook;
    crane->grabTime = 0.25f;
    crane->delayTime = 0.25f;
    crane->spinTime = 0.5f;
    crane->endWait = 0.5f;
    fleeing->SetCurrentStatus(S::Default);  // no readiness check: it acts whatever the status
    SequenceHandle run = crane->StartFor(fleeing);
    // The grab takes 15 frames, so 30 are enough for the character to end up under the hook.
    ASSERT_TRUE(StepUntil([&] { return fleeing->Owner()->Parent() == hook; }, 30));
    EXPECT_EQ(AnimOf(anim), A::Floating_Falling);
    const int frames = FramesUntilEnd(run);
    // Four phases adding up to 1.5 seconds, or 90 frames.
    EXPECT_NEAR(frames, (0.25f + 0.25f + 0.5f + 0.5f) * 60, 4)
        << "from the hooking: the delay, the lift, the spin, the end wait";
    Step(2);
    EXPECT_EQ(fleeing->Owner()->Parent(), nullptr);
    // The inner body has its own parent link, so it is checked apart from the character, which is
    // now free of the hook.
    EXPECT_EQ(fleeing->myInside->Owner()->Parent(), fleeing->Owner()) << "the body is back under its character";
    // The arm's starting angle is recorded as 300, not as the equal angle of -60.
    EXPECT_NEAR(crane->startingXEuler, 300, 1e-3);
    // The arm began at 20 and should stand at 20 + 180 + 45 = 245 degrees. DeltaAngle compares the
    // two as angles, so a full turn between them makes no difference.
    EXPECT_NEAR(math::DeltaAngle(arm->LocalEulerAngles().y, 20 + 180 + 45), 0, 1e-2) << "cooled down";
    const Vec3 before = fleeing->Owner()->Position();
    Step(30);
    // The flight outlasts the run: 4 units in 30 frames is 8 units a second along z.
    EXPECT_NEAR(fleeing->Owner()->Position().z - before.z, 4, 0.1f) << "flies on at its vector";
}

TEST_F(EscapeActions, DaringRopeIsCaughtAtItsAngleAndTheFlightEndsAtTheLastPoint) {
    struct Case {
        float catchAt;
        bool caught;
    };
    // The rope swings from -30 to 30 degrees, so 0 is passed on the way while 90 is out of reach.
    for (const Case k : {Case{0, true}, Case{90, false}}) {
        SCOPED_TRACE(k.catchAt);
        // The first case leaves the character at the landing point, so it is put back at the
        // origin, free of a parent, before the next one.
        fleeing->Owner()->SetParent(nullptr);
        fleeing->Owner()->SetPosition(Vec3(0.0f));
        SceneObject* pivot = Make("Pivot");
        pivot->SetPosition({0, 5, 0});
        // The action sits on the pivot itself, and a caught character becomes a child of that same
        // object.
        auto* rope = pivot->AddComponent<SADaringRopeEscape>();
        rope->statusForAction = S::Escaping;
        rope->ropeRenderer = Make("Rope")->AddComponent<LineRenderer>();
        rope->handGO = Make("Hand", fleeing->Owner());
        rope->xStart = -30;
        rope->xEnd = 30;
        rope->xRopeCatch = k.catchAt;
        rope->swingTime = 0.5f;
        rope->flyingWaypoints = {Node("Landing", {3, 0, 0})};
        SequenceHandle run = rope->StartFor(fleeing);
        EXPECT_FALSE(rope->ropeRenderer->Enabled()) << "hidden until caught";
        EXPECT_EQ(rope->ropeRenderer->PositionCount(), 2);
        bool everCaught = false;
        while (run.IsRunning() && fleeing->Owner()->Parent() != pivot && Time::FrameCount() < 10000) Step();
        // The loop also stops when the run ends, so the parent is read again to tell a catch from
        // a miss.
        everCaught = fleeing->Owner()->Parent() == pivot;
        EXPECT_EQ(everCaught, k.caught);
        if (everCaught) {
            EXPECT_TRUE(rope->ropeRenderer->Enabled());
        }
        EXPECT_NE(FramesUntilEnd(run), -1);
        EXPECT_EQ(fleeing->Owner()->Parent(), nullptr);
        EXPECT_FALSE(rope->ropeRenderer->Enabled());
        // Caught or not, the character ends at the last flying point, so a missed rope does not
        // strand it.
        EXPECT_TRUE(math::Arrived(fleeing->Owner()->Position(), Vec3(3, 0, 0)));
    }
}

// The landing wait counts from the let-go: a quick fall waits it out, a slow one ends on landing.
TEST_F(EscapeActions, SwingInLandsAndWaitsOutWhatIsLeftOfTheLandingWait) {
    struct Case {
        float fallSpeed;
        float landWait;
        bool endsOnLanding;
    };
    // The character hangs 3 units below a pivot at height 5, so it lets go at least 2 units above
    // the deck. At speed 2 that fall lasts a second or more, far beyond the 0.1 second wait. At
    // speed 60 it takes under a dozen frames of the 60 to wait.
    for (const Case k : {Case{60, 1, false}, Case{2, 0.1f, true}}) {
        SCOPED_TRACE(k.fallSpeed);
        SceneObject* pivot = Make("Pivot");
        pivot->SetPosition({0, 5, 0});
        // The parent is set without keeping the world position, and the local offset then hangs
        // the character straight below the pivot.
        fleeing->Owner()->SetParent(pivot, false);
        fleeing->Owner()->SetLocalPosition({0, -3, 0});
        auto* swing = pivot->AddComponent<SASwingIn>();
        swing->statusForAction = S::Escaping;
        swing->swingTime = 0.25f;
        swing->parentBEuler = {-40, 0, 0};
        SceneObject* deck = Node("Deck", {0, 0, 3}, {0, 90, 0});
        swing->landGO = deck;
        swing->fallSpeed = k.fallSpeed;
        swing->landWait = k.landWait;
        SequenceHandle run = swing->StartFor(fleeing);
        int frame = 0, landed = -1;
        for (; run.IsRunning() && frame < 600; ++frame) {
            Step();
            // Exact equality is enough, because landing puts the character precisely on the deck.
            // Only the first such frame is kept.
            if (landed < 0 && fleeing->Owner()->Position() == deck->Position()) landed = frame;
        }
        // The swing alone takes 15 frames, so an earlier landing would mean that the character let
        // go too soon.
        ASSERT_GE(landed, 16) << "lands after the swing";
        // The slow fall has outlasted its wait and ends within 2 frames of landing. The quick one
        // ends near frame 76, which is the swing plus one full second and not a second counted
        // from landing.
        if (k.endsOnLanding)
            EXPECT_LE(frame - landed, 2);
        else
            EXPECT_NEAR(frame, 16 + 60, 3) << "the full landing wait from the let-go";
        EXPECT_EQ(fleeing->Owner()->Parent(), nullptr);
        EXPECT_EQ(AnimOf(anim), A::Knock_Back);
        if (k.endsOnLanding) {
            EXPECT_TRUE(math::SameRotation(fleeing->Owner()->Rotation(), deck->Rotation()));
        }
        // The pivot keeps the end angle of its swing after the character has let go.
        EXPECT_TRUE(math::SameRotation(pivot->LocalRotation(), math::Euler(-40, 0, 0)));
    }
}

TEST_F(EscapeActions, HorsebackSeatsTheCharacterInTheSaddle) {
    SceneObject* smoke = Inactive("Smoke");
    SceneObject* horse = Inactive("Horse");
    SceneObject* saddle = Make("Saddle", horse);
    // The saddle is placed in world space, so the offset of 0.5 above it gives the expected seat
    // at (10, 1.5, 0).
    saddle->SetPosition({10, 1, 0});
    auto* ride = Escape<SAHorsebackEscape>("Ride Off");
    ride->smokeBomb = smoke;
    ride->horseGO = horse;
    ride->horseParent = saddle;
    ride->horseOffsetPos = {0, 0.5f, 0};
    const int frames = RunToEnd(ride);
    EXPECT_NEAR(frames, 10, 2);
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_TRUE(horse->ActiveSelf());
    EXPECT_EQ(fleeing->Owner()->Parent(), saddle);
    EXPECT_EQ(fleeing->Owner()->Position(), Vec3(10, 1.5f, 0));
    EXPECT_EQ(AnimOf(anim), A::Horse_Lance);
}

TEST_F(EscapeActions, TeleportInPlacesTheCharacterAtTheActionAfterTheEffect) {
    // Wave is set as the start animation so that finding it at the end shows the action went back
    // to it.
    fleeing->startAnim = A::Wave;
    SceneObject* spot = Node("Spot", {4, 0, 4}, {0, 90, 0});
    // The object that carries the action is the place of arrival, both for position and for
    // rotation.
    auto* arrive = spot->AddComponent<SATeleportIn>();
    arrive->statusForAction = S::Escaping;
    arrive->teleportGO = Inactive("Sparkle");
    arrive->useStartAnimAfterTeleport = true;
    const int frames = RunToEnd(arrive);
    // 1.2 and 0.6 seconds make 108 frames.
    EXPECT_NEAR(frames, (1.2f + 0.6f) * 60, 3);
    EXPECT_TRUE(arrive->teleportGO->ActiveSelf());
    EXPECT_EQ(fleeing->Owner()->Position(), Vec3(4, 0, 4));
    EXPECT_TRUE(math::SameRotation(fleeing->Owner()->Rotation(), spot->Rotation()));
    EXPECT_EQ(AnimOf(anim), A::Wave);
}

// The props an escape cannot do without: named in an error, and the chain goes on.
TEST_F(EscapeActions, MissingCreatureOrCraneIsLoggedAndTheEscapeEnds) {
    // No props are set at all, and the run must still end, within 2 frames, so that a chain would
    // not hang on it.
    auto* bite = Escape<SAEscapeDino>("Bite");
    EXPECT_LE(RunToEnd(bite), 2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Bite"));
    auto* crane = Escape<SACraneEscape>("Crane");
    // The arm is given and only the hook is missing, so the error has to name that one field.
    crane->craneArm = Make("Arm");
    EXPECT_LE(RunToEnd(crane), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "craneHook"));
}

// Escapes meant for Escaping give up without acting once the character is in another status.
TEST_F(EscapeActions, EscapeForAnotherStatusDoesNothing) {
    fleeing->SetCurrentStatus(S::Cowering);
    SceneObject* effect = Inactive("Teleport");
    auto* teleport = Escape<SAEscapeTeleport>("Teleport Away");
    teleport->teleportObject = effect;
    // The run ends at its first check, before the effect is shown or the body hidden.
    EXPECT_EQ(RunToEnd(teleport), 1);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(mesh->Layer(), 0);
}
