#include "GameFlowFixture.h"

#include "core/SaveStore.h"
#include "session/Constants.h"
#include "ui/SkinManager.h"

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// Counted in steps at sixty a second, the same rate as the 5 * 60 used for five seconds below.
constexpr int kHalfSecond = 30;

// The main scene with the reveal-gem control and the three toasts, a saved campaign (so the search is saved),
// and a level whose sections each have one alien. The crystal, when placed, has its mesh drawn through the
// scanner; the level's filter counts its fades.
class GemSearchTest : public GameFlowFixture {
protected:
    void Build(std::vector<int> waypoints, int crystalSection) {
        SceneObject* skinsObject = Make("Skins");
        skinsObject->SetActive(false);
        GameControl::skinManager = skinsObject->AddComponent<SkinManager>();
        UseCatalogue(0);
        MakeMain();
        for (Ref<UITransition>* element :
             {&ui->revealGemPlusUI, &ui->revealGemNumberUI, &ui->revealGemUnlimitedUI, &ui->revealGemsInProgressUI,
              &ui->gemFoundToast, &ui->noGemsToast, &ui->findGemToast})
            *element = Element("Gem Element", ui->Owner());
        const int sections = static_cast<int>(waypoints.size());
        MakeLevel(std::move(waypoints), false, false);
        filter = Make("Filter", levelObject)->AddComponent<InteractionCounter>();
        level->revealGemsFilter = filter;
        for (int s = 0; s < sections; ++s) aliens.push_back(AddCharacter(s));
        if (crystalSection >= 0) {
            SceneObject* o = Make("Crystal", levelObject);
            crystal = o->AddComponent<CollectablePowerCrystal>();
            crystal->mySection = crystalSection;
            SceneObject* mesh = Make("Crystal Mesh", o);
            mesh->SetLayer(Constants::layerInside);
            crystal->meshGO = mesh;
        }
        levelObject->SetActive(true);
    }
    bool Begin() { return ReachStartScreen() && RideToPrompt(); }
    // The run of the next section: its alien is gone, the section completes and the ride ends at its prompt.
    bool NextSection() {
        PressOnce();
        const int next = level->currentSection + 1;
        Kill(aliens[level->currentSection]);
        return StepUntil(
            [this, next] { return level->currentSection == next && GameControl::CurrentMode() == GameMode::Scanning; });
    }
    static bool Up(const Ref<UITransition>& e) { return e->Owner()->ActiveSelf() && e->show; }
    SaveFile Saved() const { return SaveStore().Load().saveFile; }

    InteractionCounter* filter = nullptr;
    CollectablePowerCrystal* crystal = nullptr;
    std::vector<Character*> aliens;
};

TEST_F(GemSearchTest, APressStartsOneSearchCountsOneUseSavesItAndShowsTheBadge) {
    Build({1}, 0);
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Up(ui->revealGemUnlimitedUI));

    ui->UseBuyRevealGems();
    EXPECT_EQ(game->revealGemUsesUsed, 1);
    EXPECT_TRUE(game->scanningForGems);
    EXPECT_TRUE(Up(ui->revealGemsInProgressUI));
    for (const auto* e : {&ui->revealGemPlusUI, &ui->revealGemNumberUI, &ui->revealGemUnlimitedUI})
        EXPECT_FALSE(Up(*e));
    EXPECT_EQ(filter->triggered, 1);
    const SaveFile saved = Saved();
    EXPECT_TRUE(saved.scanningForGems);
    EXPECT_EQ(saved.revealGemUsesUsed, 1);

    // A second press while the check runs neither counts a use nor starts a second check.
    ui->UseBuyRevealGems();
    EXPECT_EQ(game->revealGemUsesUsed, 1);
    EXPECT_EQ(filter->triggered, 1);

    // The answer comes after half a second.
    Step(kHalfSecond - 2);
    EXPECT_FALSE(Up(ui->gemFoundToast));
    EXPECT_FALSE(crystal->revealed);
    Step(3);
    EXPECT_TRUE(Up(ui->gemFoundToast));
    EXPECT_TRUE(crystal->revealed);
    EXPECT_TRUE(game->revealingGem);
    EXPECT_TRUE(Saved().revealingGem);

    // Pressed again while the crystal is on show: no second check, no second toast.
    Step(5 * 60);
    ASSERT_FALSE(Up(ui->gemFoundToast));
    ui->UseBuyRevealGems();
    Step(kHalfSecond + 2);
    EXPECT_EQ(filter->triggered, 1);
    EXPECT_FALSE(Up(ui->gemFoundToast));
    EXPECT_EQ(game->revealGemUsesUsed, 1);
}

// With nothing found in this section, a press looks again, once however often it is pressed meanwhile.
TEST_F(GemSearchTest, PressesWithNothingFoundCheckAgainOneAtATime) {
    Build({1}, -1);
    ASSERT_TRUE(Begin());
    ui->UseBuyRevealGems();
    Step(kHalfSecond + 2);
    EXPECT_EQ(filter->reset, 1);
    ui->UseBuyRevealGems();
    ui->UseBuyRevealGems();
    Step(kHalfSecond + 2);
    EXPECT_EQ(filter->triggered, 2);
    EXPECT_EQ(filter->reset, 2);
    EXPECT_EQ(game->revealGemUsesUsed, 1);
}

// One situation at the moment of the check and the single toast it must raise.
struct CheckCase {
    const char* name;
    int crystalSection;  // -1: none
    bool alreadyRecorded;
    bool alienAlive;
    // 0 gemFoundToast, 1 findGemToast, 2 noGemsToast
    int toast;
};

class GemCheckTest : public GemSearchTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GemCheckTest, TheCheckSaysWhatItFound) {
    const CheckCase& c = GetParam();
    Build({1}, c.crystalSection);
    // Crystals are recorded by the level's scene number, not its index, and this is done before
    // the level starts.
    if (c.alreadyRecorded) catalogue->collectedCrystals = {catalogue->levelFunnels[0].sceneNumbers[0]};
    ASSERT_TRUE(Begin());
    // A one-hp alien being shot no longer needs zapping but is not dead, so the section stays open
    // while the search sees no aliens left.
    if (!c.alienAlive) aliens[0]->currentStatus = Character::Status::BeingShot;
    ui->UseBuyRevealGems();
    Step(kHalfSecond + 1);

    // The order must match the numbers in CheckCase::toast.
    const Ref<UITransition>* toasts[] = {&ui->gemFoundToast, &ui->findGemToast, &ui->noGemsToast};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Up(*toasts[i]), i == c.toast) << "toast " << i;
    const bool found = c.toast != 2;
    EXPECT_EQ(game->revealingGem, found);
    EXPECT_TRUE(game->scanningForGems);
    // A failed check resets the filter at once; a found crystal keeps it on until collected.
    EXPECT_EQ(filter->reset, found ? 0 : 1);
    if (crystal) {
        EXPECT_EQ(crystal->revealed, found);
    }
    // A toast stays up for five seconds.
    Step(5 * 60 - kHalfSecond);
    // The toast came at about step 30 and this is step 301, so it is some 271 steps old. The next
    // 32 steps take it past 300.
    EXPECT_TRUE(Up(*toasts[c.toast]));
    Step(kHalfSecond + 2);
    EXPECT_FALSE(Up(*toasts[c.toast]));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GemCheckTest,
                         ::testing::Values(CheckCase{"FoundWithAliensLeft", 0, false, true, 0},
                                           CheckCase{"FoundWithNoAliensLeft", 0, false, false, 1},
                                           CheckCase{"NoCrystalInTheSection", 1, false, true, 2},
                                           CheckCase{"NoCrystalAtAll", -1, false, true, 2},
                                           CheckCase{"CrystalAlreadyRecorded", 0, true, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GemSearchTest, TheSearchGoesOnIntoTheNextSectionAndCollectingTheCrystalEndsIt) {
    Build({1, 1}, 1);
    int victories = 0;
    GameControl::OnVictory.Subscribe([&victories] { ++victories; });
    ASSERT_TRUE(Begin());
    ui->UseBuyRevealGems();
    Step(kHalfSecond + 1);
    EXPECT_TRUE(Up(ui->noGemsToast));

    ASSERT_TRUE(NextSection());
    Step(kHalfSecond + 1);
    EXPECT_TRUE(Up(ui->gemFoundToast));
    EXPECT_FALSE(Up(ui->noGemsToast));
    EXPECT_TRUE(game->revealingGem);
    EXPECT_EQ(crystal->meshGO->Layer(), Constants::layerShow);
    EXPECT_TRUE(Up(ui->revealGemsInProgressUI));
    EXPECT_EQ(game->revealGemUsesUsed, 1);

    // The last alien gone, the level waits for the crystal.
    PressOnce();
    Kill(aliens[1]);
    Step(60);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);

    const int resets = filter->reset;
    crystal->Collected();
    EXPECT_FALSE(game->scanningForGems);
    EXPECT_FALSE(game->revealingGem);
    EXPECT_EQ(filter->reset, resets + 1);
    EXPECT_TRUE(Up(ui->revealGemUnlimitedUI));
    EXPECT_FALSE(Up(ui->revealGemsInProgressUI));
    // Ended once and recorded once, however often the scanner reports it.
    crystal->Collected();
    EXPECT_EQ(filter->reset, resets + 1);
    EXPECT_EQ(catalogue->collectedCrystals, std::vector<int>{catalogue->levelFunnels[0].sceneNumbers[0]});
    EXPECT_TRUE(StepUntil([&victories] { return victories == 1; }, 90));
}

// An action level never brings the scanner out, so a search carried into one finds nothing there and the level
// is not held waiting for a crystal nobody can collect.
TEST_F(GemSearchTest, ASearchCarriedIntoAnActionLevelPassesItsCrystalBy) {
    Build({1}, 0);
    level->isActionLevel = true;
    game->scanningForGems = true;
    int victories = 0;
    GameControl::OnVictory.Subscribe([&victories] { ++victories; });
    ASSERT_TRUE(Begin());
    Step(kHalfSecond + 1);
    EXPECT_FALSE(crystal->revealed);
    EXPECT_FALSE(game->revealingGem);
    EXPECT_TRUE(game->scanningForGems) << "it goes on in the next level";
    Kill(aliens[0]);
    EXPECT_TRUE(StepUntil([&victories] { return victories == 1; }, 60));
}

// A reveal saved (or left by a lost level) without a crystal on show would hold the section for ever.
TEST_F(GemSearchTest, ACheckThatFindsNothingClearsAStaleReveal) {
    Build({1}, -1);
    // Set by hand before the start. The check then runs at the first prompt without a press, as a
    // resumed search does.
    game->scanningForGems = true;
    game->revealingGem = true;
    int victories = 0;
    GameControl::OnVictory.Subscribe([&victories] { ++victories; });
    ASSERT_TRUE(Begin());
    Step(kHalfSecond + 1);
    EXPECT_TRUE(Up(ui->noGemsToast));
    EXPECT_FALSE(game->revealingGem);
    EXPECT_TRUE(game->scanningForGems);
    EXPECT_FALSE(Saved().revealingGem);
    PressOnce();
    Kill(aliens[0]);
    EXPECT_TRUE(StepUntil([&victories] { return victories == 1; }, 60));
}

TEST_F(GemSearchTest, ACrystalScannedUpBeforeItIsShownEndsTheSearch) {
    Build({1}, 0);
    ASSERT_TRUE(Begin());
    ui->UseBuyRevealGems();
    Step(2);
    crystal->Collected();
    // Two steps of the wait have passed, so thirty more go beyond the moment of the answer. The
    // pending check must then stay silent and not reveal a crystal that is already collected.
    Step(kHalfSecond);
    EXPECT_FALSE(game->scanningForGems);
    EXPECT_FALSE(game->revealingGem);
    EXPECT_FALSE(crystal->revealed);
    EXPECT_FALSE(Up(ui->gemFoundToast));
    EXPECT_TRUE(Up(ui->revealGemUnlimitedUI));
}

}  // namespace
}  // namespace zv::test
