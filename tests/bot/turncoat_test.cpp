#include "Autoplay.h"
#include "BotGameFixture.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelManager.h"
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
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/Services.h"
#include "scripted_actions/SAMoveWaypoints.h"
#include "scripted_actions/SAWaitForTimeOrDeath.h"
#include "ui/UIControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The game as the command line runs it, with a campaign of one small level: an alien who, left alone for
// eight seconds, charges at the player and turns on them, and a citizen beside it.
class TurncoatGame : public test::BotGameFixture {
protected:
    TurncoatGame() : BotGameFixture(5) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"tests/bot/data/turncoat_level.json"});
    }

    Character* Loiterer() {
        for (Character* c : engine.FindObjectsOfType<Character>())
            if (c->Owner()->Name() == "Alien - Loiterer") return c;
        return nullptr;
    }
};

TEST_F(TurncoatGame, AnAlienLeftAloneChargesAndTheLevelIsLost) {
    app::Autoplay::Options options;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    // A player who starts the level, touches the screen once and then does nothing.
    ASSERT_TRUE(host.FramesUntil(
        [] {
            return UIControl::inst && UIControl::inst->levelStartUI &&
                   UIControl::inst->levelStartUI->Owner()->ActiveInHierarchy();
        },
        600));
    UIControl::inst->StartLevel();
    ASSERT_TRUE(host.FramesUntil([] { return GameControl::CurrentMode() == GameControl::GameMode::Scanning; }, 600));
    host.Press(Vec2(640, 650));
    host.Frames(2);
    host.Release(Vec2(640, 650));
    auto* analytics = dynamic_cast<HeadlessAnalyticsService*>(&Services::Analytics());
    ASSERT_NE(analytics, nullptr);
    auto fails = [&] {
        int n = 0;
        for (const auto& e : analytics->LevelEvents()) n += e.type == AnalyticsService::LevelEventType::Fail;
        return n;
    };
    const Ref<Character> alien = Loiterer();
    ASSERT_TRUE(alien);
    host.Frames(60 * 7);
    EXPECT_EQ(fails(), 0) << "still biding its time";
    ASSERT_TRUE(host.FramesUntil([&] { return fails() > 0; }, 60 * 6));
    EXPECT_EQ(alien->GetCurrentStatus(), Character::Status::Attacking);
    host.Frames(120);
    EXPECT_EQ(fails(), 1) << "one outcome";
}

// The bot may sweep for the level's crystal first; the turncoat charging meanwhile must not cost it the level.
TEST_F(TurncoatGame, TheBotWinsTheLevelTheTurncoatIsIn) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 2;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
}

TEST_F(TurncoatGame, TheBotZapsAnAlienThatChargesAtOnceBeforeItArrives) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 2;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    // Out of patience half a second after the first touch, and walking in over some five seconds.
    for (SAWaitForTimeOrDeath* wait : engine.FindObjectsOfType<SAWaitForTimeOrDeath>()) wait->waitTime = 0.5f;
    for (SAMoveWaypoints* charge : engine.FindObjectsOfType<SAMoveWaypoints>())
        for (auto& w : charge->moveWaypoints) w.moveSpeed = 1.2f;
    const Ref<Character> alien = Loiterer();
    ASSERT_TRUE(alien);
    const Vec3 start = alien->Owner()->Position();
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    if (alien) {
        EXPECT_NE(alien->GetCurrentStatus(), Character::Status::Attacking);
        EXPECT_GT(glm::length(alien->Owner()->Position() - start), 0.1f) << "it was on its way";
    }
}

}  // namespace
