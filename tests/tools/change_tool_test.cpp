/*
 * Tests the tool change: the button that carries the stowed tool, the swap between gun and
 * scanner, the skins that replace the tools, and the arrow that prompts for the gun. The first
 * fixture builds a level by hand and lets the set-up finish; tests then drive swaps through the
 * level or a touch and step frames until the tools have settled. The game mode ties it together,
 * since a swap starts from it, stops the controls and sets the next one. The prompt tests add a
 * private data folder, because the arrow's count is saved between runs.
 */
#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/Preferences.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "tools/EgyptScanner.h"
#include "tools/GunLazer.h"
#include "tools/GunPrompt.h"

#include <unistd.h>

#include <filesystem>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// Tests call Build themselves instead of getting it from SetUp, because the kind of level and the
// chosen skins have to be settled before the button is switched on.
class ChangeToolTest : public ToolsFixture {
protected:
    // The button and both tools share the rig as their parent; the anchors hold the wielded poses.
    void Build(bool action) {
        // Decides the layout the set-up produces: both tools and a button, or only the gun in the
        // hand.
        level->isActionLevel = action;
        scanner = MakeScanner();
        gun = Make("Gun", rigObject)->AddComponent<Gun>();
        level->levelGun = gun;
        gunAnchor = Make("Gun Anchor", rigObject);
        gunAnchor->SetLocalPosition({0.2f, -0.2f, 0.5f});
        scannerAnchor = Make("Scanner Anchor", rigObject);
        scannerAnchor->SetLocalPosition({0, -0.1f, 0.6f});
        button = Make("Change Tool", rigObject);
        // Off while it is being wired, so ChangeTool does not begin before its anchors and the
        // level's two tools are in place.
        button->SetActive(false);
        button->SetLocalPosition({0.3f, -0.3f, 1});
        button->SetLayer(Constants::layerToolChange);
        button->AddComponent<BoxCollider>(Vec3(0), Vec3(0.2f))->SetIsTrigger(true);
        tools = button->AddComponent<ChangeTool>();
        tools->wieldGunTransform = gunAnchor;
        tools->wieldScannerTransform = scannerAnchor;
        level->changeTool = tools;
        button->SetActive(true);
        // Forty frames leave time for the button to grow and the tools to reach their places, so
        // tests start from a settled state.
        Step(40);
    }
    // Gives the number of fixed steps in a span of seconds, not seconds: with a step of 1/60 s,
    // 0.6 becomes about 36. Callers cast it to int, which drops any fraction.
    float Seconds(float s) const { return s / Time::FixedDeltaTime(); }

    Scanner* scanner = nullptr;
    Gun* gun = nullptr;
    SceneObject* gunAnchor = nullptr;
    SceneObject* scannerAnchor = nullptr;
    SceneObject* button = nullptr;
    ChangeTool* tools = nullptr;
};

TEST_F(ChangeToolTest, SwitchingOnGrowsTheButtonAndPutsTheScannerInTheHand) {
    Build(false);
    EXPECT_EQ(button->LocalScale(), tools->toolChangeScale);
    EXPECT_NEAR(glm::length(scanner->Owner()->LocalPosition() - scannerAnchor->LocalPosition()), 0, 1e-4);
    EXPECT_NEAR(gun->Owner()->LocalScale().x, 1, 1e-4) << "stowed on the button at its scale";
    EXPECT_NEAR(glm::length(gun->Owner()->LocalPosition() - button->LocalPosition()), 0, 1e-4);
    EXPECT_TRUE(tools->scannerOut);
}

TEST_F(ChangeToolTest, SwappingTurnsTheModeAndTheLevelFinishingMidSwapStaysFinished) {
    Build(false);
    struct Case {
        GameMode before;
        bool finish;
        GameMode after;
        bool gunInHand;
    };
    for (const Case& c : {Case{GameMode::Scanning, false, GameMode::Shooting, true},
                          Case{GameMode::Shooting, false, GameMode::Scanning, false},
                          Case{GameMode::Scanning, true, GameMode::Finished, true}}) {
        // The mode, not the tool in the hand, sets the direction of the swap. The second case
        // begins with the scanner already out, and a swap from Shooting still ends with the
        // scanner out and the mode Scanning.
        GameControl::SetMode(c.before);
        if (c.before == GameMode::Scanning) {
            // A scan whose finger has lifted leaves the screen on: only the swap turns it off.
            HoldAt(kCentre, 20);
            Release(kCentre);
            Step();
            // Without these checks the later ones could pass on a screen that had never come on.
            ASSERT_TRUE(scanner->screenOn);
            ASSERT_FLOAT_EQ(scanner->ScreenLevel(), 1);
        }
        level->StartSequence(level->SwapTool());
        // No frame has passed yet: the controls stop as soon as the sequence is started.
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
        // Finishes the level while the tools are moving. The swap still brings the gun out, but it
        // must not write Shooting over Finished at its end.
        if (c.finish) GameControl::SetMode(GameMode::Finished);
        Step(static_cast<int>(Seconds(0.6f)));
        EXPECT_EQ(GameControl::CurrentMode(), c.after);
        const Vec3 gunAt = gun->Owner()->LocalPosition();
        EXPECT_EQ(glm::length(gunAt - gunAnchor->LocalPosition()) < 1e-4f, c.gunInHand);
        // Expected in every case, so the gun stays wielded even when the swap leaves it away from
        // its anchor.
        EXPECT_TRUE(gun->wielded);
        // The gun coming out turns the screen off; the scanner coming out leaves it off until a finger is held.
        EXPECT_FALSE(scanner->screenOn);
        EXPECT_FLOAT_EQ(scanner->ScreenLevel(), 0);
        // Prepares the next case: a swap from Shooting puts the scanner back in the hand, and is
        // skipped when it is there already.
        GameControl::SetMode(GameMode::Shooting);
        if (!c.gunInHand) continue;
        level->StartSequence(level->SwapTool());
        Step(static_cast<int>(Seconds(0.6f)));
    }
}

TEST_F(ChangeToolTest, TouchingTheButtonSwapsAndNeverAlsoScans) {
    Build(false);
    GameControl::SetMode(GameMode::Scanning);
    // Keeps only the screen x and y of the projected point, which puts the finger on the button's
    // centre.
    const Vec2 at(camera->WorldToScreenPoint(button->Position()));
    Press(at);
    Step();
    EXPECT_FALSE(scanner->screenOn);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    Release(at);
    Step(static_cast<int>(Seconds(0.6f)));
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
}

TEST_F(ChangeToolTest, AnActionLevelHasTheGunOutAndNoButtonToHit) {
    Build(true);
    EXPECT_FALSE(scanner->Owner()->ActiveSelf());
    // At zero scale the button cannot be seen, and with its collider disabled a touch cannot hit
    // it.
    EXPECT_EQ(button->LocalScale(), Vec3(0));
    EXPECT_FALSE(button->GetComponent<BoxCollider>()->Enabled());
    EXPECT_NEAR(glm::length(gun->Owner()->LocalPosition() - gunAnchor->LocalPosition()), 0, 1e-4);
    EXPECT_EQ(gun->Owner()->LocalScale(), Vec3(1));
}

TEST_F(ChangeToolTest, HidingDuringASwapEndsWithEverythingAtZeroScaleAndTheButtonOff) {
    Build(false);
    GameControl::SetMode(GameMode::Scanning);
    level->StartSequence(level->SwapTool());
    // Five frames are about 0.08 s, so the tools are still on their way when the hiding starts and
    // has to win over the swap.
    Step(5);
    tools->HideAll(0);
    Step(static_cast<int>(Seconds(1)));
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(gun->Owner()->LocalScale(), Vec3(0));
    EXPECT_EQ(scanner->Owner()->LocalScale(), Vec3(0));

    // Switched on again by the next run: the set-up runs again.
    button->SetActive(true);
    Step(40);
    EXPECT_EQ(button->LocalScale(), tools->toolChangeScale);
}

TEST_F(ChangeToolTest, AChosenSkinWithoutAUsableTemplateIsReportedAndTheLevelsToolsKept) {
    SceneObject* skinsObject = Make("Skins");
    auto* skins = skinsObject->AddComponent<SkinManager>();
    // Entry 1 is the gun's choice and entry 2 the scanner's, as the two messages expected below
    // show.
    skins->chosenSkins = {0, 3, 2};
    GameControl::skinManager = skins;
    Build(false);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "gun skin 3"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "scanner skin 2"));
    EXPECT_EQ(level->levelGun.Get(), gun);
    EXPECT_EQ(level->levelScanner.Get(), scanner);
    GameControl::skinManager = nullptr;
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST_F(ChangeToolTest, TheChosenSkinsTemplateReplacesTheToolOnlyWhenItCarriesOne) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
    auto* skins = Make("Skins")->AddComponent<SkinManager>();
    // Looks the template up by name, so it works only after the content has been loaded.
    auto skin = [](const char* asset) {
        SkinManager::Skin s;
        s.unlocked = s.claimed = true;
        s.skinTemplate = AssetDatabase::Instance().Find<TemplateAsset>(asset);
        return s;
    };
    // Library 1 holds gun skins and library 2 scanner skins. Choosing 1 in both picks the second
    // entry of each: Jammer, which has no Gun and is refused, and Scanner_Egypt, which replaces
    // the hand-built scanner.
    skins->skinLibrarys[1].skins = {skin("Gun_Lazer"), skin("Jammer")};
    skins->skinLibrarys[2].skins = {skin("Scanner_Base"), skin("Scanner_Egypt")};
    skins->chosenSkins = {0, 1, 1};
    GameControl::skinManager = skins;
    Build(false);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The gun skin template Jammer has no Gun component"));
    EXPECT_EQ(level->levelGun.Get(), gun);
    ASSERT_TRUE(level->levelScanner);
    EXPECT_NE(level->levelScanner.Get(), scanner);
    EXPECT_NE(dynamic_cast<EgyptScanner*>(level->levelScanner.Get()), nullptr);
    EXPECT_EQ(level->levelScanner->Owner()->Parent(), rigObject);
    GameControl::skinManager = nullptr;
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Gives each test a data folder of its own, so the saved count of showings starts from nothing.
class GunPromptTest : public ChangeToolTest {
protected:
    void SetUp() override {
        ChangeToolTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("zv-gun-prompt-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Application::SetDataPath(dir.string());
    }
    void TearDown() override {
        // Unloads the scenes first, so the folder is removed only after the components that use it
        // are gone.
        ChangeToolTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Holds the scanner for that long, then reports whether the arrow is up.
    bool ScanFor(float seconds) {
        host.Press(Vec2(640, 360));
        Step(static_cast<int>(Seconds(seconds)));
        // Read while the finger is still down, so the answer is about the hold itself.
        const bool shown = arrow->ActiveSelf();
        host.Release(Vec2(640, 360));
        Step();
        return shown;
    }
    // Swaps to the gun and back, so the level is scanning again afterwards. It waits for the mode
    // instead of a fixed time and gives up after 300 frames. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void BringOutTheGun() {
        level->StartSequence(level->SwapTool());
        ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Shooting; }, 300));
        // Gives the components a frame in Shooting mode before the swap back changes it.
        Step();
        level->StartSequence(level->SwapTool());
        ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }, 300));
    }
    std::filesystem::path dir;
    SceneObject* arrow = nullptr;
};

// The arrow asks for the gun only once the player has scanned a while, goes when the gun comes out, and after
// its few times (counted across runs) is not shown again.
TEST_F(GunPromptTest, TheArrowAsksForTheGunTheFirstFewTimesOnly) {
    Build(false);
    arrow = Make("Arrow", button);
    arrow->SetActive(false);
    tools->bouncyArrowPrompt = arrow;
    auto* prompt = button->AddComponent<GunPrompt>();
    // Low limits keep the test short: two showings, each after one second of scanning.
    prompt->timesToShow = 2;
    prompt->scanSeconds = 1;
    GameControl::SetMode(GameMode::Scanning);
    Step();

    EXPECT_FALSE(ScanFor(0.5f));
    EXPECT_TRUE(ScanFor(0.6f)) << "a second in all, over two holds";
    BringOutTheGun();
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(prompt->TimesShown(), 1);
    EXPECT_TRUE(ScanFor(0.1f)) << "still the same section: the wait is over";
    BringOutTheGun();
    EXPECT_EQ(prompt->TimesShown(), 2);
    // Two seconds are well over the wait, so only the used-up count keeps the arrow down.
    EXPECT_FALSE(ScanFor(2));
    // Loaded afresh from the preferences, which shows that the count was saved and not just kept
    // in the component.
    EXPECT_EQ(Preferences::Load().GetInt(GunPrompt::kShownKey, 0), 2);

    // A new run remembers.
    auto* again = Make("Another Button")->AddComponent<GunPrompt>();
    Step();
    EXPECT_EQ(again->TimesShown(), 2);
}

}  // namespace
}  // namespace zv::test
