#include "Autoplay.h"
#include "BotGameFixture.h"

#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "scripted_actions/SAAlienKingContainment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zv;

namespace {

struct Ending {
    int crystalsBefore;
    const char* ending;
    // The level is won once the Zozez Evur's escape (the cell) is over; else at once after its rant, the cell still
    // at work.
    bool waitForEscape = true;
};

// A campaign of one small level that ends as the campaign does: the Zozez Evur is zapped and its containment
// cell spends the crystals collected so far, three bolts and twenty battery steps.
class BotCampaignEnd : public test::BotGameFixture, public ::testing::WithParamInterface<Ending> {
protected:
    BotCampaignEnd() : BotGameFixture(5) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        const std::string level = std::string(ZV_SOURCE_DIR) + "/tests/bot/data/containment_level.json";
        if (GetParam().waitForEscape) {
            UseCampaignOf({level});
            return;
        }
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(level));
        for (auto& object : scene["objects"])
            if (object["name"] == "Crowd")
                for (auto& person : object["children"])
                    if (person["name"] == "Zozez Evur")
                        person["overrides"]["Alien Body#AlienKing"]["waitForEscape"] = false;
        std::filesystem::create_directories(dir / "quick");
        std::ofstream(dir / "quick" / "containment_level.json") << scene.dump(2);
        UseCampaignOf({(dir / "quick" / "containment_level.json").string()});
    }

    // The lines the bot printed.
    static std::vector<std::string> Lines(std::FILE* file) {
        std::vector<std::string> lines;
        std::rewind(file);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_P(BotCampaignEnd, TheLastLineSaysWhetherTheCellHeldTheZozezEvur) {
    const Ending c = GetParam();
    {
        app::Autoplay::Options options;
        options.levels = 1;
        app::Autoplay bot(host, options);
        ASSERT_TRUE(bot.Start());
        LevelManager* catalogue = GameControl::levelManager.Get();
        ASSERT_NE(catalogue, nullptr);
        // Crystals of levels this campaign does not play; the next scene saves them for the run below.
        catalogue->collectedCrystals.clear();
        for (int i = 0; i < c.crystalsBefore; ++i) catalogue->collectedCrystals.push_back(100 + i);
        catalogue->totalLevelsCompleted = -1;
        ASSERT_TRUE(SaveAtNextSceneAndClose(*catalogue));

        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(bot.Run(out), 0);
        const std::vector<std::string> lines = Lines(out);
        std::fclose(out);
        ASSERT_EQ(bot.Outcomes().size(), 1u);
        const app::Autoplay::Outcome& o = bot.Outcomes()[0];
        EXPECT_TRUE(o.victory);
        EXPECT_EQ(o.ending, c.ending);
        EXPECT_GE(o.crystalsHeld, c.crystalsBefore);
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("level 1 Bot Cell: victory after ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1],
                  std::string("campaign: ") + c.ending + " with " + std::to_string(o.crystalsHeld) + " crystals");
        catalogue = GameControl::levelManager.Get();
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(o.crystalsHeld, catalogue->CountCollectedPowerCrystals());
    }
}

// Without crystals the cell cannot even bolt its door; with the whole count (three bolts and twenty battery steps) it
// holds. The level's own crystal, when the bot finds it, adds to either.
INSTANTIATE_TEST_SUITE_P(Crystals, BotCampaignEnd,
                         ::testing::Values(Ending{0, "escaped"},
                                           Ending{3 + SAAlienKingContainment::kBatteryRenderers, "contained"},
                                           Ending{3 + SAAlienKingContainment::kBatteryRenderers, "contained", false}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.ending) + (info.param.waitForEscape ? "" : "_WonFirst");
                         });

}  // namespace
