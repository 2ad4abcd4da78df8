/*
 * Checks how a power crystal appears and is collected inside a running level, then tries the
 * cross-hair hint, the filter fade and the tutorial's collectable on their own. The crystal tests
 * build a level, ride to the prompt and only then act, so what they find there comes from the
 * level's own start and section progress. The others drive a single component directly. Time moves
 * by stepped frames, so expected values follow from frame counts and the durations the fixtures
 * set. A collected crystal ends up destroyed, so a Ref is held wherever an object's disappearance
 * is checked.
 */
#include "core/GameFlowFixture.h"

#include "collectables/CollectableFilter.h"
#include "collectables/CollectableTutorial.h"
#include "collectables/CrossHairHint.h"
#include "core/SaveStore.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "session/Constants.h"
#include "session/ScanTutorial.h"
#include "ui/SkinManager.h"

namespace zv::test {
namespace {

// A level of three one-waypoint sections with a catalogue (level 1 of its funnel, scene number 1) and one
// crystal, its own mesh and its collected look, a light, sparks and an outline.
class CrystalLevelTest : public GameFlowFixture {
protected:
    // sectionsDone is the saved progress the level resumes from, and crystalSection is compared
    // with it: equal means the crystal's section is the one being played. recordedEarlier puts
    // this level's number, 1, in the catalogue's list before the level starts.
    void Build(int crystalSection, int sectionsDone, bool recordedEarlier = false) {
        SceneObject* skinsObject = Make("Skins");
        // Kept inactive so the skin manager is plain state and its start-up does not run.
        skinsObject->SetActive(false);
        GameControl::skinManager = skinsObject->AddComponent<SkinManager>();
        UseCatalogue(sectionsDone);
        if (recordedEarlier) catalogue->collectedCrystals = {1};
        MakeMain();
        // The last argument leaves the level inactive, so the crystal can be added and wired
        // before anything in the level starts; the SetActive at the end starts them together.
        MakeLevel({1, 1, 1}, false, false);
        SceneObject* o = Make("Crystal", levelObject);
        crystal = o->AddComponent<CollectablePowerCrystal>();
        crystal->mySection = crystalSection;
        mesh = Make("Mesh", o);
        // Only this mesh is scaled, yet the collected look is also expected at 2 when shown, so
        // the crystal has to carry the scale over.
        mesh->SetLocalScale(Vec3(2));
        collectedMesh = Make("Collected Mesh", o);
        crystal->meshGO = mesh;
        crystal->collectedMeshGO = collectedMesh;
        crystal->crystalLight = Make("Light", o)->AddComponent<Light>();
        crystal->crystalLight->intensity = 3;
        crystal->gemSparks = Make("Sparks", o)->AddComponent<ParticleSystem>();
        SceneObject* outlineObject = Make("Outline", o);
        outlineObject->SetActive(false);
        crystal->crystalOutline = outlineObject->AddComponent<Outline>();
        crystal->crystalOutlineGO = outlineObject;
        // One second, so a number of frames divided by kFramesPerSecond is directly the fraction
        // of the collection played.
        crystal->collectionAnimTime = 1;
        levelObject->SetActive(true);
    }
    // The ride is attempted only if the start screen came up; either wait running out of frames
    // gives false.
    bool Begin() { return ReachStartScreen() && RideToPrompt(); }

    // Plain pointers into the scene: they dangle once the crystal is destroyed, so a test that
    // outlives it must take a Ref first.
    CollectablePowerCrystal* crystal = nullptr;
    SceneObject* mesh = nullptr;
    SceneObject* collectedMesh = nullptr;
};

// One row of the start table: where the crystal stands, how far the level has got, and what should
// be visible at the prompt.
struct StartCase {
    const char* name;
    int crystalSection;
    int sectionsDone;
    bool recordedEarlier;
    // What shows once play is under way: -1 the crystal is gone, 0 nothing yet, 1 its mesh, 2 its collected look.
    int shows;
};

class CrystalStartTest : public CrystalLevelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(CrystalStartTest, TheCrystalShowsWhatItShouldWhenItsSectionComes) {
    const StartCase& c = GetParam();
    Build(c.crystalSection, c.sectionsDone, c.recordedEarlier);
    // Taken before the ride, because the crystal may be destroyed during it and the Ref then turns
    // false.
    const Ref<CollectablePowerCrystal> kept(crystal);
    ASSERT_TRUE(Begin());
    if (c.shows < 0) {
        EXPECT_FALSE(kept) << "a crystal of a section the level resumed past is destroyed";
        EXPECT_EQ(level->CheckForCollectablesInSection(), nullptr) << "and no gem search can find it";
        return;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(crystal->Owner()->Layer(), Constants::layerCollectable);
    EXPECT_EQ(crystal->PreviouslyCollected(), c.recordedEarlier);
    EXPECT_EQ(mesh->ActiveSelf(), c.shows == 1);
    EXPECT_EQ(collectedMesh->ActiveSelf(), c.shows == 2);
    // Stays null when nothing should show yet, which skips the scale and spin checks.
    SceneObject* shown = c.shows == 1 ? mesh : c.shows == 2 ? collectedMesh : nullptr;
    if (shown) {
        EXPECT_EQ(shown->Layer(), Constants::layerInside) << "seen only through the scanner";
        EXPECT_EQ(shown->LocalScale(), Vec3(2));
        // It spins.
        const Quat before = shown->LocalRotation();
        Step(10);
        // The absolute dot product of two unit quaternions is 1 for the same orientation,
        // whichever sign each has. Falling below 0.999999 takes a turn of roughly 0.16 degrees.
        EXPECT_LT(std::abs(glm::dot(before, shown->LocalRotation())), 0.999999f);
    }
}

// With sectionsDone 1 play resumes in section 1: a crystal in section 0 is behind it and goes,
// while the recorded one in section 1 is current and shows its collected look.
INSTANTIATE_TEST_SUITE_P(Cases, CrystalStartTest,
                         ::testing::Values(StartCase{"InThisSection", 0, 0, false, 1},
                                           StartCase{"InALaterSection", 2, 0, false, 0},
                                           StartCase{"OfASectionResumedPast", 0, 1, false, -1},
                                           StartCase{"RecordedInAnEarlierPlay", 1, 1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrystalLevelTest, CollectingRecordsTheCrystalOnceSavesItAndPlaysTheCollection) {
    Build(0, 0);
    ASSERT_TRUE(Begin());
    const Ref<SceneObject> object(crystal->Owner());
    crystal->Collected();
    // The second call must change nothing: the lists below still hold a single 1.
    crystal->Collected();
    EXPECT_EQ(catalogue->collectedCrystals, std::vector<int>{1});
    // Loaded through a fresh SaveStore, so this compares what was written out, not the catalogue's
    // memory.
    EXPECT_EQ(SaveStore().Load().saveFile.collectedCrystals, std::vector<int32_t>{1});
    EXPECT_TRUE(crystal->gemSparks->IsPlaying());
    EXPECT_EQ(mesh->Layer(), Constants::layerShow);
    EXPECT_EQ(level->GetCollectableFromList(object.Get()), nullptr);

    Step(kFramesPerSecond / 2);
    ASSERT_TRUE(object);
    // Half way: the light follows the scale curve down with the crystal.
    const float factor = crystal->collectionScaleCurve.Evaluate(0.5f);
    // The 2 here and the 3 below are the scale and intensity given in Build; a factor of 0.5 would
    // mean 1 and 1.5.
    EXPECT_NEAR(mesh->LocalScale().x, 2 * factor, 0.15f);
    EXPECT_NEAR(crystal->crystalLight->intensity, 3 * factor, 0.25f);
    // Completes the second, with two spare frames for the animation to end and the object to be
    // destroyed.
    Step(kFramesPerSecond / 2 + 2);
    EXPECT_FALSE(object);
    EXPECT_EQ(catalogue->collectedCrystals.size(), 1u);
}

TEST_F(CrystalLevelTest, ACrystalRecordedInAnEarlierPlayIsCollectedWithoutRecordingAnything) {
    Build(0, 0, true);
    catalogue->collectedCrystals = {1};
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(crystal->PreviouslyCollected());
    const Ref<SceneObject> object(crystal->Owner());
    // Removed after the start, so a file found at the end could only have been written by the
    // collection.
    std::filesystem::remove(SaveStore().Path());
    crystal->Collected();
    EXPECT_EQ(collectedMesh->Layer(), Constants::layerShow) << "the collected look plays the collection";
    Step(kFramesPerSecond + 2);
    EXPECT_FALSE(object);
    EXPECT_EQ(catalogue->collectedCrystals, std::vector<int>{1});
    EXPECT_FALSE(std::filesystem::exists(SaveStore().Path())) << "nothing new to save";
}

// The tutorial's outline-only reveal sets `revealed` too, but only the gem search's own reveal ends a search.
TEST_F(CrystalLevelTest, OnlyACrystalTheSearchRevealedEndsTheSearch) {
    Build(0, 0);
    ASSERT_TRUE(Begin());
    game->scanningForGems = true;
    crystal->RevealCollectable(true);
    crystal->Collected();
    EXPECT_TRUE(game->scanningForGems) << "a tutorial reveal leaves the search alone";
    // An outline-only reveal does not touch the mesh's layer, so this change comes from Collected.
    EXPECT_EQ(mesh->Layer(), Constants::layerShow);
}

// ---- The cross-hair hint ----

class CrossHairTest : public EngineFixture {
protected:
    void SetUp() override {
        SceneObject* o = Make("Hint");
        hint = o->AddComponent<CrossHairHint>();
        hair = Make("Cross Hair", o);
        hint->crossHairGO = hair;
        hint->scaleInTimer = 1;
        hint->scaleOutTimer = 0.5f;
        // Gives the hint a frame to start before a test triggers it.
        Step();
    }
    CrossHairHint* hint = nullptr;
    SceneObject* hair = nullptr;
};

TEST_F(CrossHairTest, GrowsSpinsUntilStoppedThenShrinksAwayAndRunsOnce) {
    EXPECT_FALSE(hair->ActiveSelf()) << "hidden until triggered";
    hint->Trigger();
    EXPECT_TRUE(hair->ActiveSelf());
    Step(kFramesPerSecond / 2);
    EXPECT_NEAR(hair->LocalScale().x, 0.5f, 0.05f);
    // One and a half seconds in total, past scaleInTimer, so the scale must have stopped at
    // exactly 1.
    Step(kFramesPerSecond);
    EXPECT_FLOAT_EQ(hair->LocalScale().x, 1);
    const Quat before = hair->LocalRotation();
    Step(5);
    EXPECT_LT(std::abs(glm::dot(before, hair->LocalRotation())), 0.999999f) << "spins while it waits";

    hint->ResetTrigger();
    // Full size until less than scaleOutTimer is left of the grown time, then down to nothing.
    Step(kFramesPerSecond / 4);
    EXPECT_FLOAT_EQ(hair->LocalScale().x, 1);
    Step(kFramesPerSecond / 2);
    // Three quarters of a second after the reset, 0.25 of the 1 second grown time is left; over a
    // scaleOutTimer of 0.5 that gives 0.5.
    EXPECT_NEAR(hair->LocalScale().x, 0.5f, 0.08f);
    Step(kFramesPerSecond / 2);
    EXPECT_FALSE(hair->ActiveSelf());

    hint->Trigger();
    Step();
    EXPECT_FALSE(hair->ActiveSelf()) << "a hint runs once";
}

// ---- The gem filter ----

class FilterTest : public EngineFixture {
protected:
    // Without the mesh, filterMRend stays null, and Shown must not be called because it
    // dereferences it.
    void Build(bool withMesh) {
        SceneObject* o = Make("Filter");
        filter = o->AddComponent<CollectableFilter>();
        filter->filterTime = 0.5f;
        if (withMesh) {
            SceneObject* m = Make("Filter Mesh", o);
            m->SetActive(false);
            filter->filterMRend = m->AddComponent<MeshRenderer>();
        }
        Step();
    }
    float Shown() const {
        const MaterialPropertyBlock* block = filter->filterMRend->FindProperties(0);
        // Outside the fade's range of 0 to 1, so a renderer with no property block cannot pass for
        // one faded out to 0.
        float v = -1;
        if (block) block->TryGetFloat(CollectableFilter::shaderChangeInt, v);
        return v;
    }
    CollectableFilter* filter = nullptr;
};

TEST_F(FilterTest, FadesInAndOutAndTurnsRoundFromWhereItIsWhenTheSearchChangesItsMind) {
    Build(true);
    SceneObject* m = filter->filterMRend->Owner();
    filter->Trigger();
    EXPECT_TRUE(m->ActiveSelf());
    // At 60 frames a second this is 0.25 s, half of filterTime.
    Step(15);
    EXPECT_NEAR(Shown(), 0.5f, 0.05f);
    // Reversed mid-fade: it comes back down from half, not from full.
    filter->ResetTrigger();
    // Another 0.1 s is a fifth of the fade: 0.5 less 0.2 leaves 0.3, where a restart from full
    // would show 0.8.
    Step(6);
    EXPECT_NEAR(Shown(), 0.3f, 0.05f);
    EXPECT_TRUE(filter->filterChanging);
    // And round again: the same single fade climbs to full.
    filter->Trigger();
    // Climbing from 0.3 needs 0.7 of 0.5 s, or 21 frames, so 40 leave ample room.
    Step(40);
    EXPECT_FLOAT_EQ(Shown(), 1);
    EXPECT_FALSE(filter->filterChanging);
    filter->ResetTrigger();
    Step(40);
    EXPECT_FLOAT_EQ(Shown(), 0);
    EXPECT_FALSE(m->ActiveSelf());
}

TEST_F(FilterTest, AFilterWithoutItsMeshSaysSoAndTheSearchStillRuns) {
    // Must exist before Build, whose Step is where the filter starts and reports the mesh.
    LogCapture log;
    Build(false);
    EXPECT_TRUE(log.Contains("filterMRend Missing"));
    filter->Trigger();
    Step(40);
    // The triggered state follows the search even with nothing to fade, and no fade is left
    // pending.
    EXPECT_TRUE(filter->triggered);
    EXPECT_FALSE(filter->filterChanging);
    filter->ResetTrigger();
    Step(40);
    EXPECT_FALSE(filter->triggered);
}

// ---- The tutorial's collectable ----

TEST_F(EngineFixture, ATutorialCollectableTellsItsTutorial) {
    SceneObject* t = Make("Tutorial");
    auto* tutorial = t->AddComponent<ScanTutorial>();
    SceneObject* o = Make("Object");
    // Inactive, so Collected is exercised without the collectable's own start-up.
    o->SetActive(false);
    auto* collectable = o->AddComponent<CollectableTutorial>();
    collectable->connectedTutorial = tutorial;
    collectable->Collected();
    EXPECT_TRUE(collectable->IsCollected());
    EXPECT_TRUE(tutorial->tutorialObjectScanned);
}

}  // namespace
}  // namespace zv::test
