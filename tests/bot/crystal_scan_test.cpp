#include "characters/ShootableObject.h"
#include "collectables/CollectableFilter.h"
#include "collectables/CollectablePowerCrystal.h"
#include "collectables/CrossHairHint.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "core/SaveFile.h"
#include "core/SaveStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "session/Constants.h"
#include "tools/Scanner.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"
#include "ui/UINumberUpdateAndAnim.h"

#include "Autoplay.h"
#include "BotGameFixture.h"
#include "ScreenView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The shipped game, started the way the command line starts it, from a save that has City Plaza's first
// section done, so play resumes in the section that hides the crystal.
class CrystalScanGame : public test::BotGameFixture {
protected:
    CrystalScanGame() : BotGameFixture(11) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseShippedCampaign();
    }

    // Starts the game and taps through the level-start screen until the scanner may be used.
    void StartAtSection(int sectionsDone, int levelsDone = 0) {
        SaveFile save;
        save.totalLevelsCompleted = levelsDone;
        save.highestLevel = levelsDone;
        save.levelSectionsCompleted = sectionsDone;
        // A returning player's: the tutorials are done, so the scanner is the player's from the ride's end.
        save.tutorialProgress = std::vector<std::int32_t>{2, 1, 3, 1};
        ASSERT_TRUE(SaveStore().Save(save));
        engine.Scenes().LoadSceneAsync(0, false);
        ASSERT_TRUE(host.FramesUntil(
            [] { return GameControl::CurrentLevel() && GameControl::levelManager && LevelManager::SceneLoaded(); },
            60 * 60));
        const Vec2 middle(Input::ScreenWidth() * 0.5f, Input::ScreenHeight() * 0.5f);
        for (int i = 0; i < 60 * 30 && GameControl::CurrentMode() != GameControl::GameMode::Scanning; ++i) {
            if (GameControl::CurrentMode() == GameControl::GameMode::StopControls && i % 30 == 29) {
                host.Press(middle);
                host.Frames(2);
                host.Release(middle);
            }
            host.Frame();
        }
        ASSERT_EQ(GameControl::CurrentMode(), GameControl::GameMode::Scanning);
    }

    static Camera* ViewCamera() {
        CameraControl* active = GameControl::activeCamera();
        return active && active->cam ? active->cam.Get() : Camera::Main();
    }

    // Holds the finger down and steers it so that the scanner's screen sits over `target` on the screen, for
    // `frames` frames, as a player keeps the window on what they want to collect.
    void HoldScannerOver(const Ref<SceneObject>& target, int frames, Vec2 offset = Vec2(0)) {
        // `offset`: where on the window the target should show, in pixels from its centre.
        Camera* camera = ViewCamera();
        ASSERT_TRUE(camera);
        std::vector<Scanner*> scanners = engine.FindObjectsOfType<Scanner>();
        ASSERT_FALSE(scanners.empty());
        const Ref<Scanner> scanner(scanners[0]);
        Vec2 finger(camera->WorldToScreenPoint(target->Position()));
        host.Press(finger);
        host.Frame();
        for (int i = 0; i < frames && target; ++i) {
            if (scanner) {
                const Vec2 window(camera->WorldToScreenPoint(scanner->Owner()->Position()));
                const Vec2 wanted(camera->WorldToScreenPoint(target->Position()));
                finger += (wanted - offset - window) * 0.5f;
                host.Move(finger);
            }
            host.Frame();
        }
        host.Release(finger);
        host.Frame();
    }
};

// The crystal is drawn only through the window, so wherever the player sees it there, the probes must reach it.
TEST_F(CrystalScanGame, ACrystalSeenAnywhereInTheScannersWindowIsProbed) {
    StartAtSection(1);
    const Ref<CollectablePowerCrystal> crystal(engine.FindObjectsOfType<CollectablePowerCrystal>().at(0));
    crystal->collectionTime = 1000;
    const Ref<Scanner> scanner(engine.FindObjectsOfType<Scanner>().at(0));
    HoldScannerOver(crystal->Owner(), 20);
    const app::ScreenView::Rect window = app::ScreenView::Capture(*ViewCamera()).WindowArea();
    ASSERT_FALSE(window.Empty());
    const Vec2 half = window.Size() * 0.5f;
    host.Frames(30);
    for (Vec2 at : {Vec2(0, 0), Vec2(0.7f, 0.7f), Vec2(-0.7f, 0.7f), Vec2(0.7f, -0.7f), Vec2(-0.7f, -0.7f),
                    Vec2(0.35f, 0), Vec2(-0.35f, 0.35f), Vec2(0, -0.5f)}) {
        HoldScannerOver(crystal->Owner(), 20, at * half);
        EXPECT_GT(scanner->currentCollectedTime, 0.1f) << "crystal at " << at.x << ", " << at.y << " of the window";
        host.Frames(40);
    }
}

TEST_F(CrystalScanGame, HoldingTheScannerOnCityPlazasCrystalCollectsItAndRecordsIt) {
    StartAtSection(1);
    std::vector<CollectablePowerCrystal*> crystals = engine.FindObjectsOfType<CollectablePowerCrystal>();
    ASSERT_EQ(crystals.size(), 1u);
    const Ref<CollectablePowerCrystal> crystal(crystals[0]);
    const Ref<SceneObject> object(crystal->Owner());
    ASSERT_EQ(GameControl::CurrentLevel()->currentSection, crystal->mySection);

    HoldScannerOver(object, 60 * 3);
    EXPECT_TRUE(!crystal || crystal->collected) << "three seconds on a crystal that takes one";
    EXPECT_TRUE(GameControl::CheckPowerCrystalCollected(std::nullopt, false));
}

// A save written mid-tutorial: the power-up pressed (stage 1 saved, the search under way) and the game quit. The bot
// plays Stadium Gates on from there: the closing words and the crystal hunt, with no second free use.
TEST_F(CrystalScanGame, ThePowerUpTutorialResumedAfterThePressGoesOnFromItsSavedStage) {
    SaveFile save;
    save.totalLevelsCompleted = save.highestLevel = 4;
    save.levelSectionsCompleted = 2;
    save.scanningForGems = true;
    save.tutorialProgress = std::vector<std::int32_t>{2, 1, 1, 1};
    ASSERT_TRUE(SaveStore().Save(save));
    app::Autoplay::Options options;
    options.levels = 1;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    ASSERT_EQ(GameControl::CurrentLevel()->Owner()->GetScene()->Name(), "Stadium Gates");
    const int usesBefore = GameControl::inst->revealGemUsesAcquired;
    const app::Autoplay::Outcome o = bot.PlayLevel();
    EXPECT_TRUE(o.victory) << "after " << o.frames << " frames";
    EXPECT_TRUE(o.crystalCollected);
    EXPECT_EQ(GameControl::inst->tutorialProgress[2], 3);
    EXPECT_EQ(GameControl::inst->revealGemUsesAcquired, usesBefore);
    EXPECT_FALSE(GameControl::inst->tutorialActive());
}

// City Park's crystal waits for the barrel under it: the gem search marks the barrel with its cross-hair and shows
// the crystal once the barrel is gone.
TEST_F(CrystalScanGame, CityParksGemSearchWaitsForTheBarrelItsHintMarks) {
    StartAtSection(2, 3);
    ASSERT_EQ(GameControl::CurrentLevel()->Owner()->GetScene()->Name(), "City Park");
    const Ref<CollectablePowerCrystal> crystal(engine.FindObjectsOfType<CollectablePowerCrystal>().at(0));
    ASSERT_EQ(crystal->collectablePreReqs.size(), 1u);
    const CollectablePreReq& prereq = crystal->collectablePreReqs[0];
    ASSERT_TRUE(prereq.preReqShootable && prereq.hint);
    auto* hint = dynamic_cast<CrossHairHint*>(prereq.hint.Get());
    ASSERT_TRUE(hint && hint->crossHairGO);
    EXPECT_FALSE(hint->crossHairGO->ActiveSelf());

    UIControl::inst->UseBuyRevealGems();
    host.Frames(60);
    // The screen takes the search's tint meanwhile.
    auto* filter = dynamic_cast<CollectableFilter*>(GameControl::CurrentLevel()->revealGemsFilter.Get());
    ASSERT_TRUE(filter && filter->filterMRend);
    EXPECT_TRUE(filter->filterMRend->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(filter->ShowValue(), 1);
    EXPECT_TRUE(crystal->revealed);
    EXPECT_TRUE(hint->crossHairGO->ActiveSelf()) << "the barrel is marked";
    EXPECT_EQ(crystal->meshGO->Layer(), Constants::layerInside) << "and the crystal waits for it";

    prereq.preReqShootable->isDestroyed = true;
    host.Frames(90);
    EXPECT_EQ(crystal->meshGO->Layer(), Constants::layerShow);
    EXPECT_FALSE(hint->crossHairGO->ActiveSelf());
}

// The whole zone from a fresh data folder: every level where the scanner is used gives up its crystal to the bot,
// the save lists them and the start screen's counter shows them. (The action level has no scanner out at all.)
TEST_F(CrystalScanGame, TheBotCollectsEveryScannableCrystalOfTheZoneAndTheCounterShowsThem) {
    app::Autoplay::Options options;
    // The first zone, the present day, however long the campaign.
    options.levels = LevelManager::levelsPerZone;
    app::Autoplay bot(host, options);
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(out);
    EXPECT_EQ(bot.Run(out), 0);
    std::fclose(out);
    int scanningLevels = 0;
    for (const app::Autoplay::Outcome& o : bot.Outcomes()) {
        const bool action = o.sceneName == "Rush Hour Bridge";
        scanningLevels += !action;
        EXPECT_EQ(o.crystalCollected, !action) << o.sceneName;
    }
    ASSERT_EQ(bot.Outcomes().size(), 6u);
    const SaveFile saved = SaveStore().Load().saveFile;
    ASSERT_TRUE(saved.collectedCrystals);
    EXPECT_EQ(static_cast<int>(saved.collectedCrystals->size()), scanningLevels);
    UIControl* ui = UIControl::inst.Get();
    ASSERT_TRUE(ui && ui->gemCountUIText_Small && ui->gemCountUIText_Small->numberText);
    EXPECT_EQ(ui->gemCountUIText_Small->numberText->GetText(), std::to_string(scanningLevels));
}

// The trail scanner draws its trail's whole sweep as a second window, far larger than its own and lagging behind:
// the bot still brings the scanner's own window onto the crystal and holds it there until it is collected.
TEST_F(CrystalScanGame, TheBotCollectsCityPlazasCrystalWithTheTrailScanner) {
    constexpr int kTrailScanner = 2;
    SaveFile save;
    save.tutorialProgress = std::vector<std::int32_t>{2, 1, 3, 1};
    save.scannerSkinsUnlocked = std::vector<bool>(kTrailScanner + 1, true);
    save.scannerSkinsClaimed = save.scannerSkinsUnlocked;
    save.chosenSkins = std::vector<std::int32_t>{0, 0, kTrailScanner};
    ASSERT_TRUE(SaveStore().Save(save));
    app::Autoplay::Options options;
    options.levels = 1;
    app::Autoplay bot(host, options);
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(out);
    EXPECT_EQ(bot.Run(out), 0);
    std::fclose(out);
    ASSERT_TRUE(GameControl::skinManager);
    EXPECT_EQ(GameControl::skinManager->ChosenSkin(SkinManager::SkinType::Scanner), kTrailScanner);
    ASSERT_EQ(bot.Outcomes().size(), 1u);
    EXPECT_TRUE(bot.Outcomes()[0].victory);
    EXPECT_TRUE(bot.Outcomes()[0].crystalCollected);
}

}  // namespace
