/*
 * Tests the plain scanner: what its window reveals, how its screen fades, how it collects, and how
 * jams, demo mode and its options change all that. The fixture builds one scanner in scanning
 * mode, and the tests work it either with a simulated finger or by raising the scanner control
 * event directly. Most effects need frames to pass, so a test acts, steps and then reads the
 * screen level, the collected time or the renderers. A jam comes from a Jammer merely being in the
 * scene and lasts until it is shot down. Whether the screen is switched on and how brightly it
 * shows are separate states, and several tests rely on the difference.
 */
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

#include <set>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;

class ScannerTest : public ToolsFixture {
protected:
    // The closing frame lets the scanner start up before a test body touches it.
    ScannerTest() {
        scanner = MakeScanner();
        GameControl::SetMode(GameMode::Scanning);
        Step();
    }

    // An inside body alone (layer 6) at a world point, as a disguised alien keeps it.
    SceneObject* InsideBody(const std::string& name, Vec3 at) {
        SceneObject* o = Make(name);
        o->SetPosition(at);
        o->SetLayer(Constants::layerInside);
        return o;
    }
    // A crystal-like collectable on the collectable layer, registered in section 0 once the level is current.
    Collectable* MakeCollectable(Vec3 at, float seconds) {
        // The solid sphere gives the scanner's probe something to hit. Callers step two frames
        // after making it, so that it is registered before collecting begins.
        SceneObject* o = MakeSphere("Crystal", at, 0.3f, Constants::layerCollectable, true);
        auto* c = o->AddComponent<Collectable>();
        c->collectionTime = seconds;
        return c;
    }
    // Tests place the finger where a world point appears on the screen; the depth in the third
    // component is dropped.
    Vec2 ScreenOf(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }
    // Starts from -1 in each channel, which no expected colour uses, so a missing property block
    // or an unset colour fails the comparison instead of passing as black.
    Color GlassColour() const {
        Color c{-1, -1, -1, -1};
        if (const MaterialPropertyBlock* b = scanner->screenMeshRend[0]->FindProperties(0))
            b->TryGetColor(Material::Ids::Color, c);
        return c;
    }
    static void ExpectColour(const Color& seen, const Color& expected) {
        EXPECT_NEAR(seen.r, expected.r, 1e-5f);
        EXPECT_NEAR(seen.g, expected.g, 1e-5f);
        EXPECT_NEAR(seen.b, expected.b, 1e-5f);
        EXPECT_NEAR(seen.a, expected.a, 1e-5f);
    }
    Jammer* Jam() {
        auto* jammer = Make("Jammer")->AddComponent<Jammer>();
        Step(3);
        return jammer;
    }
    // Steps no frame itself, so the caller has to step before it looks for the end of the jam.
    static void Unjam(Jammer* jammer) {
        jammer->ShootObject();
        jammer->RemoveHP();
    }

    Scanner* scanner = nullptr;
};

TEST_F(ScannerTest, TheWindowRevealsExactlyTheInsideBodiesUnderIt) {
    std::vector<SceneObject*> bodies = {InsideBody("Left", {-3, 1, 10}), InsideBody("Middle", {0, 1, 10}),
                                        InsideBody("Right", {3, 1, 10})};
    // Stands at the same point as "Right" but on the outside layer. With the window over both,
    // just "Right" may be listed, which shows that the layer decides and not the position alone.
    SceneObject* outside = Make("Disguise");
    outside->SetPosition({3, 1, 10});
    outside->SetLayer(Constants::layerOutside);
    bodies.push_back(outside);

    EXPECT_TRUE(SeenInside(bodies).empty()) << "the screen starts dark";
    EXPECT_FALSE(windowRenderer->Enabled());

    // Thirty frames are enough for the fade to finish, so the level can be compared with exactly
    // 1.
    HoldAt(ScreenOf({3, 1, 10}), 30);
    EXPECT_TRUE(scanner->screenOn);
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 1);
    EXPECT_EQ(SeenInside(bodies), std::vector<std::string>{"Right"});

    Move(ScreenOf({-3, 1, 10}));
    Step(3);
    EXPECT_EQ(SeenInside(bodies), std::vector<std::string>{"Left"});

    // Lifting the finger leaves the scanner where it was, still on.
    Release(ScreenOf({-3, 1, 10}));
    Step(5);
    EXPECT_EQ(SeenInside(bodies), std::vector<std::string>{"Left"});

    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    Step(30);
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 0);
    EXPECT_TRUE(SeenInside(bodies).empty());
}

TEST_F(ScannerTest, TheFirstEventGlidesFromTheWieldedPoseAndTurningOffMidFadeFadesBackFromWhereItIs) {
    const Vec3 wielded = scanner->Owner()->LocalPosition();
    Press(kCentre);
    Step();
    const Vec3 target = scanner->targetPos;
    // After one frame the scanner must be nearer than its wielded pose but not yet there, which
    // rules out both standing still and jumping straight to the finger.
    const float firstGap = glm::length(scanner->Owner()->LocalPosition() - target);
    EXPECT_GT(firstGap, 0.0f);
    EXPECT_LT(firstGap, glm::length(wielded - target));
    Step(8);
    EXPECT_NEAR(glm::length(scanner->Owner()->LocalPosition() - scanner->targetPos), 0, 1e-4);

    Release(kCentre);
    Step();
    // Switched off mid-fade (an action level's set-up does it): the next turn-on still fades.
    scanner->screenOn = false;
    scanner->Owner()->SetActive(false);
    scanner->Owner()->SetActive(true);
    scanner->ClearScreen(0);
    Press(kCentre);
    Step(5);
    Release(kCentre);
    Step();
    const float midway = scanner->ScreenLevel();
    // The checks below mean something only from a half-lit screen, so the test stops here if the
    // fade has not begun or has already finished.
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    // A single frame separates a fade from a jump: the level must have dropped below where it
    // stood without reaching 0.
    Step();
    EXPECT_LT(scanner->ScreenLevel(), midway) << "fades out from where it stood";
    EXPECT_GT(scanner->ScreenLevel(), 0.0f);
}

TEST_F(ScannerTest, CollectingTakesTheCollectionTimeOnTargetAndDrainsOffIt) {
    Collectable* crystal = MakeCollectable({0, 0, 10}, 1);
    Step(2);
    HoldAt(ScreenOf({0, 0, 10}), 1);
    const int frames = static_cast<int>(0.5f / Time::FixedDeltaTime());
    Step(frames);
    // The tolerance allows for the few frames between the first touch and the start of probing.
    EXPECT_NEAR(scanner->currentCollectedTime, 0.5f, 0.05f);
    EXPECT_EQ(scanner->currentlyBeingCollected.Get(), crystal);

    // Slide off for 0.05 s: the progress drains at 4 per second, it is not reset.
    Move(ScreenOf({4, 0, 10}));
    Step(3);
    // With frames of a sixtieth of a second, three frames at 4 per second drain 0.2, leaving about
    // 0.3 of the 0.5 gathered.
    EXPECT_NEAR(scanner->currentCollectedTime, 0.5f - 3 * Time::FixedDeltaTime() * 4, 0.05f);
    Move(ScreenOf({0, 0, 10}));
    ASSERT_TRUE(StepUntil([crystal] { return crystal->collected; }, 120));
    EXPECT_FLOAT_EQ(scanner->currentCollectedTime, 0);
}

TEST_F(ScannerTest, OffThenOnAtOnceRunsOneProbeNotTwo) {
    // Five seconds is far longer than the test runs, so the crystal cannot be collected and reset
    // the time being measured.
    MakeCollectable({0, 0, 10}, 5);
    Step(2);
    HoldAt(ScreenOf({0, 0, 10}), 10);
    const float before = scanner->currentCollectedTime;
    // The dialogue hides the tools and the held finger brings the scanner straight back.
    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    Step(20);
    const float now = scanner->currentCollectedTime;
    // One probe can add at most the time that passed, with one percent allowed for rounding. Two
    // running side by side would add about twice that and break the limit.
    EXPECT_LE(now - before, 20 * Time::FixedDeltaTime() * 1.01f);
}

TEST_F(ScannerTest, AJammerDarkensTheScreenAndStopsCollectingUntilItIsDestroyed) {
    Collectable* crystal = MakeCollectable({0, 0, 10}, 2);
    auto* fill = Make("Fill")->AddComponent<Image>();
    scanner->collectionImage = {fill};
    Step(2);
    HoldAt(ScreenOf({0, 0, 10}), 30);
    // Progress has to exist before the jam, or the later check that it is held would compare
    // nothing with nothing.
    ASSERT_GT(scanner->currentCollectedTime, 0.3f);
    EXPECT_GT(fill->fillAmount, 0.0f);

    // Placed five units to the side of the crystal, so collecting stops because of the jam and not
    // because something blocks the probe.
    SceneObject* jammerObject = MakeBox("Jammer", {5, 0, 10}, {1, 2, 1}, Constants::layerZappable, true);
    auto* jammer = jammerObject->AddComponent<Jammer>();
    Step(3);
    EXPECT_TRUE(level->ScannerJammed());
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 0);
    EXPECT_FALSE(windowRenderer->Enabled());
    EXPECT_TRUE(jammedIndicator->ActiveSelf());
    EXPECT_FALSE(scanner->Probing());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    // The fill image has just been emptied, yet the time behind it is kept: a jam pauses progress
    // where sliding off the target would drain it.
    const float held = scanner->currentCollectedTime;
    Step(30);
    EXPECT_FLOAT_EQ(scanner->currentCollectedTime, held);
    EXPECT_FALSE(crystal->collected);

    // Shot with the scanner still out: the jam clears and collecting starts again.
    jammer->ShootObject();
    jammer->RemoveHP();
    // Two frames are too few for the usual fade, which is still under way after six, so the level
    // of 1 shows that the end of a jam restores the screen at once.
    Step(2);
    EXPECT_FALSE(level->ScannerJammed());
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 1);
    EXPECT_TRUE(windowRenderer->Enabled());
    EXPECT_FALSE(jammedIndicator->ActiveSelf());
    EXPECT_TRUE(scanner->Probing());
    // More than 0.3 s of the 2 s was kept through the jam, so what remains fits well within 200
    // frames.
    EXPECT_TRUE(StepUntil([crystal] { return crystal->collected; }, 200));
}

TEST_F(ScannerTest, AScannerTurnedOnWhileJammedShowsTheJamAtOnceAndProbesNothing) {
    MakeCollectable({0, 0, 10}, 1);
    Make("Jammer")->AddComponent<Jammer>();
    Step(3);
    HoldAt(ScreenOf({0, 0, 10}), 30);
    // The screen counts as switched on although its level stays at 0. That is what lets it light
    // up later when the jam ends.
    EXPECT_TRUE(scanner->screenOn);
    EXPECT_TRUE(jammedIndicator->ActiveSelf());
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 0);
    EXPECT_FLOAT_EQ(scanner->currentCollectedTime, 0);
}

TEST_F(ScannerTest, ADemoCopyIgnoresJammingAndThePlayersTools) {
    scanner->SetDemoMode(true);
    Make("Jammer")->AddComponent<Jammer>();
    Step(3);
    const Vec3 at = scanner->Owner()->LocalPosition();
    // No frame is stepped before the checks, and the position is compared exactly, because a demo
    // copy must not react to the event at all.
    PlayerInput::OnScannerControl.Raise(true, Vec3(1, 2, 3));
    EXPECT_FALSE(scanner->screenOn);
    EXPECT_EQ(scanner->Owner()->LocalPosition(), at);
    scanner->DemoScreen(true);
    Step(30);
    EXPECT_TRUE(scanner->ReadyForDemo());
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 1);
    // The demo screen is fully lit despite the jammer, but it still must not probe, so a demo copy
    // collects nothing.
    EXPECT_FALSE(scanner->Probing());
}

TEST_F(ScannerTest, AColourScreenFadesFromTheOffColourToTheOnColourAndGoesBackToItWhileJammed) {
    // All four channels differ between the two colours, alpha included and falling where it fades
    // from 1 to 0.25, so a channel left out or swapped would show.
    const Color off{0.1f, 0.2f, 0.3f, 1}, on{0.9f, 0.7f, 0.5f, 0.25f};
    scanner->colorScreen = true;
    scanner->offScreenColor = off;
    scanner->onScreenColor = on;
    // The shader's level property is read before and after the fade. If it was never set, both
    // reads keep their starting -1 and still agree, which is equally right here.
    float level = -1;
    scanner->screenMeshRend[0]->Properties(0).TryGetFloat(Scanner::screenOnFloatID, level);

    HoldAt(kCentre, 5);
    const Color midway = GlassColour();
    EXPECT_GT(midway.r, off.r);
    EXPECT_LT(midway.r, on.r);
    Step(30);
    ExpectColour(GlassColour(), on);
    // The logical level reaches 1 as usual; in colour mode it is just not written to the material.
    EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 1);
    EXPECT_TRUE(windowRenderer->Enabled());
    float after = -1;
    scanner->screenMeshRend[0]->Properties(0).TryGetFloat(Scanner::screenOnFloatID, after);
    EXPECT_EQ(after, level) << "the colour is shown instead of the level";

    Jam();
    ExpectColour(GlassColour(), off);
    EXPECT_FALSE(windowRenderer->Enabled());
}

TEST_F(ScannerTest, TheTimerStuttersOnlyInTheStateItsOptionNames) {
    using Stutter = Scanner::TimerStutter;
    struct Case {
        const char* name;
        Stutter stutter;
        bool jammed, demo, steadyInDemo;
        bool stutters;
    };
    // The last two rows share the steady option. In demo mode it holds the timer at 1 even though
    // the jam would make it stutter; outside demo mode it has no effect and the stutter goes on.
    const Case cases[] = {
        {"never, jammed", Stutter::Never, true, false, false, false},
        {"while jammed, jammed", Stutter::WhileJammed, true, false, false, true},
        {"while jammed, clear", Stutter::WhileJammed, false, false, false, false},
        {"while clear, clear", Stutter::WhileClear, false, false, false, true},
        {"while clear, jammed", Stutter::WhileClear, true, false, false, false},
        {"while jammed, jammed, demo", Stutter::WhileJammed, true, true, false, true},
        {"while jammed, jammed, demo kept steady", Stutter::WhileJammed, true, true, true, false},
        {"kept steady in demo only", Stutter::WhileJammed, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scanner* s = MakeScanner();
        s->timerStutter = c.stutter;
        s->timerSteadyInDemo = c.steadyInDemo;
        s->SetDemoMode(c.demo);
        Jammer* jammer = c.jammed ? Jam() : nullptr;
        // A demo copy ignores the player's event, so it has to be switched on through its own
        // call.
        if (c.demo)
            s->DemoScreen(true);
        else
            PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
        // A steady timer leaves exactly one value, 1, in the set after ten frames. A stuttering
        // one leaves several, each between -1 and 2, so it can even run backwards.
        std::set<float> seen;
        for (int i = 0; i < 10; ++i) {
            Step();
            seen.insert(s->timerModifier);
            EXPECT_GE(s->timerModifier, -1.0f);
            EXPECT_LE(s->timerModifier, 2.0f);
        }
        if (c.stutters)
            EXPECT_GT(seen.size(), 1u);
        else
            EXPECT_EQ(seen, std::set<float>{1.0f});
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        // Without this the jam would carry over into the next case, whose row may call for a clear
        // level.
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(s->Owner());
        Step(2);
    }
}

TEST_F(ScannerTest, ScreenParticlesPlayWhileTheScreenIsOnButNotFromATurnOnWhileJammed) {
    auto* particles = Make("Sparks", scanner->Owner())->AddComponent<ParticleSystem>();
    // Looping keeps the particles from running out by themselves, and the stop below puts them in
    // a known state, so what is seen afterwards is the scanner's doing.
    particles->looping = true;
    particles->Stop();
    scanner->screenParticles = particles;
    Step();

    PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
    // Checked with no frame in between: the particles switch inside the event and do not wait for
    // the screen's fade.
    EXPECT_TRUE(particles->IsPlaying());
    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    EXPECT_FALSE(particles->IsPlaying());

    Jammer* jammer = Jam();
    PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
    EXPECT_FALSE(particles->IsPlaying()) << "turned on while jammed";
    Unjam(jammer);
    Step(2);
    EXPECT_TRUE(particles->IsPlaying()) << "the jam's end follows the screen";
    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
    Step(30);

    scanner->SetDemoMode(true);
    scanner->DemoScreen(true);
    EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(ScannerTest, MismatchedProbeArraysAreReportedAndTheExtraIgnored) {
    SceneObject* o = Make("Odd Scanner");
    auto* odd = o->AddComponent<Scanner>();
    (void)odd;
    // Fields set after Awake: check a scanner built with mismatched arrays from the start.
    SceneObject* p = Make("Parent");
    // Under an inactive parent the component's Awake is put off, so the mismatched arrays are in
    // place when the parent is activated and Awake runs. There it finds two offsets against one
    // radius and logs the error.
    p->SetActive(false);
    auto* s = Make("Scanner 2", p)->AddComponent<Scanner>();
    s->rayCastStartOffset = {Vec3(0), Vec3(1)};
    s->rayCastRadius = {0.1f};
    p->SetActive(true);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "rayCastStartOffset has 2 entries but rayCastRadius 1"));
}

}  // namespace
}  // namespace zv::test
