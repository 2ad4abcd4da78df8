/*
 * Runs LevelControl inside a built main scene and level, stepping frames and checking what a
 * player would notice: the game mode, the current section, the alien icons, the victory event and
 * the progress kept by the catalogue. Most tests build with Play(), add characters, and then call
 * Begin() to reach the first prompt. From there a kill or a gun hit drives the level, and
 * StepUntil() waits for the next section or for victory. Tests of counting or registration skip
 * the ride and work on the section lists directly. The last test uses no fixture and feeds level
 * JSON to the scene loader.
 */
#include "GameFlowFixture.h"

#include "core/GameTypes.h"
#include "core/SaveManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Scene.h"

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

// Shared steps for the tests below. The order matters: build the level, add characters and
// settings, then begin, because the level acts on what is registered by the time it runs.
class LevelControlTest : public GameFlowFixture {
protected:
    // A level of the given sections, started and ridden to its first prompt.
    void Play(std::vector<int> waypoints, bool action = false) {
        // The ride itself happens in Begin(), so a test can still add characters or change
        // settings after this. The vector holds one number of waypoints per section: {1, 2, 1} is
        // three sections, the middle one with two waypoints.
        MakeMain();
        MakeLevel(std::move(waypoints), action);
    }
    // The ride is tried only if the start screen was reached. Callers wrap this in ASSERT_TRUE,
    // since nothing after it means much when the level is not at its prompt.
    bool Begin() { return ReachStartScreen() && RideToPrompt(); }
    int victories = 0;
    // Call it once per test, before the first kill. A second call would add a second subscriber,
    // and one victory would then count as two.
    void CountVictories() {
        GameControl::OnVictory.Subscribe([this] { ++victories; });
    }
};

// With two sections the valid indices are 0 and 1. The bad ones cover a negative index, the first
// one past the end (2) and one far past it (7).
TEST_F(LevelControlTest, RegistrationOutsideTheSectionsIsLoggedAndIgnored) {
    Play({1, 1});
    for (int bad : {-1, 2, 7}) {
        level->RegisterCharacter({}, nullptr, bad);
        level->RegisterShootableObject({}, nullptr, bad);
        level->RegisterCollectable(nullptr, nullptr, bad);
        EXPECT_TRUE(log.Contains(Log::Level::Info, fmt::format("Section {0} out of range", bad)));
    }
    // Both sections must stay empty, which shows that a bad index is dropped and not clamped to
    // the nearest section.
    for (const Section& s : level->sections) {
        EXPECT_TRUE(s.characterList.empty());
        EXPECT_TRUE(s.shootableObjectList.empty());
        EXPECT_TRUE(s.collectableList.empty());
    }
}

// One character belongs to section 1 and the other to section -1. The second must end up in
// neither list, and in particular must not fall back to section 0.
TEST_F(LevelControlTest, CharactersRegisterWithTheirSectionAtStart) {
    Play({1, 1});
    Character* a = AddCharacter(1);
    AddCharacter(-1);
    // Registration happens when the characters start, so a few frames have to pass before the
    // lists are read.
    Step(3);
    ASSERT_EQ(level->sections[1].characterList.size(), 1u);
    EXPECT_EQ(level->sections[1].characterList[0].character.Get(), a);
    // The first collider listed is the character's own object, which is why other tests can pass
    // Owner() to GunHit() as the thing that was hit.
    EXPECT_EQ(level->sections[1].characterList[0].colliders[0].Get(), a->Owner());
    EXPECT_TRUE(level->sections[0].characterList.empty());
}

// CountAliensLeft(true) counts those still to be zapped, and CountAliensLeft(false) those not yet
// dead. They differ while a shot is under way: an alien being shot with 1 hp is 0 in the first
// count and 1 in the second, but with 2 hp it will survive the shot and is 1 in both. For an
// infected person the parasite decides the first count, even after the host is dead.
TEST_F(LevelControlTest, AliensLeftCountsEachKindAsTheCountInUseSays) {
    struct Case {
        const char* name;
        InsideType type;
        Status status;
        int hp;
        bool parasite;
        bool parasiteZapped;
        int toBeZapped;
        int notDead;
    };
    const Case cases[] = {
        {"alien", InsideType::Alien, Status::Default, 1, false, false, 1, 1},
        {"boss", InsideType::AlienKing, Status::Cowering, 1, false, false, 1, 1},
        {"escaping alien still counts", InsideType::Alien, Status::Escaping, 1, false, false, 1, 1},
        {"alien shot with 2 hp survives", InsideType::Alien, Status::BeingShot, 2, false, false, 1, 1},
        {"alien shot with 1 hp", InsideType::Alien, Status::BeingShot, 1, false, false, 0, 1},
        {"dead alien", InsideType::Alien, Status::Dead, 1, false, false, 0, 0},
        {"citizen", InsideType::Human, Status::Default, 1, false, false, 0, 0},
        {"infected, live parasite", InsideType::Infected_Head, Status::Default, 1, true, false, 1, 1},
        {"infected, parasite zapped", InsideType::Infected_Head, Status::Default, 1, true, true, 0, 1},
        {"infected, parasite gone", InsideType::Infected_Head, Status::Escaping, 1, false, false, 0, 0},
        {"dead infected, live parasite", InsideType::Infected_Head, Status::Dead, 1, true, false, 1, 0},
    };
    Play({1});
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case so that the counts describe one character alone, and the expected
        // values can be just 0 or 1.
        level->sections[0].characterList.clear();
        Character* ch = AddCharacter(0, c.type, c.hp);
        // Section -1 keeps the character from registering itself in section 0 as well. The entry
        // pushed by hand below must be the single one in the list.
        ch->characterSection = -1;
        ch->currentStatus = c.status;
        ch->hasParasite = c.parasite;
        ch->parasiteZapped = c.parasiteZapped;
        level->sections[0].characterList.push_back({{}, ch});
        EXPECT_EQ(level->CountAliensLeft(true), c.toBeZapped);
        EXPECT_EQ(level->CountAliensLeft(false), c.notDead);
    }
}

// A prop follows the same two counts as an alien, provided countsAsEnemy is set. Being shot with 2
// hp it counts in both, with 1 hp it counts as not dead but no longer to be zapped, and once
// destroyed it counts in neither.
TEST_F(LevelControlTest, ShootableObjectsCountOnlyWhenTheyCountAsEnemies) {
    struct Case {
        bool enemy;
        bool beingShot;
        int hp;
        bool destroyed;
        int toBeZapped;
        int notDead;
    };
    const Case cases[] = {
        {true, false, 1, false, 1, 1}, {true, true, 2, false, 1, 1},   {true, true, 1, false, 0, 1},
        {true, false, 1, true, 0, 0},  {false, false, 1, false, 0, 0},
    };
    Play({1});
    Step(2);
    for (const Case& c : cases) {
        level->sections[0].shootableObjectList.clear();
        SceneObject* o = Make("Prop", levelObject);
        // Inactive before the component is added, so the prop does not start up and register
        // itself next to the entry pushed by hand.
        o->SetActive(false);
        auto* prop = o->AddComponent<ShootableObject>();
        prop->countsAsEnemy = c.enemy;
        prop->isBeingShot = c.beingShot;
        prop->hp = c.hp;
        prop->isDestroyed = c.destroyed;
        level->sections[0].shootableObjectList.push_back({{}, prop});
        EXPECT_EQ(level->CountAliensLeft(true), c.toBeZapped);
        EXPECT_EQ(level->CountAliensLeft(false), c.notDead);
    }
}

// Follows the icons from two unticked to none. The controls stop when the last alien has been hit,
// before it is dead, because CheckAliensLeft(true) uses the to-be-zapped count.
TEST_F(LevelControlTest, ZappingUpdatesTheCounterAndTheLastAlienStopsTheControls) {
    Play({1});
    Character* a = AddCharacter(0);
    Character* b = AddCharacter(0);
    ASSERT_TRUE(Begin());
    EXPECT_EQ(AlienIconsShown(), 2);
    EXPECT_EQ(AlienIconsUnticked(), 2);

    a->currentStatus = Status::BeingShot;
    level->CheckAliensLeft(true);
    EXPECT_EQ(AlienIconsUnticked(), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);

    b->currentStatus = Status::BeingShot;
    // Both aliens are now being shot, so the count is already zero and the reveal flag is the one
    // thing holding the controls. Repeating the same call with the flag cleared must stop them.
    game->revealingGem = true;
    level->CheckAliensLeft(true);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);  // a gem reveal keeps the controls
    game->revealingGem = false;
    level->CheckAliensLeft(true);
    EXPECT_EQ(AlienIconsUnticked(), 0);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
}

// Three kills without a Step() between them give the level several chances to find the section
// empty in one frame. It must still complete once. Three sections leave room for a double advance
// to show as section 2.
TEST_F(LevelControlTest, SeveralDeathsInOneFrameCompleteTheSectionOnce) {
    UseCatalogue(0);
    Play({1, 1, 1});
    std::vector<Character*> first{AddCharacter(0), AddCharacter(0), AddCharacter(0)};
    AddCharacter(1);
    ASSERT_TRUE(Begin());

    for (Character* c : first) Kill(c);
    // And again, as a late report of the same deaths would.
    level->CheckAliensLeft(false);
    EXPECT_EQ(level->sectionCompleteCRRunning, 0);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    // Extra frames after the new prompt, so that a second completion arriving late would be caught
    // by the checks below.
    Step(10);
    EXPECT_EQ(level->currentSection, 1);
    EXPECT_EQ(catalogue->levelSectionsCompleted, 1);
    EXPECT_EQ(GameControl::InitialTouch(), false);
}

// Plays a level from start to victory. Here the kills are a frame apart, unlike the test above, so
// section 0 must survive its first death and complete on the second.
TEST_F(LevelControlTest, EachSectionCompletesInOrderAndTheLastEndsInVictory) {
    UseCatalogue(0);
    Play({1, 2, 1});
    CountVictories();
    std::vector<std::vector<Character*>> aliens{
        {AddCharacter(0), AddCharacter(0)}, {AddCharacter(1)}, {AddCharacter(2)}};
    // Stands in the last section among the aliens. If a citizen were counted as one, the victory
    // below would not come.
    Character* citizen = AddCharacter(2, InsideType::Human);
    ASSERT_TRUE(Begin());

    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(level->currentSection, s);
        for (Character* c : aliens[s]) {
            Kill(c);
            Step();
        }
        // After the last section there is no further prompt to wait for; the loop ends and victory
        // is checked instead.
        if (s < 2) {
            ASSERT_TRUE(StepUntil(
                [&] { return level->currentSection == s + 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
        }
    }
    Step(2);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(level->currentSection, 2);  // the last index, not past it
    // Three sections were finished but the count stops at 2. It is the index of the section to
    // resume at, so the last section does not raise it past the end.
    EXPECT_EQ(catalogue->levelSectionsCompleted, 2);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_EQ(citizen->GetCurrentStatus(), Status::Default);
}

// With the Always setting a finished section ends the run with a victory although another section
// follows. The index and the saved progress have moved on to 1 by then, so the resumed run plays
// section 1 and its end brings the second victory.
TEST_F(LevelControlTest, ASectionEndedEarlyMovesOnAndItsRunResumesAtTheNextSection) {
    UseCatalogue(0);
    Play({1, 1});
    CountVictories();
    game->stopAfterSection = GameControl::StopAfterSection::Always;
    Character* a = AddCharacter(0);
    Character* b = AddCharacter(1);
    ASSERT_TRUE(Begin());

    Kill(a);
    ASSERT_TRUE(StepUntil([this] { return victories == 1; }, 30));
    EXPECT_EQ(level->currentSection, 1);
    EXPECT_EQ(catalogue->levelSectionsCompleted, 1);
    // The victory screens wait for a press before the run resumes.
    Step(90);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    // The run resumes on this press. The 90 frames before it show that waiting alone does not
    // bring the controls back.
    PressOnce();
    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }));

    Kill(b);
    ASSERT_TRUE(StepUntil([this] { return victories == 2; }, 30));
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
}

// Only section 1 carries the flag. Finishing section 0 must ride on to the next prompt without a
// victory, and finishing section 1 must report one while section 2 is still unplayed.
TEST_F(LevelControlTest, StopBySectionEndsOnlyAtTheMarkedSection) {
    Play({1, 1, 1});
    CountVictories();
    game->stopAfterSection = GameControl::StopAfterSection::By_Section;
    level->sections[1].stopAfterSection = true;
    Character* a = AddCharacter(0);
    Character* b = AddCharacter(1);
    AddCharacter(2);
    ASSERT_TRUE(Begin());
    Kill(a);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    EXPECT_EQ(victories, 0);
    Kill(b);
    ASSERT_TRUE(StepUntil([this] { return victories == 1; }, 30));
    EXPECT_EQ(level->currentSection, 2);
}

TEST_F(LevelControlTest, ABonusLevelLeavesTheRegularLevelsProgressAlone) {
    UseCatalogue(3);
    MakeMain();
    // The last argument leaves the level inactive, so isBonusLevel is set before the level starts
    // and picks its first section.
    MakeLevel({1, 1}, false, false);
    level->isBonusLevel = true;
    levelObject->SetActive(true);
    Character* a = AddCharacter(0);
    AddCharacter(1);
    ASSERT_TRUE(Begin());
    EXPECT_EQ(level->currentSection, 0);  // a bonus level always starts at its first section
    Kill(a);
    ASSERT_TRUE(StepUntil([this] { return level->currentSection == 1; }));
    // The 3 is the resume point of the regular level. Completing a bonus section must neither
    // overwrite it with 1 nor raise it to 4.
    EXPECT_EQ(catalogue->levelSectionsCompleted, 3);
}

// No UseCatalogue() here, so there is nowhere to record progress. The section must complete and
// the ride must go on all the same.
TEST_F(LevelControlTest, ALevelSceneOnItsOwnCompletesSectionsWithoutACatalogue) {
    Play({1, 1});
    Character* a = AddCharacter(0);
    AddCharacter(1);
    ASSERT_TRUE(Begin());
    Kill(a);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
}

TEST_F(LevelControlTest, ResumingAtASavedSectionHidesTheEarlierOnesAndFiresOnlyItsStartTriggers) {
    struct Case {
        int saved;
        bool bonus;
        int expected;
    };
    // A saved section within the level is used as it is, 9 is cut to the last index of four
    // sections (3), and a bonus level ignores the saved 2 and starts at 0.
    for (Case c : {Case{2, false, 2}, Case{0, false, 0}, Case{9, false, 3}, Case{2, true, 0}}) {
        SCOPED_TRACE(fmt::format("saved {}, bonus {}", c.saved, c.bonus));
        UseCatalogue(c.saved);
        MakeMain();
        MakeLevel({1, 1, 1, 1}, false, false);
        level->isBonusLevel = c.bonus;
        std::vector<InteractionCounter*> triggers;
        std::vector<SceneObject*> hidden;
        // Held through Ref because people of the sections already passed may be destroyed and not
        // just hidden. The check below accepts either.
        std::vector<Ref<Character>> people;
        for (int s = 0; s < 4; ++s) {
            triggers.push_back(Make("Trigger " + std::to_string(s))->AddComponent<InteractionCounter>());
            level->sections[s].triggersOnStart.push_back(InteractPlayer(triggers.back(), 0, false));
            hidden.push_back(Make("Hide " + std::to_string(s)));
            level->sections[s].deactivateOnStart.push_back(hidden.back());
            people.push_back(AddCharacter(s));
        }
        levelObject->SetActive(true);
        ASSERT_TRUE(ReachStartScreen());

        EXPECT_EQ(level->currentSection, c.expected);
        for (int s = 0; s < 4; ++s) {
            // Triggers of skipped sections are not replayed: for a saved 2, just trigger 2 fires,
            // and it fires once.
            EXPECT_EQ(triggers[s]->triggered, s == c.expected ? 1 : 0) << s;
            // Hiding is cumulative, unlike the triggers. For a saved 2, the objects of sections 0,
            // 1 and 2 are off and that of section 3 is still on.
            EXPECT_EQ(hidden[s]->ActiveSelf(), s > c.expected) << s;
            const bool behind = s < c.expected;
            EXPECT_EQ(people[s] && people[s]->Owner()->ActiveInHierarchy(), !behind) << s;
        }
        // The next case builds a new main scene and level, so the old ones must go first.
        // Unloading takes the fixture's own scene along, which is why it is created again before
        // the next Make().
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Test");
        people.clear();
    }
}

// Three kinds of hit: an object on no list is logged, a character already being shot is ignored,
// and a registered one dies. The haptic tap marks an accepted hit, so it must be absent twice and
// then sent once.
TEST_F(LevelControlTest, GunHitFindsTheRegisteredTargetOrLogsTheStrayCollider) {
    Play({1});
    Character* alien = AddCharacter(0);
    Character* busy = AddCharacter(0);
    ASSERT_TRUE(Begin());
    SceneObject* stray = Make("Lamp Post");

    level->GunHit(stray, Vec3(0));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Lamp Post: Character/Jammer not found on list"));
    EXPECT_TRUE(haptics->Sent().empty());

    busy->currentStatus = Status::BeingShot;
    level->GunHit(busy->Owner(), Vec3(0));
    EXPECT_TRUE(haptics->Sent().empty());

    level->GunHit(alien->Owner(), Vec3(0));
    ASSERT_EQ(haptics->Sent().size(), 1u);
    EXPECT_EQ(haptics->Sent()[0], HapticsService::Effect::HeavyTap);
    EXPECT_EQ(alien->GetCurrentStatus(), Status::Dead);
}

// People of a later section stand in view while an earlier one runs: a tap on them must neither zap them nor
// fail the level (a later citizen), and they are in reach once their own section runs.
TEST_F(LevelControlTest, PeopleOfALaterSectionAreOutOfReachUntilTheirSectionRuns) {
    // Section 1 gets both an alien and a citizen, since a tap on each would go wrong in its own
    // way.
    Play({1, 1});
    CountVictories();
    Character* first = AddCharacter(0);
    Character* later = AddCharacter(1);
    Character* laterCitizen = AddCharacter(1, InsideType::Human);
    ASSERT_TRUE(Begin());
    GameControl::SetMode(GameMode::Shooting);

    for (Character* c : {later, laterCitizen}) {
        level->GunHit(c->Owner(), Vec3(0));
        // Half a second for a delayed effect to show. A hit that was accepted could change the
        // status or the mode some frames after the call.
        Step(30);
        EXPECT_EQ(c->GetCurrentStatus(), Status::Default) << c->Owner()->Name();
    }
    EXPECT_TRUE(haptics->Sent().empty());
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting) << "the level goes on";
    EXPECT_EQ(level->currentSection, 0);

    Kill(first);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
    GameControl::SetMode(GameMode::Shooting);
    // The same call on the same alien now kills it, so what kept it out of reach before was its
    // section. It was the last alien, and the citizen left standing does not hold up the victory.
    level->GunHit(later->Owner(), Vec3(0));
    EXPECT_EQ(later->GetCurrentStatus(), Status::Dead);
    Step(2);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(laterCitizen->GetCurrentStatus(), Status::Default);
}

// With a catalogue in use the same warning gains the prefix "2 : ", which the test of the stray
// lamp post above, run without one, does not have.
TEST_F(LevelControlTest, GunHitWithACatalogueNamesTheScene) {
    UseCatalogue(0);
    Play({1});
    ASSERT_TRUE(Begin());
    level->GunHit(Make("Bench"), Vec3(0));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "2 : Bench: Character/Jammer not found on list"));
}

// The cases share one ChangeTool, so the tool in hand carries over: the scanner goes away, comes
// back and goes away again. In the last case the level finishes during the swap, and the end of
// the swap must not overwrite Finished with Shooting.
TEST_F(LevelControlTest, SwapToolTurnsScanningIntoShootingUnlessTheLevelFinishesMeanwhile) {
    struct Case {
        GameMode before;
        bool finishDuringSwap;
        GameMode after;
        bool scannerOut;
    };
    const Case cases[] = {
        {GameMode::Scanning, false, GameMode::Shooting, false},
        {GameMode::Shooting, false, GameMode::Scanning, true},
        {GameMode::Scanning, true, GameMode::Finished, false},
    };
    Play({1});
    auto* tools = Make("Change Tool", levelObject)->AddComponent<ChangeTool>();
    tools->swapTime = 0.25f;
    level->changeTool = tools;
    ASSERT_TRUE(ReachStartScreen());
    for (const Case& c : cases) {
        GameControl::SetMode(c.before);
        level->StartSequence(level->SwapTool());
        // The controls are off from the moment the sequence starts, before a frame has passed, so
        // a press during the swap cannot use either tool.
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
        if (c.finishDuringSwap) GameControl::SetMode(GameMode::Finished);
        Step(30);
        EXPECT_EQ(GameControl::CurrentMode(), c.after);
        EXPECT_EQ(tools->scannerOut, c.scannerOut);
    }
}

// Only a jammer in the current section blocks the scanner, and only while it is switched on and
// not destroyed. Each of these conditions is dropped in turn.
TEST_F(LevelControlTest, TheScannerIsJammedWhileALiveJammerStandsInTheSection) {
    Play({1, 1});
    std::vector<bool> heard;
    LevelControl::OnJammed.Subscribe([&heard](bool jammed) { heard.push_back(jammed); });
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_FALSE(level->ScannerJammed());

    auto* jammer = Make("Jammer", levelObject)->AddComponent<Jammer>();
    auto* elsewhere = Make("Other Jammer", levelObject)->AddComponent<Jammer>();
    elsewhere->mySection = 1;
    Step(3);
    EXPECT_TRUE(level->ScannerJammed());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0]);

    // The jammer of section 1 is left alone here, so the scanner coming free shows that it does
    // not count while section 0 runs.
    jammer->isJamming = false;
    EXPECT_FALSE(level->ScannerJammed());
    // Switched on again, so that being destroyed is the one reason left for the scanner to come
    // free.
    jammer->isJamming = true;
    jammer->MarkDestroyed();
    EXPECT_FALSE(level->ScannerJammed());
    EXPECT_FALSE(heard.back());
}

// After the last kill the rig must pass the detour while the section index is still 0. The index
// moves on only once the rescue ride is over.
TEST_F(LevelControlTest, ARescueRouteIsRiddenBeforeTheNextSection) {
    Play({1, 1});
    SceneObject* detour = Make("Detour", levelObject);
    detour->SetPosition(Vec3(5, 0, 3));
    level->sections[0].rescueRoute.emplace_back(detour, std::vector<InteractPlayer>{}, 0.0f, 20.0f, nullptr);
    Character* a = AddCharacter(0);
    AddCharacter(1);
    ASSERT_TRUE(Begin());
    Kill(a);
    ASSERT_TRUE(StepUntil([this] { return rig->Owner()->Position() == Vec3(5, 0, 3); }, 120));
    EXPECT_EQ(level->currentSection, 0);
    ASSERT_TRUE(
        StepUntil([this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
}

TEST_F(LevelControlTest, RescuesCountUpAndRouteSpeedsGetTheDefault) {
    Play({2});
    level->defaultMoveSpeed = 7;
    // A speed of 0 stands for "not set" and takes the default of 7, while the 4 given for the
    // second waypoint is kept.
    level->sections[0].waypoints[0].moveSpeed = 0;
    level->sections[0].waypoints[1].moveSpeed = 4;
    level->ValidateRouteSpeeds();
    EXPECT_EQ(level->sections[0].waypoints[0].moveSpeed, 7);
    EXPECT_EQ(level->sections[0].waypoints[1].moveSpeed, 4);
    // Taken as a baseline, because the check is about the rise by two and not about the total the
    // game began with.
    const int before = game->totalRescued;
    level->AbducteeRescued();
    level->AbducteeRescued();
    EXPECT_EQ(level->rescueCounter, 2);
    EXPECT_EQ(game->totalRescued, before + 2) << "the reminder's count of citizens still to save falls with them";
}

// The crystal can be looked up by its object or as whatever is left in the section. Removing it
// must empty both lookups, or a collected gem would still be found.
TEST_F(LevelControlTest, CollectablesAreFoundAndRemovedInTheCurrentSection) {
    Play({1});
    ASSERT_TRUE(ReachStartScreen());
    SceneObject* gem = Make("Gem", levelObject);
    auto* collectable = gem->AddComponent<CollectablePowerCrystal>();
    Step(2);
    EXPECT_EQ(level->GetCollectableFromList(gem), collectable);
    EXPECT_EQ(level->CheckForCollectablesInSection(), collectable);
    level->RemoveCollectableFromList(collectable);
    EXPECT_EQ(level->GetCollectableFromList(gem), nullptr);
    EXPECT_EQ(level->CheckForCollectablesInSection(), nullptr);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// A level the game could load but never finish is refused where every level is loaded, so validate sees it too.
TEST(LevelControlData, ALevelWithNoSectionIsRefusedByTheLoader) {
    Engine engine;
    // The loader finds component types by name, so they have to be registered before it meets
    // "LevelControl" in the text.
    RegisterGameTypes();
    struct Case {
        const char* fields;
        bool loads;
    };
    // Only a list that is given and empty is refused. One section with nothing but defaults loads,
    // and so does a level that leaves the field out.
    for (const Case& c :
         {Case{R"("sections": [])", false}, Case{R"("sections": [{}])", true}, Case{R"("isBonusLevel": true)", true}}) {
        SCOPED_TRACE(c.fields);
        Scene scene("L", -1);
        std::vector<std::string> errors;
        LogCapture quiet;
        const bool loaded = SceneLoader::BuildSceneFromText(
            scene,
            std::string(R"({"name": "L", "objects": [{"name": "Level", "components": [{"type": "LevelControl", )") +
                c.fields + "}]}]}",
            "level.json", errors);
        EXPECT_EQ(loaded, c.loads) << ::testing::PrintToString(errors);
        if (!c.loads) {
            // The whole text is compared, and as the single error: it names the file, the object
            // and the field, and tells the level's author what to add.
            EXPECT_EQ(errors, std::vector<std::string>{
                                  "level.json: Level: LevelControl.sections: a level needs at least one "
                                  "section (with none it can never be won); add a section with its route"});
        }
    }
}

}  // namespace
}  // namespace zv::test
