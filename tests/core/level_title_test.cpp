#include "GameFlowFixture.h"

#include "ui/LevelTitle.h"

namespace zv::test {
namespace {

TEST(LevelTitleText, NamesTheLevelByTheNumberThePlayerCounts) {
    EXPECT_EQ(LevelTitle::Title(0, "City Plaza"), "Level 1: City Plaza");
    EXPECT_EQ(LevelTitle::Title(5, "Stadium Gates"), "Level 6: Stadium Gates");
    EXPECT_EQ(LevelTitle::Title(2, ""), "Level 3");
}

class LevelTitleTest : public GameFlowFixture {};

// The title comes up with the level's start screen, naming the catalogue's level, and goes with it.
TEST_F(LevelTitleTest, TheStartScreenShowsTheLevelsNumberAndNameWhileItIsUp) {
    MakeMain();
    LevelManager* catalogue = UseCatalogue(0);
    catalogue->currentLevelNo = 2;
    auto* title = Make("Level Title", ui->Owner())->AddComponent<LevelTitle>();
    title->titleText = Make("Title", title->Owner())->AddComponent<Text>();
    title->follows = ui->levelStartUI->Owner();
    Step();
    EXPECT_FALSE(title->titleText->Owner()->ActiveSelf());

    MakeLevel({1});
    AddCharacter(0);
    ASSERT_TRUE(ReachStartScreen());
    Step();
    EXPECT_TRUE(title->titleText->Owner()->ActiveSelf());
    EXPECT_EQ(title->titleText->GetText(), "Level 3: " + level->Owner()->GetScene()->Name());

    ASSERT_TRUE(RideToPrompt());
    Step();
    EXPECT_FALSE(title->titleText->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace zv::test
