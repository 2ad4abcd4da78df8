#include "Autoplay.h"
#include "BotGameFixture.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/Jammer.h"
#include "collectables/BonusLevelEntrance.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/animation/controller/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/Services.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The game as the command line runs it, with a campaign of one small level: an alien behind a citizen who
// jogs across in front of it, a bystander on each side (one infected) and a jammer that keeps the scanner
// dark until it is shot.
class BotGame : public test::BotGameFixture {
protected:
    BotGame() : BotGameFixture(11) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"tests/bot/data/small_level.json"});
    }
};

TEST_F(BotGame, WinsTheLevelThroughThePointerWithoutEverZappingACitizen) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 2;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());

    int citizensZapped = 0;
    std::map<std::string, Ref<Character>> people;
    for (Character* c : engine.FindObjectsOfType<Character>()) {
        people[c->Owner()->Name()] = c;
        if (c->insideType() == Skins::InsideType::Human)
            c->OnZapped.Subscribe([&citizensZapped](Character*) { ++citizensZapped; });
    }
    ASSERT_EQ(people.size(), 4u);
    const Ref<Character> walker = people["Citizen - Walker"];
    std::vector<Jammer*> jammers = engine.FindObjectsOfType<Jammer>();
    ASSERT_EQ(jammers.size(), 1u);
    const Ref<Jammer> jammer(jammers[0]);
    const Vec3 walkerStart = walker->Owner()->Position();

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(citizensZapped, 0);
    // The citizen in front of the alien jogged the whole time and is still about.
    ASSERT_TRUE(walker && walker->myOutside && walker->myOutside->anim);
    EXPECT_EQ(walker->myOutside->anim->CurrentStateName(), "Walk");
    EXPECT_NE(walker->Owner()->Position(), walkerStart);
    EXPECT_TRUE(people["Citizen - Bystander"]);
    EXPECT_TRUE(!jammer || jammer->isDestroyed) << "nothing could be scanned before the jammer was shot";
    const Character* alien = people["Alien - Behind the Walker"].Get();
    EXPECT_TRUE(!alien || alien->GetCurrentStatus() == Character::Status::Dead) << "the alien was zapped";
    // What the outcome line reports was played: the level's one section and its aliens.
    int aliens = 0;
    for (const auto& [name, c] : people) aliens += name.rfind("Alien", 0) == 0;
    EXPECT_EQ(outcome.sections, static_cast<int>(GameControl::CurrentLevel()->sections.size()));
    EXPECT_EQ(outcome.aliensZapped, aliens);
    EXPECT_EQ(app::Autoplay::PlayedSuffix(outcome),
              ", " + std::to_string(outcome.sections) + " sections, " + std::to_string(aliens) + " aliens zapped");
}

// The shipped zone: the bot finds the portal hidden in Shopping Street, enters it while its key is not won,
// wins the bonus level, comes back at the linked section and, offered the portal again, declines it.
class BotZone : public BotGame {
protected:
    void SetUp() override {
        BotGame::SetUp();
        UseShippedCampaign();
    }
};

TEST_F(BotZone, GoesThroughThePortalOnceAndDeclinesItWhenItsKeyIsWon) {
    app::Autoplay::Options options;
    options.levels = 1;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    // One level on: the campaign's second level, the one with the portal.
    LevelManager* catalogue = GameControl::levelManager.Get();
    ASSERT_NE(catalogue, nullptr);
    catalogue->totalLevelsCompleted = 0;
    // The portal tutorial done: a bonus level entered returns to the portal's own section, where it is offered again.
    GameControl::inst->tutorialProgress[3] = 1;
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(host.FramesUntil(
        [] {
            LevelControl* level = GameControl::CurrentLevel();
            return level && LevelManager::SceneLoaded() && level->Owner()->GetScene()->Name() == "Shopping Street";
        },
        600));

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    ASSERT_EQ(bot.BonusOutcomes().size(), 1u);
    EXPECT_EQ(bot.BonusOutcomes()[0].sceneName, "Neon Rooftop");
    EXPECT_TRUE(bot.BonusOutcomes()[0].victory);
    EXPECT_EQ(catalogue->collectedKeys, std::vector<int>{0});
    std::vector<BonusLevelEntrance*> portals = engine.FindObjectsOfType<BonusLevelEntrance>();
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_TRUE(portals[0]->portalDeclined) << "back in the regular level, the portal was offered and declined";
    const SkinManager* skins = GameControl::skinManager.Get();
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->skinLibrarys[2].skins[3].unlocked) << "the skin that needs one key";
}

// Lost once, the bonus level is revived through the advert: the alien that turned on the player is electrocuted
// and removed, and the bot plays the level on to its end.
TEST_F(BotZone, TakesTheReviveOnceWhenTheBonusLevelIsLost) {
    app::Autoplay::Options options;
    options.levels = 1;
    Ref<Character> attacker;
    bool attacked = false;
    options.afterFrame = [&attacker, &attacked] {
        LevelControl* level = GameControl::CurrentLevel();
        if (attacked || !level || !level->isBonusLevel || GameControl::CurrentMode() != GameControl::GameMode::Shooting)
            return;
        for (Character* c : Engine::Current().FindObjectsOfType<Character>())
            if (c->IsAlien() && c->GetCurrentStatus() == Character::Status::Default) {
                attacker = c;
                attacked = true;
                c->AlienAttack();
                return;
            }
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    LevelManager* catalogue = GameControl::levelManager.Get();
    catalogue->totalLevelsCompleted = 0;
    ASSERT_TRUE(catalogue->LoadNextScene());
    ASSERT_TRUE(host.FramesUntil(
        [] {
            LevelControl* level = GameControl::CurrentLevel();
            return level && LevelManager::SceneLoaded() && level->Owner()->GetScene()->Name() == "Shopping Street";
        },
        600));

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    ASSERT_EQ(bot.BonusOutcomes().size(), 1u);
    EXPECT_TRUE(bot.BonusOutcomes()[0].victory) << "revived, the bonus level was played to its end";
    auto* ads = dynamic_cast<HeadlessAdService*>(&Services::Ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Placements().size(), 1u) << "one advert, for the one revive";
    EXPECT_TRUE(attacked);
    EXPECT_FALSE(attacker) << "the attacker was electrocuted and removed";
    EXPECT_EQ(catalogue->collectedKeys, std::vector<int>{0});
}

// The first zone of a campaign played through once already (every level attempted): every offer taken, the skins the
// present day's bonus key unlocks tried at the next level start, the zone's own gun and scanner chosen for its levels
// 4 to 6, and the zone after it picked on the map.
TEST_F(BotZone, TakesTheOffersTriesTheKeysSkinsPlaysTheZonesOwnToolsAndPicksTheNextZone) {
    app::Autoplay::Options options;
    options.levels = LevelManager::levelsPerZone;
    int menuOpenings = 0;
    bool menuUp = false;
    bool mapUp = false;
    // The gun and scanner each level was played with, by level index.
    std::map<int, std::pair<int, int>> playedWith;
    options.afterFrame = [&] {
        UIControl* ui = UIControl::inst.Get();
        const bool up = ui && ui->skinMenuUI && ui->skinMenuUI->Owner()->ActiveSelf();
        if (up && !menuUp) ++menuOpenings;
        menuUp = up;
        const GameControl::GameMode mode = GameControl::CurrentMode();
        if (mode == GameControl::GameMode::ChoosingLevel) mapUp = true;
        const LevelManager* catalogue = GameControl::levelManager.Get();
        const SkinManager* skins = GameControl::skinManager.Get();
        const bool playing = mode == GameControl::GameMode::Scanning || mode == GameControl::GameMode::Shooting;
        if (catalogue && skins && playing && !playedWith.contains(catalogue->currentLevelNo))
            playedWith[catalogue->currentLevelNo] = {skins->chosenSkins[1], skins->chosenSkins[2]};
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    LevelManager* catalogue = GameControl::levelManager.Get();
    ASSERT_NE(catalogue, nullptr);
    const int levelCount = catalogue->LevelCount();
    // The campaign won once: the first level again, every level attempted (the next scene saves it).
    catalogue->highestLevelCompleted = levelCount;
    catalogue->totalLevelsCompleted = levelCount - 1;
    ASSERT_TRUE(SaveAtNextSceneAndClose(*catalogue));

    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(bot.Run(sink), 0);
    std::fclose(sink);
    ASSERT_EQ(bot.Outcomes().size(), 6u);
    for (const app::Autoplay::Outcome& o : bot.Outcomes()) EXPECT_TRUE(o.victory) << o.sceneName;
    catalogue = GameControl::levelManager.Get();
    const SkinManager* skins = GameControl::skinManager.Get();
    ASSERT_TRUE(catalogue && skins);

    // The zone's own tools: the gun and the scanner its levels offered last.
    std::pair<int, int> zoneTools{-1, -1};
    for (const Int3& offer : catalogue->Funnel()->offerSkinLevels) {
        if (offer.x >= LevelManager::levelsPerZone) continue;
        (offer.y == 1 ? zoneTools.first : zoneTools.second) = offer.z;
    }
    ASSERT_GT(zoneTools.first, 0);
    ASSERT_GT(zoneTools.second, 0);
    ASSERT_EQ(playedWith.size(), 6u);
    for (int level = 3; level < 6; ++level) EXPECT_EQ(playedWith[level], zoneTools) << "level index " << level;
    // Every gun and scanner the keys won unlock was played in some level.
    for (int type = 1; type <= 2; ++type) {
        const auto& library = skins->skinLibrarys[static_cast<size_t>(type)].skins;
        for (int skin = 0; skin < static_cast<int>(library.size()); ++skin) {
            const int keys = library[static_cast<size_t>(skin)].keysNeededToUnlock;
            if (keys == 0 || keys > catalogue->CountCollectedKeys()) continue;
            bool played = false;
            for (const auto& [level, tools] : playedWith)
                played = played || (type == 1 ? tools.first : tools.second) == skin;
            EXPECT_TRUE(played) << "skin " << skin << " of type " << type << " was never played";
        }
    }
    EXPECT_GE(catalogue->CountCollectedKeys(), 1);
    EXPECT_EQ(menuOpenings, 4) << "the two new key skins' menus, then the gun menu and the scanner menu once each";
    EXPECT_TRUE(mapUp) << "the next zone was picked on the map";
    EXPECT_EQ(catalogue->currentLevelNo, LevelManager::levelsPerZone % levelCount) << "the next zone's first level";
}

}  // namespace
