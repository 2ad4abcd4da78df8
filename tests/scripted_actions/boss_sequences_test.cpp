/*
 * Builds the ending sequences' objects in code, with short timings, and checks how each one plays
 * out. The fixtures create the parts under the level object, fill in the action's references, and
 * only then activate the level and step a few frames so that components start fully wired. A test
 * starts the action on a character through StartSequence and steps until its handle stops, or
 * stops part way to look at a moment in between. SeenTrigger takes the place of the effects and
 * endings, so what the action did is read from its counters, the texts, the haptics log and the
 * final positions.
 */
#include "characters/BossFixture.h"

#include "audio/AudioManager.h"
#include "characters/UFORotate.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/HeadlessHapticsService.h"
#include "scripted_actions/SAAlienKingContainment.h"
#include "scripted_actions/SACatapult.h"
#include "scripted_actions/SADestroyPortalAndShootDownUFO.h"
#include "scripted_actions/SADialogueNPC.h"
#include "scripted_actions/SAShootPlayer.h"
#include "tools/ChangeTool.h"
#include "ui/UINumberUpdateAndAnim.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;

namespace {

// Stands in for the ending, white-out, confetti and explosion triggers: counts what reaches it, and when.
class SeenTrigger : public Triggerable {
public:
    int fired = 0;
    int reset = 0;
    // Frame of the latest firing, and 0 until there is one. It lets a test measure the delay
    // between the end of a sequence and its ending.
    uint64_t firedAt = 0;
    void Trigger() override {
        ++fired;
        firedAt = Time::FrameCount();
    }
    // A reset is only counted and leaves fired alone, so a test can see both calls even when one
    // follows the other at once.
    void ResetTrigger() override { ++reset; }
};

class BossSequences : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        MakeStage();
    }
    SeenTrigger* Seen(const std::string& name) { return Make(name, levelObject)->AddComponent<SeenTrigger>(); }
    Text* Label(const std::string& name) {
        SceneObject* o = Make(name, levelObject);
        // Labels start hidden, so an active one at the end of a test was shown by the sequence.
        o->SetActive(false);
        return o->AddComponent<Text>();
    }
    ParticleSystem* Sparks(const std::string& name) {
        auto* p = Make(name, levelObject)->AddComponent<ParticleSystem>();
        // Without this the sparks could start when the level is activated, before the sequence
        // asks for them.
        p->playOnAwake = false;
        return p;
    }
    SceneObject* Node(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        SceneObject* o = Make(name, levelObject);
        o->SetPositionAndRotation(position, math::Euler(euler));
        return o;
    }
    int HapticCount(HapticsService::Effect effect) const {
        // The log covers the whole test, set-up included. A test that cares about one moment takes
        // the count before it and compares the difference.
        const auto& sent = haptics->Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), effect));
    }
};

// The containment with four bolts, quick pauses, one-line rants and counting endings.
class Containment : public BossSequences {
protected:
    static constexpr int kBolts = 4;

    void SetUp() override {
        BossSequences::SetUp();
        kingCharacter = PlaceKing(-1);
        cell = Make("Cell", levelObject)->AddComponent<SAAlienKingContainment>();
        cell->doorGO = Make("Door", levelObject);
        cell->brokenDoor = Make("Broken Door", levelObject);
        cell->brokenDoor->SetActive(false);
        // Bolts and their sparks are paired by index, so both arrays grow together; the loader
        // reports a cell whose arrays differ in length.
        for (int i = 0; i < kBolts; ++i) {
            cell->boltGOs.emplace_back(Make("Bolt " + std::to_string(i), levelObject));
            cell->boltParticles.emplace_back(Sparks("Bolt Sparks " + std::to_string(i)));
        }
        cell->boltSlamTime = 0.05f;
        // Both ends of each delay range are equal, which leaves the pauses no room to vary and
        // keeps the run short.
        cell->boltSlamDelay = Vec2(0.05f, 0.05f);
        cell->batteryPowerDelay = Vec2(0.05f, 0.05f);
        for (int i = 0; i < SAAlienKingContainment::kBatteryRenderers; ++i)
            cell->batteryPowerRenderers.emplace_back(
                Make("Battery " + std::to_string(i), levelObject)->AddComponent<MeshRenderer>());
        // Two central systems and four battery systems are what the cell expects. The short-array
        // test below shows that a single central one is reported, while four battery ones pass.
        for (int i = 0; i < 2; ++i) cell->antennaCentralParticles.emplace_back(Sparks("Central " + std::to_string(i)));
        for (int i = 0; i < 4; ++i) cell->antennaBatteryParticles.emplace_back(Sparks("Battery " + std::to_string(i)));
        cell->airSparks = Sparks("Air");
        cell->insideSparks = Sparks("Inside");
        cell->escapeParticleParent = Make("Escape Burst", levelObject);
        cell->escapeParticleParent->SetActive(false);
        cell->escapePos = Node("Escape At", Vec3(3, 0, 12));
        cell->subduedPos = Node("Subdued At", Vec3(0, 1, 12));
        cell->captureRant = {Line("Nooo!", 0.5f, Character::Anim::Surprise)};
        cell->escapeRant = {Line("Ha!", 0.5f)};
        cell->escapeSA = {Note("Flee", 3)};
        cell->whiteOutTrigger = white = Seen("White");
        cell->confettiTrigger = confetti = Seen("Confetti");
        cell->goodEnding = good = Seen("Good");
        cell->badEnding = bad = Seen("Bad");
        cell->akcuText = Label("AKCU");
        cell->akcuText->Owner()->SetActive(true);
        cell->powerLeftText = Label("Power Left");
        cell->insufficientPowerText = Label("Insufficient");
        cell->alienKingContainedText = Label("Contained");
        ui->gemCountUI_Large = Element("Large Gems", ui->Owner());
        ui->gemCountUIText_Large = Make("Large Count", ui->Owner())->AddComponent<UINumberUpdateAndAnim>();
        levelObject->SetActive(true);
        Step(2);
        // A wrong name is planted on the speech panel, so finding the king's name there later
        // proves that the sequence wrote it.
        ui->talkNameText->SetText("Somebody Else");
        kingCharacter->SetCurrentStatus(S::Dead);
        // Set by hand so that the later check for false shows the sequence releasing the camera,
        // not a flag that was never raised.
        king->lookingAtKing = true;
    }

    // Collected crystals as the catalogue keeps them.
    void Collect(int n) {
        catalogue->collectedCrystals.clear();
        // Each id is different, so none can pass for a duplicate: Collect(3) stores 100, 101 and
        // 102.
        for (int i = 0; i < n; ++i) catalogue->collectedCrystals.push_back(100 + i);
    }
    // Runs the action, tapping nothing (the rants end at their limits), until it has ended.
    bool RunToEnd(SequenceHandle& run) {
        run = kingCharacter->StartSequence(cell->RunScriptedAction(Ref<Character>(kingCharacter)));
        // Gives up after 2400 frames, 40 seconds at 60 a second, and returns false, so a sequence
        // that hangs fails the test instead of blocking it. The handle goes back through the
        // parameter.
        return StepUntil([&] { return !run.IsRunning(); }, 60 * 40);
    }
    // The number the large counter ends on (numbers given in a row are queued).
    int LargeCount() const {
        const auto* n = ui->gemCountUIText_Large.Get();
        // The counter animates and may lag behind the sequence, so the last queued number is the
        // one it will settle on. With nothing queued, the number it holds is already final.
        return n->targetNumberQueue.empty() ? n->currentNumber : n->targetNumberQueue.back();
    }

    Character* kingCharacter = nullptr;
    SAAlienKingContainment* cell = nullptr;
    SeenTrigger *white = nullptr, *confetti = nullptr, *good = nullptr, *bad = nullptr;
};

// One row of the table. A negative fromZero selects bolts + extra: {-1, -1} gives 4 - 1 = 3
// crystals, so three of four bolts, 75%. {19, -1} gives 23: four go on bolts and 19 of 20
// batteries fill, 95%, one short of containment. With exactly four the expected text is a plain
// "0%", while ProgressText pads its shares to two digits.
struct ContainCase {
    int extra;             // crystals collected, as bolts + extra (a floor of 0)
    int fromZero;          // or this many outright when >= 0
    const char* progress;  // the power text's last words ("" when it never showed)
    bool contained;
};

class ContainmentTable : public Containment, public ::testing::WithParamInterface<ContainCase> {};

TEST_P(ContainmentTable, TheCrystalsPayForBoltsThenBatteriesAndDecideTheEnding) {
    const ContainCase& c = GetParam();
    const int crystals = c.fromZero >= 0 ? c.fromZero : kBolts + c.extra;
    Collect(crystals);
    cell->powerCrystalCount = 999;  // replaced by the collected count
    SequenceHandle run;
    ASSERT_TRUE(RunToEnd(run)) << crystals;
    // 4 + 20 = 24 crystals contain the king. The last row collects 29, so 24 are used and 5 stay
    // on the large counter.
    const int needed = kBolts + SAAlienKingContainment::kBatteryRenderers;
    EXPECT_EQ(cell->powerCrystalCount, crystals);
    EXPECT_EQ(cell->crystalsUsed, std::min(crystals, needed));
    EXPECT_EQ(cell->powerLeftText->GetText(), c.progress) << crystals;
    EXPECT_EQ(LargeCount(), crystals - std::min(crystals, needed)) << "the surplus stays on the counter";
    EXPECT_FALSE(king->lookingAtKing) << "the camera is let go";
    // Bolts slid and batteries filled, one a crystal.
    int slid = 0;
    // Each comparison adds 1 or 0. The threshold only separates a bolt that has slid from one
    // still at its start; it is not the full length of the slide.
    for (const auto& b : cell->boltGOs) slid += b->Position().x > 0.25f;
    EXPECT_EQ(slid, std::min(crystals, kBolts));
    // The two outcomes are exclusive: one label is shown and the other stays hidden. The king ends
    // at subduedPos with his capture line's animation when contained, and otherwise at escapePos
    // with the door swapped for the broken one.
    if (c.contained) {
        EXPECT_TRUE(cell->alienKingContainedText->Owner()->ActiveSelf());
        EXPECT_FALSE(cell->insufficientPowerText->Owner()->ActiveSelf());
        EXPECT_EQ(white->fired, 1);
        EXPECT_EQ(white->reset, 1);
        EXPECT_EQ(confetti->fired, 1);
        EXPECT_EQ(confetti->reset, 1);
        EXPECT_LT(glm::length(kingCharacter->Owner()->Position() - Vec3(0, 1, 12)), 1e-4f);
        EXPECT_EQ(ui->talkNameText->GetText(), "Zozez Evur") << "the extra rant names its speaker";
        EXPECT_EQ(KingAnim(kingCharacter), Character::Anim::Surprise) << "the capture rant's line";
    } else {
        EXPECT_TRUE(cell->insufficientPowerText->Owner()->ActiveSelf());
        EXPECT_FALSE(cell->alienKingContainedText->Owner()->ActiveSelf());
        EXPECT_FALSE(cell->doorGO->ActiveSelf());
        EXPECT_TRUE(cell->brokenDoor->ActiveSelf());
        EXPECT_LT(glm::length(kingCharacter->Owner()->Position() - Vec3(3, 0, 12)), 1e-4f);
        EXPECT_EQ(journal, std::vector<std::string>{"Zozez Evur Flee"}) << "the escape chain ran as Dead";
    }
    // The ending comes ten seconds after the last words, once; the other never.
    SeenTrigger* ending = c.contained ? good : bad;
    SeenTrigger* other = c.contained ? bad : good;
    // Taken on the frame where the sequence is first seen to have stopped, which is where the ten
    // seconds are counted from.
    const uint64_t endedAt = Time::FrameCount();
    Step(Frames(10) + 2);
    EXPECT_EQ(ending->fired, 1);
    // The subtraction is unsigned. An ending that never fired, or fired before the sequence ended,
    // wraps round to a huge number and fails here instead of passing as a small negative one.
    EXPECT_NEAR(static_cast<double>(ending->firedAt - endedAt), Frames(10), 1.0);
    EXPECT_EQ(other->fired, 0);
}

// Four bolts: each is 25%; twenty battery steps: each is 5%.
INSTANTIATE_TEST_SUITE_P(
    Crystals, ContainmentTable,
    ::testing::Values(ContainCase{0, 0, "", false}, ContainCase{0, 1, "LOCK DOWN AT 25%", false},
                      ContainCase{-1, -1, "LOCK DOWN AT 75%", false}, ContainCase{0, -1, "POWER UP AT 0%", false},
                      ContainCase{1, -1, "POWER UP AT 05%", false}, ContainCase{19, -1, "POWER UP AT 95%", false},
                      ContainCase{20, -1, "POWER UP AT 100%", true}, ContainCase{25, -1, "POWER UP AT 100%", true}));

TEST_F(Containment, ThePowerUpsBoopRisesFromPitchOneWhateverTheBolts) {
    NullMixer mixer;
    AudioSystem sound(engine, &mixer);
    auto* manager = Make("Audio Manager")->AddComponent<AudioManager>();
    ClipSynth::Description tone;
    tone.frequency = 660;
    tone.duration = 0.1f;
    manager->boopSFX = AudioClipInfo(AssetRef<AudioClip>(ClipSynth::Make(tone, "boop")), 1, 128, 0);
    // Enough for all four bolts and all twenty batteries, so the full rise in pitch is heard: from
    // 1.0 on the first battery to 1 + 0.1 * 19 = 2.9 on the last.
    Collect(kBolts + SAAlienKingContainment::kBatteryRenderers);
    SequenceHandle run = kingCharacter->StartSequence(cell->RunScriptedAction(Ref<Character>(kingCharacter)));
    // Each step restarts the one source at its own pitch, so every change is a step.
    std::vector<float> pitches;
    // Steps one frame at a time because the battery steps are about 0.05 s apart, three frames at
    // 60 a second; sampling more coarsely could jump over a pitch.
    for (int frame = 0; frame < 60 * 30 && run.IsRunning(); ++frame) {
        Step();
        const AudioSource* source = manager->boopSFX.source.Get();
        if (source && source->IsPlaying() && (pitches.empty() || pitches.back() != source->pitch))
            pitches.push_back(source->pitch);
    }
    // Exactly twenty pitches means the bolts added none of their own. Had they advanced the pitch,
    // the first battery would not start at 1.
    ASSERT_EQ(pitches.size(), static_cast<size_t>(SAAlienKingContainment::kBatteryRenderers));
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], 1 + 0.1f * i, 1e-5f) << "step " << i;
}

TEST(ContainmentText, SharesAreRoundedHalfToEvenWithTwoDigits) {
    EXPECT_EQ(SAAlienKingContainment::ProgressText("LOCK DOWN AT ", 1, 8), "LOCK DOWN AT 12%");  // 12.5
    EXPECT_EQ(SAAlienKingContainment::ProgressText("LOCK DOWN AT ", 3, 8), "LOCK DOWN AT 38%");  // 37.5
    EXPECT_EQ(SAAlienKingContainment::ProgressText("LOCK DOWN AT ", 5, 8), "LOCK DOWN AT 62%");  // 62.5
    EXPECT_EQ(SAAlienKingContainment::ProgressText("LOCK DOWN AT ", 2, 3), "LOCK DOWN AT 67%");
    EXPECT_EQ(SAAlienKingContainment::ProgressText("POWER UP AT ", 1, 20), "POWER UP AT 05%");
    EXPECT_EQ(SAAlienKingContainment::ProgressText("POWER UP AT ", 1, 200), "POWER UP AT 00%");  // 0.5
    EXPECT_EQ(SAAlienKingContainment::ProgressText("POWER UP AT ", 20, 20), "POWER UP AT 100%");
}

TEST_F(Containment, ShortArraysAreReportedWhenTheLevelLoads) {
    // Four mistakes in one cell: two bolts with one spark system, one central antenna system, no
    // battery renderers, and a negative wait time in the escape rant. The four battery antenna
    // systems are a correct count and must not be reported.
    const char* scene = R"({"name": "Cell", "objects": [
        {"name": "Bolt"}, {"name": "Sparks", "components": [{"type": "ParticleSystem"}]},
        {"name": "Cell", "components": [{"type": "SAAlienKingContainment",
            "boltGOs": ["Bolt", "Bolt"], "boltParticles": ["Sparks#ParticleSystem"],
            "antennaCentralParticles": ["Sparks#ParticleSystem"],
            "antennaBatteryParticles": ["Sparks#ParticleSystem", "Sparks#ParticleSystem", "Sparks#ParticleSystem",
                                        "Sparks#ParticleSystem"],
            "escapeRant": [{"speech": "Ha", "maxWaitTime": -1}]}]}]})";
    // A scene of its own keeps the faulty cell apart from the one the fixture has already wired.
    Scene* scratch = engine.Scenes().CreateScene("Scratch");
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(*scratch, scene, "cell.json", errors));
    const std::string all = ::testing::PrintToString(errors);
    // All four are expected from a single load, so checking goes on after the first error. The
    // texts are searched in the joined list, which leaves their order open.
    EXPECT_EQ(errors.size(), 4u) << all;
    EXPECT_THAT(all, ::testing::HasSubstr("antennaCentralParticles"));
    EXPECT_THAT(all, ::testing::HasSubstr("boltParticles"));
    EXPECT_THAT(all, ::testing::HasSubstr("needs 20 battery renderers"));
    EXPECT_THAT(all, ::testing::HasSubstr("escapeRant[0].maxWaitTime"));
}

// Three aliens run the same action one after another. The first ends the level; the second still
// changes to Attacking but must not add a fail event, because the mode is already Finished; the
// third is not fit to act and keeps its status.
TEST_F(BossSequences, AnAlienThatReachesThePlayerFailsTheLevelOnceEvenAfterItEnded) {
    Character* first = AddCharacter(0);
    Character* second = AddCharacter(0);
    Character* third = AddCharacter(0);
    auto* shoot = Make("Shoot", levelObject)->AddComponent<SAShootPlayer>();
    Play();
    SequenceHandle run = first->StartSequence(shoot->RunScriptedAction(Ref<Character>(first)));
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 10));
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::Finished);
    EXPECT_EQ(first->GetCurrentStatus(), S::Attacking);
    // Both turn on the player; the level has already failed.
    run = second->StartSequence(shoot->RunScriptedAction(Ref<Character>(second)));
    Step(3);
    EXPECT_EQ(second->GetCurrentStatus(), S::Attacking);
    EXPECT_EQ(FailEvents(), 1);
    // Not ready (zapped down): it never turns.
    third->SetCurrentStatus(S::BeingShot);
    third->hitpoints = 0;
    // Three frames are enough to tell: the second alien was already Attacking after the same wait.
    run = third->StartSequence(shoot->RunScriptedAction(Ref<Character>(third)));
    Step(3);
    EXPECT_EQ(third->GetCurrentStatus(), S::BeingShot);
    EXPECT_EQ(FailEvents(), 1);
}

// The arm swings between -60 when wound back and 45 when fired. The test first fires without
// winding, then winds back, interrupts that half way and fires again, to show that the shot starts
// from the arm's present angle.
TEST_F(BossSequences, TheCatapultFiredDuringItsWindBackSwingsOnFromWhereTheArmIs) {
    SceneObject* arm = Make("Arm", levelObject);
    auto* catapult = Make("Catapult", levelObject)->AddComponent<SACatapult>();
    catapult->catapultGO = arm;
    catapult->windBackEuler = Vec3(0, 0, -60);
    catapult->fireEuler = Vec3(0, 0, 45);
    levelObject->SetActive(true);
    Step();
    // Euler angles may come back as 300 where -60 is meant. The shortest signed turn from 0 gives
    // -60 again, so the angles can be compared and averaged directly.
    auto zAngle = [&] { return math::DeltaAngle(0, math::EulerAngles(arm->LocalRotation()).z); };
    const int heavyBefore = HapticCount(HapticsService::Effect::HeavyTap);
    catapult->Trigger();  // not wound back: a plain swing, no lever sound or tap
    Step(Frames(0.2f) + 1);
    EXPECT_NEAR(zAngle(), 45, 1e-3f);
    EXPECT_EQ(HapticCount(HapticsService::Effect::HeavyTap), heavyBefore);

    catapult->ResetTrigger();
    Step(Frames(0.25f));
    // By the sum below the arm should be at 45 - 56 = -11 degrees. The measured angle is kept
    // because the shot is judged against it.
    const float midWay = zAngle();
    // The swing takes its first step as it starts: 16 of the wind-back's 30 frames from 45 to -60.
    EXPECT_NEAR(midWay, 45 - 105 * 16 / 30.0f, 0.5f);
    catapult->Trigger();
    EXPECT_EQ(HapticCount(HapticsService::Effect::HeavyTap), heavyBefore + 1);
    // Half of the 0.2 s shot. From -11 the middle of the swing is (-11 + 45) / 2 = 17 degrees; a
    // shot that first jumped to the full wind-back would be at (-60 + 45) / 2 = -7.5, far outside
    // the tolerance.
    Step(Frames(0.1f));
    EXPECT_NEAR(zAngle(), (midWay + 45) / 2, 1.5f) << "the shot starts where the arm was";
    Step(Frames(0.1f) + 1);
    EXPECT_NEAR(zAngle(), 45, 1e-3f);
    EXPECT_FALSE(catapult->catapulting);
}

// Follows the sequence through its main stages: the portal and the king blow apart, the UFO is hit
// and crashes at its waypoint, the king runs off, and the player's rig flies back through its
// points before the rescue room appears. Objects that should be switched on start inactive and
// those that should go start active, so each flag checked at the end had to be changed by the
// sequence.
TEST_F(BossSequences, ThePortalSequenceEndsWithThePlayerInTheRescueRoom) {
    Character* c = PlaceKing(-1, Vec3(0, 0, 10));
    auto* portal = Make("Portal Sequence", levelObject)->AddComponent<SADestroyPortalAndShootDownUFO>();
    // The same status is given to the character and to RunScriptedActions further down.
    portal->statusForAction = S::Dead;
    portal->portalObject = Make("Portal", levelObject);
    portal->portalExplosion = Make("Portal Boom", levelObject);
    portal->portalExplosion->SetActive(false);
    portal->portalZapping = Make("Portal Zap", levelObject);
    portal->ufoImpactExplosion = Make("UFO Hit", levelObject);
    portal->ufoImpactExplosion->SetActive(false);
    portal->ufoCrashExplosion = Make("UFO Crash", levelObject);
    portal->ufoCrashExplosion->SetActive(false);
    SeenTrigger* ufoBooms = Seen("UFO Booms");
    SeenTrigger* spin = Seen("Spin");
    SeenTrigger* pillars = Seen("Pillars");
    SeenTrigger* kingBodies = Seen("King Bodies");
    SeenTrigger* ufoBodies = Seen("UFO Bodies");
    SeenTrigger* portalRoom = Seen("Portal Room");
    portal->activateUFOExplosions = ufoBooms;
    portal->spinObjectTrigger = spin;
    portal->portalPillarExplodeBodies = pillars;
    portal->kingExplodeBodies = kingBodies;
    portal->ufoExplodeBodies = ufoBodies;
    portal->showPortalRoom = portalRoom;
    portal->ufoWaypoint = Node("At UFO", Vec3(0, 0, 14));
    portal->runoffWaypoint = Node("Run Off", Vec3(4, 0, 18));
    portal->ufoCrashWaypoint = Node("Crash", Vec3(10, 0, 30), Vec3(0, 0, 40));
    SceneObject* ufo = Make("UFO", levelObject);
    ufo->SetPosition(Vec3(0, 5, 15));
    portal->ufoParent = ufo;
    SceneObject* tilted = Make("Tilt", ufo);
    auto* tilt = tilted->AddComponent<UFORotate>();
    portal->ufoRotate = tilt;
    portal->ufoCrashTime = 1;
    // The second point is where the first one already put the rig: a stretch of no length.
    SceneObject* back = Node("Back", Vec3(0, 0, -4), Vec3(0, 90, 0));
    portal->playerFlyBack = {Ref<SceneObject>(back), Ref<SceneObject>(Node("Room", Vec3(0, 0, -4), Vec3(0, 180, 0)))};
    portal->endDelay = 0.5f;
    portal->rescueRoom = Make("Rescue Room", levelObject);
    portal->rescueRoom->SetActive(false);
    levelObject->SetActive(true);
    Step(2);
    // Copied before the run, because the sequence changes the component's own speeds and the final
    // ones are compared with half of these.
    const Vec3 speeds = tilt->rotationSpeeds;
    c->SetCurrentStatus(S::Dead);
    c->hitpoints = 0;
    SequenceHandle run = c->StartSequence(c->RunScriptedActions({portal}, S::Dead));
    // Two frames in, the opening blasts must already have gone off, long before the crash and the
    // flight back.
    Step(2);
    EXPECT_EQ(spin->fired, 1);
    EXPECT_EQ(kingBodies->fired, 1);
    EXPECT_EQ(pillars->fired, 1);
    EXPECT_TRUE(portal->portalExplosion->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60 * 20));
    EXPECT_FALSE(portal->portalObject->ActiveSelf());
    EXPECT_FALSE(portal->portalZapping->ActiveSelf());
    EXPECT_EQ(portalRoom->reset, 1);
    EXPECT_EQ(ufoBooms->fired, 1);
    EXPECT_EQ(ufoBooms->reset, 1);
    EXPECT_EQ(ufoBodies->fired, 1);
    EXPECT_TRUE(portal->ufoCrashExplosion->ActiveSelf());
    EXPECT_LT(glm::length(ufo->Position() - Vec3(10, 0, 30)), 1e-4f);
    EXPECT_FALSE(tilt->Enabled());
    EXPECT_EQ(tilt->rotationSpeeds, speeds * 0.5f) << "the tilt went wild before the crash";
    EXPECT_LT(glm::length(c->Owner()->Position() - Vec3(4, 0, 18)), 1e-3f);
    EXPECT_TRUE(portal->rescueRoom->ActiveSelf());
    // Dividing the distance left by a length of zero would put NaN into the rotation. It is looked
    // for first, so that such a failure is told apart from a merely wrong facing.
    const Quat facing = rig->Owner()->Rotation();
    EXPECT_FALSE(std::isnan(facing.w)) << "a stretch of no length has no share to divide by";
    EXPECT_TRUE(math::SameRotation(facing, math::Euler(0, 180, 0)));
    EXPECT_LT(glm::length(rig->Owner()->Position() - Vec3(0, 0, -4)), 1e-4f);
}

// The arguments are the distance left and the length of the stretch. With 7.5 of 10 left the share
// covered is 0.25, and 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. A stretch of length 0 counts as
// fully covered and gives 1, which makes the rig take the target's rotation at once.
TEST(FlyBack, TheBlendIsTheSmoothstepOfTheShareCovered) {
    EXPECT_FLOAT_EQ(SADestroyPortalAndShootDownUFO::FlyBackBlend(10, 10), 0);
    EXPECT_FLOAT_EQ(SADestroyPortalAndShootDownUFO::FlyBackBlend(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(SADestroyPortalAndShootDownUFO::FlyBackBlend(7.5f, 10), 0.15625f);
    EXPECT_FLOAT_EQ(SADestroyPortalAndShootDownUFO::FlyBackBlend(0, 0), 1);
}

TEST_F(BossSequences, ATalkingPersonPutsTheToolsAwaySpeaksAndBringsThemBack) {
    Character* boss = AddCharacter(-1, SkinManager::InsideType::Human);
    SceneObject* tools = Make("Change Tool", levelObject);
    level->changeTool = tools->AddComponent<ChangeTool>();
    auto* talk = Make("Talk", levelObject)->AddComponent<SADialogueNPC>();
    SeenTrigger* after = Seen("After");
    talk->triggerOnFinish = after;
    // The empty line in the middle has to be passed over without a tap of its own: one tap on
    // "Listen" must lead to "Go" within five frames.
    talk->rant = {Line("Listen", 5), Dialogue{}, Line("Go", 5)};
    Play();
    SequenceHandle run = boss->StartSequence(talk->RunScriptedAction(Ref<Character>(boss)));
    ASSERT_TRUE(StepUntil([&] { return Typed() == "Listen"; }, 120));
    EXPECT_EQ(ui->talkNameText->GetText(), "The Boss");
    // Forty frames are well short of the five-second limit, so it is the tap that moves the speech
    // on and not the line running out.
    Step(40);
    Tap({5, 5});
    ASSERT_TRUE(StepUntil([&] { return Typed() == "Go"; }, 5));
    // The finishing trigger must wait for the last line to be dismissed, so it is checked once
    // while "Go" is still showing and again after the run.
    EXPECT_EQ(after->fired, 0);
    Step(40);
    Tap({5, 5});
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 10));
    EXPECT_EQ(after->fired, 1);
    EXPECT_TRUE(tools->ActiveSelf()) << "the tools come back";
    EXPECT_FALSE(ui->alienKingUI->Owner()->ActiveSelf());
}

}  // namespace
