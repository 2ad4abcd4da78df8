/*
 * Checks how a level is named to the player, first as plain text and then on screen. The text
 * cases call the formatter directly. The flow cases build the main scene and a level through the
 * shared fixture, step the game to its start or win screen, and read which objects are active and
 * what their texts say.
 */
#include "GameFlowFixture.h"

#include "ui/LevelTitle.h"

namespace zv::test {
namespace {

// Level indexes start at 0 and the shown number is one higher, so index 5 reads "Level 6". An
// empty name drops the colon too, leaving "Level 3" for index 2.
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
    // Index 2 is what makes the title read "Level 3" below.
    catalogue->currentLevelNo = 2;
    auto* title = Make("Level Title", ui->Owner())->AddComponent<LevelTitle>();
    title->titleText = Make("Title", title->Owner())->AddComponent<Text>();
    // The title's visibility is tied to this object, so it must be set before the first step,
    // which already expects the text hidden.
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

namespace zv::test {
namespace {

// An action level without a campaign map wins on one banner naming the level over one next-level prompt.
TEST_F(LevelTitleTest, AnActionLevelsWinScreenIsOneBannerNamingTheLevelAndOnePrompt) {
    MakeMain();
    ui->winRewardUI_TopProgress = Element("Top Progress", ui->Owner());
    ui->winRewardUI_TopActionA = Element("Top Action", ui->Owner());
    ui->districtNameText = Make("District", ui->winRewardUI_TopActionA->Owner())->AddComponent<Text>();
    ui->winRewardUI_NextLevel = Element("Next Level", ui->Owner());
    ui->winRewardUI_NextLevelLow = Element("Next Level Low", ui->Owner());
    MakeLevel({1}, true);
    Character* alien = AddCharacter(0);
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(RideToPrompt());
    PressOnce();
    Kill(alien);
    // The low prompt is waited for because it ends the wait with the banner already up; the checks
    // below then read one settled screen.
    ASSERT_TRUE(StepUntil([this] { return ui->winRewardUI_NextLevelLow->Owner()->ActiveSelf(); }, 600));
    EXPECT_TRUE(ui->winRewardUI_TopActionA->Owner()->ActiveSelf());
    EXPECT_EQ(ui->districtNameText->GetText(), level->Owner()->GetScene()->Name());
    EXPECT_FALSE(ui->winRewardUI_NextLevel->Owner()->ActiveSelf()) << "no second prompt";
    EXPECT_FALSE(ui->winRewardUI_TopProgress->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace zv::test
