/*
 * Plays whole escape scenes from JSON data files and checks the state they leave behind. LoadScene
 * registers a file as the single entry of a fresh build list, loads it beside the stage and steps
 * two frames; Find then picks components out by the name of their object. A test starts the action
 * as a sequence on the king, steps frames until the handle stops running, and reads positions,
 * texts and active flags. Effects that come after the sequence, such as the endings, need further
 * steps before they can be checked.
 */
#include "characters/BossFixture.h"

#include "platform/engine/Scene.h"
#include "platform/services/HeadlessHapticsService.h"
#include "scripted_actions/SAAlienKingContainment.h"
#include "scripted_actions/SACatapult.h"
#include "scripted_actions/SarcoLaunch.h"
#include "session/TriggerWaypoint.h"
#include "triggers/TriggerAlienKingInitialCapture.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;

namespace {

// The small scenes of the special escapes under tests/, loaded beside a stage with a speech panel.
class BossScenes : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        MakeStage();
        levelObject->SetActive(true);
    }
    // Loaded additively from a build list of its own, as a level is.
    bool LoadScene(const std::string& file) {
        const std::string path = std::string(ZV_SOURCE_DIR) + "/tests/scripted_actions/data/" + file;
        std::vector<SceneManager::BuildEntry> entries(1);
        entries[0].name = file;
        // The build function is stored in the scene manager's list, so it takes its own copy of
        // the path instead of a reference to the local. It also holds this fixture, whose
        // loadErrors it fills.
        entries[0].build = [this, path](Scene& into) {
            return SceneLoader::BuildSceneFromFile(into, path, loadErrors);
        };
        engine.Scenes().SetBuildList(std::move(entries));
        // A load can return a scene and still have reported errors, so both are checked. The
        // errors are printed even when the caller's assertion on the result would pass.
        const bool ok = engine.Scenes().LoadScene(0, true) != nullptr;
        EXPECT_TRUE(loadErrors.empty()) << ::testing::PrintToString(loadErrors);
        Step(2);
        return ok;
    }
    std::vector<std::string> loadErrors;
    template <typename T>
    T* Find(const std::string& name) {
        // Type and object name must both match, and the first match wins. A name that is absent
        // gives null, so tests assert the pointer before using it.
        for (T* c : engine.FindObjectsOfType<T>())
            if (c->Owner()->Name() == name) return c;
        return nullptr;
    }
    Character* King() { return Find<Character>("Zozez Evur"); }
};

TEST_F(BossScenes, TheCellSlamsShutAndTooFewCrystalsLetTheKingBreakOut) {
    ASSERT_TRUE(LoadScene("containment_cell.json"));
    Character* king = King();
    ASSERT_TRUE(king);
    king->SetCurrentStatus(S::Dead);
    auto* capture = Find<TriggerAlienKingInitialCapture>("Capture");
    ASSERT_TRUE(capture);
    capture->Trigger();
    capture->Trigger();  // once until reset
    Step(Frames(1.0f) + 2);
    SceneObject* door = capture->doorGO.Get();
    EXPECT_TRUE(math::SameRotation(door->LocalRotation(), math::Euler(TriggerAlienKingInitialCapture::kDoorShutEuler)));
    // The first call accounts for the single heavy tap; a second one here would mean that the
    // repeated Trigger had started the slam again.
    EXPECT_EQ(std::count(haptics->Sent().begin(), haptics->Sent().end(), HapticsService::Effect::HeavyTap), 1);

    // Three bolts and three crystals: the lock-down holds, the power-up never starts.
    auto* cell = Find<SAAlienKingContainment>("Containment");
    ASSERT_TRUE(cell);
    // The ids are arbitrary, since it is their number that pays: three crystals go on three bolts
    // and leave 3 - 3 = 0 for the batteries, hence the text of 0% below.
    catalogue->collectedCrystals = {11, 12, 13};
    SequenceHandle run = king->StartSequence(cell->RunScriptedAction(Ref<Character>(king)));
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60 * 30));
    EXPECT_EQ(cell->powerLeftText->GetText(), "POWER UP AT 0%");
    EXPECT_FALSE(cell->doorGO->ActiveSelf());
    EXPECT_TRUE(cell->brokenDoor->ActiveSelf());
    EXPECT_TRUE(cell->insufficientPowerText->Owner()->ActiveSelf());
    EXPECT_EQ(KingAnim(king), Character::Anim::Stand_Laugh) << "its escape chain ran";
    auto* bad = Find<TriggerWaypoint>("Bad Ending");
    auto* good = Find<TriggerWaypoint>("Good Ending");
    // The endings fire ten seconds after the sequence has finished, so they can't be checked as
    // soon as the handle stops.
    Step(Frames(10) + 2);
    EXPECT_TRUE(bad->triggered);
    EXPECT_FALSE(good->triggered);
}

TEST_F(BossScenes, EnoughCrystalsContainTheKing) {
    ASSERT_TRUE(LoadScene("containment_cell.json"));
    Character* king = King();
    auto* cell = Find<SAAlienKingContainment>("Containment");
    ASSERT_TRUE(king && cell);
    catalogue->collectedCrystals.clear();
    // Exactly the required number, with no surplus, so this is the smallest collection that should
    // reach 100%.
    for (int i = 0; i < cell->CrystalsNeeded(); ++i) catalogue->collectedCrystals.push_back(i);
    SequenceHandle run = king->StartSequence(cell->RunScriptedAction(Ref<Character>(king)));
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60 * 40));
    EXPECT_EQ(cell->powerLeftText->GetText(), "POWER UP AT 100%");
    EXPECT_TRUE(cell->alienKingContainedText->Owner()->ActiveSelf());
    for (const auto& r : cell->batteryPowerRenderers) EXPECT_EQ(r->materials[0].Get(), cell->batteryFullMaterial.Get());
    Step(Frames(10) + 2);
    EXPECT_TRUE(Find<TriggerWaypoint>("Good Ending")->triggered);
    EXPECT_FALSE(Find<TriggerWaypoint>("Bad Ending")->triggered);
}

TEST_F(BossScenes, TheSarcophagusFliesOffAndTheKingStandsWhereTheOtherLands) {
    ASSERT_TRUE(LoadScene("sarcophagus_escape.json"));
    Character* king = King();
    auto* launch = Find<SarcoLaunch>("Launch");
    ASSERT_TRUE(king && launch);
    // These are taken before the run because the sequence destroys two of the objects. A Ref turns
    // false when its object is gone, where a raw pointer would be left dangling.
    Ref<SceneObject> launched = launch->sarcoLaunch;
    Ref<SceneObject> landing = launch->sarcoLandGO;
    Ref<SceneObject> dust = launch->sarcoParticleGO;
    king->SetCurrentStatus(S::Dead);
    SequenceHandle run = king->StartSequence(king->RunScriptedActions(king->scriptedEscape, S::Dead));
    Step(Frames(0.5f));
    EXPECT_GT(launched->Position().y, 2) << "on its way up in its own space";
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60 * 10));
    Step(Frames(0.5f));
    EXPECT_FALSE(launched) << "removed after its trail";
    EXPECT_FALSE(landing) << "removed once landed";
    ASSERT_TRUE(dust);
    EXPECT_TRUE(dust->ActiveSelf());
    EXPECT_EQ(dust->Parent(), nullptr) << "left behind";
    // The landing spot (6, 1, 8) comes from the scene data, and the king stands at that spot plus
    // the action's own offset.
    EXPECT_LT(glm::length(king->Owner()->Position() - (Vec3(6, 1, 8) + launch->alienPosOffset)), 1e-4f);
    EXPECT_TRUE(math::SameRotation(king->Owner()->Rotation(), math::Euler(launch->alienEuler)));
}

TEST_F(BossScenes, TheCatapultsRockKnocksTheKingOver) {
    ASSERT_TRUE(LoadScene("catapult_shot.json"));
    Character* king = King();
    auto* catapult = Find<SACatapult>("Catapult");
    ASSERT_TRUE(king && catapult);
    catapult->ResetTrigger();
    Step(Frames(0.25f));
    catapult->Trigger();
    Step(Frames(0.2f) + 2);
    EXPECT_TRUE(math::SameRotation(catapult->catapultGO->LocalRotation(), math::Euler(45, 0, 0)));
    king->SetCurrentStatus(S::Dead);
    SequenceHandle run = king->StartSequence(king->RunScriptedActions(king->scriptedEscape, S::Dead));
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60));
    // The hit hangs the king under the rock, so his place is checked in the rock's local space,
    // which holds wherever the rock has flown to.
    SceneObject* rock = king->Owner()->Parent();
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->Name(), "Rock");
    EXPECT_LT(glm::length(king->Owner()->LocalPosition() - Vec3(0, -0.4f, 0.5f)), 1e-4f);
    EXPECT_EQ(KingAnim(king), Character::Anim::Knock_Back);
}

}  // namespace
