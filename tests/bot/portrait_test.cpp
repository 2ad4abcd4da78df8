#include "Autoplay.h"
#include "BotGameFixture.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "session/Skins.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace zv;

namespace {

struct ScreenSize {
    int width;
    int height;
};

// Subway Station alone, on a tall screen: the narrower view leaves the jammer out of sight at first, and a far
// alien of the next section stands hidden behind a citizen who does not move.
class PortraitLevel : public ::testing::WithParamInterface<ScreenSize>, public test::BotGameFixture {
protected:
    PortraitLevel() : BotGameFixture(1, GetParam().width, GetParam().height) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"content/scenes/present_day_4.json"});
    }
};

TEST_P(PortraitLevel, TheBotReadsEveryoneAndWinsWithoutZappingACitizen) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 3;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    int citizensZapped = 0;
    for (Character* c : engine.FindObjectsOfType<Character>())
        if (c->insideType() == Skins::InsideType::Human)
            c->OnZapped.Subscribe([&citizensZapped](Character*) { ++citizensZapped; });

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames" << app::Autoplay::PlayedSuffix(outcome);
    EXPECT_FALSE(outcome.timedOut);
    ASSERT_TRUE(GameControl::CurrentLevel());
    EXPECT_EQ(outcome.sections, static_cast<int>(GameControl::CurrentLevel()->sections.size()));
    EXPECT_EQ(citizensZapped, 0);
}

INSTANTIATE_TEST_SUITE_P(TallScreens, PortraitLevel,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 1920}, ScreenSize{1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return "Subway" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// City Plaza alone on the tallest screen: its second section's infected citizen was once taken for a citizen
// when the window's top edge had passed four fifths of the way up the body but not yet the parasite, and the bot
// looked around for the section's last enemy for good.
class TallestScreenLevel : public test::BotGameFixture {
protected:
    TallestScreenLevel() : BotGameFixture(1, 1080, 2340) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"content/scenes/present_day_1.json"});
    }
};

TEST_F(TallestScreenLevel, TheBotFindsTheInfectedCitizenAndWins) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 2;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    int parasitesZapped = 0;
    for (Character* c : engine.FindObjectsOfType<Character>())
        if (c->insideType() == Skins::InsideType::Infected_Head)
            c->OnZapped.Subscribe([&parasitesZapped](Character*) { ++parasitesZapped; });

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames" << app::Autoplay::PlayedSuffix(outcome);
    EXPECT_FALSE(outcome.timedOut);
    ASSERT_TRUE(GameControl::CurrentLevel());
    EXPECT_EQ(outcome.sections, static_cast<int>(GameControl::CurrentLevel()->sections.size()));
    EXPECT_GT(parasitesZapped, 0);
}

// The shipped zone on a phone held upright: every level is won, Stadium Gates' side-on walkers included.
class PortraitZone : public test::BotGameFixture {
protected:
    PortraitZone() : BotGameFixture(1, 720, 1280) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseShippedCampaign();
    }
};

TEST_F(PortraitZone, TheBotWinsEveryLevelOfTheZone) {
    app::Autoplay::Options options;
    // The first zone, the present day, however long the campaign.
    options.levels = LevelManager::levelsPerZone;
    app::Autoplay bot(host, options);
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(bot.Run(sink), 0);
    std::fclose(sink);
    EXPECT_EQ(bot.Outcomes().size(), 6u);
    for (const app::Autoplay::Outcome& o : bot.Outcomes())
        EXPECT_TRUE(o.victory) << o.sceneName << " after " << o.frames << " frames" << app::Autoplay::PlayedSuffix(o);
}

}  // namespace
