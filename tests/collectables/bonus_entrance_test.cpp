/*
 * Plays a regular level up to its portal, scans the portal, answers the offer and follows the
 * player into the bonus level and back. The levels are built by callbacks in the scene build list
 * and loaded by a catalogue whose funnel holds the link between them. Tests call StartGame, then
 * PlayToThePortal and ScanToTheOffer in that order, or stop earlier to look at a stage. Progress
 * is read from the game mode, the interface elements shown, two trigger counters and the build
 * index of the current level.
 */
#include "core/GameFlowFixture.h"

#include "collectables/BonusLevelEntrance.h"
#include "session/Constants.h"
#include "ui/DisplayReward.h"
#include "ui/SkinManager.h"

#include <gmock/gmock.h>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using ::testing::ElementsAre;

// Build indexes, which must match the order of the list in SetUp: Splash 0, Main 1, Regular 2,
// Bonus 3.
constexpr int kRegularLevel = 2;
constexpr int kBonusLevel = 3;
// The section the link sends the player back to, here the same one the portal stands in.
constexpr int kReturnSection = 1;

// A regular level of three sections (one alien each) with a portal in section 1, and the bonus level linked to
// it, loaded by the catalogue as in the game. The interface has the speech panel and the offer screens.
class BonusEntranceTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        std::vector<SceneManager::BuildEntry> list{{"Splash", [](Scene&) { return true; }},
                                                   {"Main", [](Scene&) { return true; }}};
        // The builders run when the catalogue loads a scene, so any switch they read, such as
        // linkColliderLayer, has to be set before StartGame.
        list.push_back({"Regular", [this](Scene& s) { return BuildLevel(s, false); }});
        list.push_back({"Bonus", [this](Scene& s) { return BuildLevel(s, true); }});
        engine.Scenes().SetBuildList(std::move(list));
    }

    bool BuildLevel(Scene& s, bool bonus) {
        SceneObject* root = engine.CreateDormantObject("Level", &s, nullptr);
        auto* built = root->AddComponent<LevelControl>();
        built->isBonusLevel = bonus;
        // The regular level goes on after the portal's section, so the portal can be seen to leave.
        const int sections = bonus ? 2 : 3;
        built->sections.assign(sections, Section());
        for (int i = 0; i < sections; ++i) {
            SceneObject* node = engine.CreateDormantObject("W" + std::to_string(i), &s, root);
            // The stops lie at z 2, 4 and 6. The portal below stands at (6, 0, 4), level with the
            // stop of section 1 but six units to the side, so the view has to turn to face it.
            node->SetPosition(Vec3(0, 0, 2.0f * (i + 1)));
            built->sections[i].waypoints.emplace_back(node, std::vector<InteractPlayer>{}, 0.0f, 20.0f, nullptr);
            auto* alien = engine.CreateDormantObject("Alien " + std::to_string(i), &s, root)->AddComponent<Character>();
            // One alien per section, so killing it is enough to finish that section.
            alien->characterSection = i;
            alien->setInsideType = SkinManager::InsideType::Alien;
        }
        built->levelPlayer = engine.CreateDormantObject("Rig", &s, root)->AddComponent<PlayerCharacter>();
        built->levelGun = engine.CreateDormantObject("Gun", &s, root)->AddComponent<Gun>();
        built->displayReward = engine.CreateDormantObject("Reward Display", &s, root)->AddComponent<DisplayReward>();
        // The portal and its counters belong to the regular level alone; building the bonus level
        // leaves those members as they were.
        if (bonus) return true;

        SceneObject* entranceObject = engine.CreateDormantObject("Portal", &s, root);
        entranceObject->SetPosition(Vec3(6, 0, 4));
        portal = entranceObject->AddComponent<BonusLevelEntrance>();
        portal->mySection = 1;
        portal->portalGO = engine.CreateDormantObject("Ring", &s, entranceObject);
        // The null entry makes every test with a portal also cover a gap in this list.
        portal->otherPortalObjects = {engine.CreateDormantObject("Glow", &s, entranceObject), nullptr};
        portal->colliderGO = engine.CreateDormantObject("Collider", &s, entranceObject);
        portal->innerMonologue = {
            Dialogue{"What is that?", Character::Anim::Idle, Character::FacialExpressions::Frowning, 0.5f, false}};
        SceneObject* inside = engine.CreateDormantObject("Into the portal", &s, root);
        inside->SetPosition(Vec3(6, 0, 4));
        // The ride after accepting ends here, at the portal's own position, which the accepting
        // test compares with the rig.
        portal->waypoints.emplace_back(inside, std::vector<InteractPlayer>{}, 0.0f, 40.0f, nullptr);
        onScan = engine.CreateDormantObject("On Scan", &s, root)->AddComponent<InteractionCounter>();
        onAccept = engine.CreateDormantObject("On Accept", &s, root)->AddComponent<InteractionCounter>();
        // The counters tell how often each trigger list was fired, which is how a repeated scan or
        // an ignored answer shows up.
        portal->triggerOnScan = {InteractPlayer(onScan, 0, false)};
        portal->triggerOnAccept = {InteractPlayer(onAccept, 0, false)};
        // Puts the collider on a wrong layer on purpose, for the test that expects the portal to
        // correct it.
        if (!linkColliderLayer) portal->colliderGO->SetLayer(Constants::layerShow);
        return true;
    }

    // The managers, the interface and the catalogue loading the regular level.
    void StartGame(bool linked = true) {
        SceneObject* catalogueObject = Make("Catalogue");
        // The catalogue stays inactive until its funnel and the interface are ready; activating it
        // at the end sets off the loading of the regular level.
        catalogueObject->SetActive(false);
        catalogue = catalogueObject->AddComponent<LevelManager>();
        LevelFunnel funnel;
        // A funnel's scene number is one less than the build index, so level 2 is written as 1,
        // while the link below takes the bonus level's build index unchanged.
        funnel.sceneNumbers = {kRegularLevel - 1};
        if (linked) funnel.bonusLevelLinks = {Int3(kBonusLevel, 0, kReturnSection)};
        catalogue->levelFunnels = {funnel};
        GameControl::levelManager = catalogue;
        MakeMain();
        ui->loadingMessage = Element("Loading", ui->Owner());
        ui->foregroundPanel = Element("Foreground", ui->Owner());
        ui->alienKingUI = Element("Speech", ui->Owner());
        ui->talkNameText = Make("Name", ui->alienKingUI->Owner())->AddComponent<Text>();
        ui->bonusLevelUI = Element("Portal Offer", ui->Owner());
        ui->bonusLevelAlreadyCollectedUI = Element("Key Already Won", ui->Owner());
        ui->winRewardUI_TopActionA = Element("Top Action", ui->Owner());
        ui->districtNameText = Make("District", ui->winRewardUI_TopActionA->Owner())->AddComponent<Text>();
        ui->winRewardUI_NextLevel = Element("Next Level", ui->Owner());
        ui->winRewardUI_Continue = Element("Continue", ui->Owner());
        catalogueObject->SetActive(true);
    }

    // A missing element counts as not shown.
    bool Shown(const Ref<UITransition>& element) const { return element && element->Owner()->ActiveSelf(); }
    // Gives -1 while there is no current level, so callers can poll it during a load.
    int ActiveBuildIndex() {
        LevelControl* current = GameControl::CurrentLevel();
        return current ? current->Owner()->GetScene()->BuildIndex() : -1;
    }
    bool ReachStartScreenOf(int buildIndex) {
        return StepUntil(
            [this, buildIndex] {
                // All three are needed: the right level is current, its start screen is up and the
                // catalogue has finished loading. If that does not come about within 600 steps the
                // result is false, for the caller to assert.
                return ActiveBuildIndex() == buildIndex && Shown(ui->levelStartUI) && !catalogue->Loading();
            },
            600);
    }
    void KillSectionAliens() {
        // Death is a sequence that plays over later steps, so callers wait for its effect. Entries
        // whose character is gone are skipped.
        for (auto& entry : GameControl::CurrentSection().characterList)
            if (entry.character) entry.character->StartSequence(entry.character->SetStatusDead());
    }
    // The regular level played into section 1, where the portal is up.
    void PlayToThePortal() {
        // A fatal assertion in here leaves only this helper, not the test that called it; the
        // failure is still recorded.
        ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
        regular = GameControl::CurrentLevel();
        ASSERT_TRUE(RideToPrompt());
        PressOnce();
        KillSectionAliens();
        ASSERT_TRUE(StepUntil(
            [this] { return regular->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; }));
        PressOnce();
    }
    // Scanned up: the view turns, the monologue plays and the offer comes up.
    void ScanToTheOffer() {
        // Called directly in place of a finished scan, so no aiming is needed.
        portal->Collected();
        ASSERT_TRUE(StepUntil([this] { return Shown(ui->bonusLevelUI); }, 300));
    }

    BonusLevelEntrance* portal = nullptr;
    InteractionCounter* onScan = nullptr;
    InteractionCounter* onAccept = nullptr;
    LevelControl* regular = nullptr;
    // False gives the collider the wrong layer; read while the regular level is built.
    bool linkColliderLayer = true;
};

TEST_F(BonusEntranceTest, HiddenInSectionZeroShownAndWobblingInItsSectionGoneWhenItIsDone) {
    StartGame();
    ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
    regular = GameControl::CurrentLevel();
    Ref<SceneObject> ring = portal->portalGO;
    ASSERT_TRUE(RideToPrompt());
    // Time enough in section 0 for a portal that ignored its section to appear.
    Step(30);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_FALSE(portal->otherPortalObjects[0]->ActiveSelf());
    EXPECT_EQ(regular->GetCollectableFromList(portal->colliderGO.Get()), nullptr) << "not found in section 0";
    PressOnce();
    KillSectionAliens();
    ASSERT_TRUE(StepUntil([&] { return ring->ActiveSelf(); }, 120));
    EXPECT_TRUE(portal->otherPortalObjects[0]->ActiveSelf());
    // Caught at the first step on which the ring is active, while it is still small; 61 steps
    // later it has its full size.
    EXPECT_LT(ring->LocalScale().x, 0.5f) << "it grows in";
    Step(61);
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 1);
    EXPECT_EQ(regular->GetCollectableFromList(portal->colliderGO.Get()), portal);
    EXPECT_EQ(portal->colliderGO->Layer(), Constants::layerCollectable);
    std::vector<Vec3> positions;
    for (int i = 0; i < 6; ++i) {
        Step(2);
        positions.push_back(ring->LocalPosition());
        // An offset of up to 0.1 on each axis gives a length of at most about 0.173, and the small
        // extra allows for rounding.
        EXPECT_LE(glm::length(positions.back()), glm::length(Vec3(0.1f)) + 1e-4f);
    }
    EXPECT_NE(positions.front(), positions.back()) << "wobbling";

    // Finishes section 1, the portal's own, while section 2 is still to come, so the ring is seen
    // to shrink before it is hidden.
    KillSectionAliens();
    ASSERT_TRUE(StepUntil([&] { return ring->LocalScale().x < 1; }, 120));
    ASSERT_TRUE(StepUntil([&] { return !ring->ActiveSelf(); }, 90)) << "shrinks away over a second";
    EXPECT_FALSE(portal->otherPortalObjects[0]->ActiveSelf());
}

TEST_F(BonusEntranceTest, ADeclinedOfferGivesScanningBackAndThePortalCanBeOfferedAgain) {
    StartGame();
    PlayToThePortal();
    SceneObject* rig = regular->levelPlayer->Owner();
    // Kept because the scan turns the view to the portal and declining has to turn it back.
    const Quat before = rig->Rotation();
    portal->Collected();
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    EXPECT_EQ(onScan->triggered, 1);
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->alienKingUI); }, 120));
    EXPECT_EQ(ui->talkNameText->GetText(), "Your Big Brain");
    const Vec3 toPortal = glm::normalize(portal->Owner()->Position() - rig->Position());
    // A dot product above 0.999 means the view is within about 2.6 degrees of the portal.
    EXPECT_GT(glm::dot(rig->Forward(), toPortal), 0.999f) << "the view has turned to the portal";
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->bonusLevelUI); }, 300));
    EXPECT_FALSE(Shown(ui->alienKingUI));
    EXPECT_FALSE(Shown(ui->bonusLevelAlreadyCollectedUI));

    portal->Collected();  // scanned again while the offer is up
    Step(10);
    EXPECT_EQ(onScan->triggered, 1);
    EXPECT_TRUE(Shown(ui->bonusLevelUI));

    // 0 declines and 1 accepts.
    ui->MakeDecision(0);
    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }, 120));
    EXPECT_FALSE(Shown(ui->bonusLevelUI));
    EXPECT_TRUE(portal->portalDeclined);
    // Cleared again, as a portal that still counted as collected would ignore the next scan.
    EXPECT_FALSE(portal->collected);
    EXPECT_TRUE(math::SameRotation(rig->Rotation(), before));
    // The portal must let go of the event after an answer; a handler left behind would respond
    // again to the next decision.
    EXPECT_EQ(UIControl::OnDecisionMade.Count(), 0);
    EXPECT_EQ(regular->GetCollectableFromList(portal->colliderGO.Get()), portal) << "still registered";

    ScanToTheOffer();
    // Each offer fires the scan trigger once, so a second full scan makes two, and declining never
    // fired the accept trigger.
    EXPECT_EQ(onScan->triggered, 2);
    EXPECT_EQ(onAccept->triggered, 0);
}

TEST_F(BonusEntranceTest, AcceptingRidesIntoThePortalAndLoadsTheLinkedBonusLevel) {
    StartGame();
    PlayToThePortal();
    ScanToTheOffer();
    ui->MakeDecision(1);
    ASSERT_TRUE(StepUntil([this] { return onAccept->triggered == 1; }, 120));
    // The accept trigger fires before the ride ends, while the regular level is still the current
    // one.
    EXPECT_EQ(ActiveBuildIndex(), kRegularLevel);
    ASSERT_TRUE(StepUntil([this] { return catalogue->Loading(); }, 300));
    // Checked as loading begins, since the ride has to be over by then.
    EXPECT_LT(glm::length(regular->levelPlayer->Owner()->Position() - Vec3(6, 0, 4)), 1e-3f) << "rode into it";
    ASSERT_TRUE(ReachStartScreenOf(kBonusLevel));
    EXPECT_TRUE(GameControl::CurrentLevel()->isBonusLevel);
}

TEST_F(BonusEntranceTest, AKeyAlreadyWonShowsItsOwnScreenAndStillLetsThePlayerIn) {
    StartGame();
    // The linked bonus level's key counts as won already, which brings up the second screen along
    // with the offer.
    catalogue->collectedKeys = {0};
    PlayToThePortal();
    ScanToTheOffer();
    EXPECT_TRUE(Shown(ui->bonusLevelAlreadyCollectedUI));
    ui->MakeDecision(1);
    Step();
    EXPECT_FALSE(Shown(ui->bonusLevelAlreadyCollectedUI));
    ASSERT_TRUE(ReachStartScreenOf(kBonusLevel));
}

TEST_F(BonusEntranceTest, AnAnswerAfterTheLevelWasLostChangesNothing) {
    StartGame();
    PlayToThePortal();
    ScanToTheOffer();
    // An alien turns on the player while the offer is up.
    GameControl::SetMode(GameMode::Finished);
    ui->MakeDecision(1);
    // Long enough for a ride or a load to show itself if the answer were acted on.
    Step(120);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_EQ(onAccept->triggered, 0);
    EXPECT_EQ(ActiveBuildIndex(), kRegularLevel);
    // The answer still takes the offer off the screen, though nothing else follows from it.
    EXPECT_FALSE(Shown(ui->bonusLevelUI));
}

TEST_F(BonusEntranceTest, APortalWithoutALinkIsNeverOfferedAndSaysSoOnce) {
    StartGame(false);
    PlayToThePortal();
    // Spends 90 steps in the portal's section, so a warning repeated on each step would be counted
    // many times.
    Step(90);
    EXPECT_FALSE(portal->portalGO->ActiveSelf());
    EXPECT_EQ(regular->GetCollectableFromList(portal->colliderGO.Get()), nullptr);
    int warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.level == Log::Level::Warning && e.message.find("no bonus level is linked") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(BonusEntranceTest, TheColliderIsOnTheCollectableLayerWhateverTheDataSays) {
    linkColliderLayer = false;
    StartGame();
    PlayToThePortal();
    EXPECT_EQ(portal->colliderGO->Layer(), Constants::layerCollectable);
    EXPECT_EQ(portal->Owner()->Layer(), Constants::layerCollectable);
}

// The round trip: the bonus level won twice records its key once, and each win returns to the regular level at
// the section its link names; a loss there goes back the same way.
TEST_F(BonusEntranceTest, WinningTheBonusLevelRecordsItsKeyOnceAndReturnsAtTheLinkedSection) {
    StartGame();
    SkinManager* skins = Make("Skins")->AddComponent<SkinManager>();
    skins->skinLibrarys[2].skins.resize(2);
    // Skin 1 of the scanner library opens with a single key, so one win is enough to unlock it.
    skins->skinLibrarys[2].skins[1].keysNeededToUnlock = 1;
    GameControl::skinManager = skins;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second round begins where the first one ended, already at the regular level's start
        // screen.
        if (round == 0) {
            ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
        }
        // The regular level's start screen is taken down first, so that the one awaited below is
        // the bonus level's own.
        UIControl::HideUIElement(ui->levelStartUI);
        // Loads the bonus level without going through the portal, which other tests cover.
        ASSERT_TRUE(catalogue->LoadSpecificScene(kBonusLevel));
        ASSERT_TRUE(ReachStartScreenOf(kBonusLevel));
        LevelControl* bonus = GameControl::CurrentLevel();
        // Skips to the last of the two sections, so killing one alien wins the level.
        bonus->currentSection = 1;
        ASSERT_TRUE(RideToPrompt());
        PressOnce();
        KillSectionAliens();
        ASSERT_TRUE(StepUntil([this] { return Shown(ui->winRewardUI_NextLevel); }, 600));
        EXPECT_EQ(ui->districtNameText->GetText(), GameControl::kBonusDistrictName);
        // Holds in both rounds: the second win finds key 0 in the list and must not add it again.
        EXPECT_THAT(catalogue->collectedKeys, ElementsAre(0));
        EXPECT_TRUE(skins->skinLibrarys[2].skins[1].unlocked) << "one key unlocks the skin that needs one";
        PressOnce();
        ASSERT_TRUE(ReachStartScreenOf(kRegularLevel));
        EXPECT_EQ(GameControl::CurrentLevel()->currentSection, kReturnSection);
        EXPECT_EQ(catalogue->totalLevelsCompleted, 0) << "a bonus level does not move the campaign";
    }
    EXPECT_EQ(GameControl::CountCollectedKeys(), 1);
}

}  // namespace
}  // namespace zv::test
