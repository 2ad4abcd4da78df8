#include "Autoplay.h"
#include "BotGameFixture.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "scripted_actions/SAAlienKingContainment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zv;

namespace {

// The campaign's last level as the game plays it, the bot at the controls, with the crystals of a whole
// campaign set before the level starts: the bolts and the twenty battery steps of the sheriff's cell are
// paid for one crystal each, and what the level shows after the containment follows from the count.
class FinalShowdown : public test::BotGameFixture {
protected:
    FinalShowdown() : BotGameFixture(3) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"content/scenes/wild_west_6.json"});
    }

    SceneObject* Find(const std::string& path) {
        const LevelControl* level = GameControl::CurrentLevel();
        Scene* scene = level ? level->Owner()->GetScene() : nullptr;
        return scene ? scene->Find(path) : nullptr;
    }
    // Plays the level with this many crystals fewer than the cell needs, and checks the ending it shows.
    void PlayWithCrystalsShort(int crystalsShort) {
        const bool contained = crystalsShort <= 0;
        app::Autoplay::Options options;
        options.levels = 1;
        options.frameBudgetPerLevel = 60 * 60 * 4;
        app::Autoplay bot(host, options);
        ASSERT_TRUE(bot.Start());
        SceneObject* cellAction = Find("Boss - Zozez Evur/Chain/Containment");
        ASSERT_TRUE(cellAction);
        auto* cell = cellAction->GetComponent<SAAlienKingContainment>();
        ASSERT_TRUE(cell);
        const int needed = cell->CrystalsNeeded();
        EXPECT_EQ(needed, static_cast<int>(cell->boltGOs.size()) + SAAlienKingContainment::kBatteryRenderers);
        std::vector<int> crystals;
        for (int i = 0; i < needed - crystalsShort; ++i) crystals.push_back(100 + i);
        GameControl::levelManager->collectedCrystals = crystals;

        const app::Autoplay::Outcome outcome = bot.PlayLevel();
        ASSERT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
        EXPECT_EQ(cell->crystalsUsed, needed - crystalsShort) << "every crystal went into the cell";
        SceneObject* saved = Find("Boss - Zozez Evur/Endings/Town Saved");
        SceneObject* wanted = Find("Boss - Zozez Evur/Endings/Wanted");
        ASSERT_TRUE(saved && wanted);
        EXPECT_EQ(saved->ActiveSelf(), contained) << "the ending shows before the level is won";
        EXPECT_EQ(wanted->ActiveSelf(), !contained);
        SceneObject* saddle = Find("Boss - Zozez Evur/Getaway Horse/Steed/Body/Saddle");
        EXPECT_EQ(saddle && saddle->ChildCount() > 0, !contained) << "the king rides off only when it breaks out";
        if (contained) {
            SceneObject* king = Find("Boss - Zozez Evur/Zozez Evur");
            ASSERT_TRUE(king);
            EXPECT_LT(glm::length(king->Position() - cell->subduedPos->Position()), 1e-3f) << "held in the cell";
            EXPECT_EQ(cell->powerLeftText->GetText(), "POWER UP AT 100%");
        } else {
            EXPECT_TRUE(cell->brokenDoor->ActiveSelf());
            EXPECT_TRUE(cell->insufficientPowerText->Owner()->ActiveSelf());
        }
    }
};

TEST_F(FinalShowdown, WithEnoughCrystalsTheZozezEvurIsContainedAndTheTownSaved) { PlayWithCrystalsShort(0); }

// One crystal short: the cell fails at the last battery step, the king breaks out and rides off.
TEST_F(FinalShowdown, OneCrystalShortTheZozezEvurBreaksOutAndRidesOff) { PlayWithCrystalsShort(1); }

}  // namespace
