/*
 * Plays the portal tutorial on a three-section level, from the ride to its section up to the
 * player declining the portal. Build wires the campaign, level, portal and tutorial, and
 * ReachPortalSection plays the first section so that the tutorial's own becomes current. The tests
 * then follow two pieces of state shared through the game and the catalogue: the flag that a
 * tutorial is active, and the section to resume at after the bonus level. Both have to be put
 * right however the tutorial ends, be it by a decline, a reset or the destruction of its object.
 */
#include "TutorialFixture.h"

#include "collectables/BonusLevelEntrance.h"
#include "player/PlayerInput.h"
#include "tutorials/TriggerPortalTutorial.h"

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;

// A saved campaign whose funnel links one bonus level, a speech panel and a three-section level with the
// portal in section 1 and the tutorial (tutorial 3) armed for it.
class PortalTutorialTest : public TutorialFixture {
protected:
    // Leaves the level inactive, so a test can still change progress before anything starts. The
    // link's last number is the resume section. It is 7, which the three-section level cannot
    // produce, so a changed value is easy to tell from an untouched one.
    TriggerPortalTutorial* Build(bool withLink = true) {
        UseSaving();
        if (withLink) catalogue->levelFunnels[0].bonusLevelLinks = {Int3(8, 0, 7)};
        MakeMain();
        AddSpeechPanel();
        MakeLevel({1, 1, 1}, false, false);
        for (int s = 0; s < 3; ++s) aliens.push_back(AddCharacter(s));
        SceneObject* o = Make("Portal", levelObject);
        o->SetActive(false);
        portal = o->AddComponent<BonusLevelEntrance>();
        tutorial = Make("Tutorial", levelObject)->AddComponent<TriggerPortalTutorial>();
        tutorial->tutorialNo = 3;
        tutorial->tutorialPortal = portal;
        tutorial->portalLooktargetEuler = Vec3(0, 300, 0);
        tutorial->initialTutorialDialogue = Lines({"A portal"});
        return tutorial;
    }
    // Reads the first link, so it must not be called once the list has been emptied.
    int ResumeSection() const { return catalogue->levelFunnels[0].bonusLevelLinks[0].z; }
    // The first section played out, so the tutorial's section is current.
    bool ReachPortalSection() {
        // Returns false as soon as one stage fails to arrive in time, which the callers assert on.
        // Killing the first section's alien moves the level on, and the wait ends when section 1
        // is current and the player can scan.
        levelObject->SetActive(true);
        if (!ReachStartScreen() || !RideToPrompt()) return false;
        PressOnce();
        Kill(aliens[0]);
        return StepUntil(
            [this] { return level->currentSection == 1 && GameControl::CurrentMode() == GameMode::Scanning; });
    }

    BonusLevelEntrance* portal = nullptr;
    TriggerPortalTutorial* tutorial = nullptr;
    std::vector<Character*> aliens;
};

TEST_F(PortalTutorialTest, TurnsSpeaksWaitsForTheDeclineAndSetsTheBonusReturnWhileItWaits) {
    Build();
    ASSERT_TRUE(ReachPortalSection());
    // Reaching the section is enough to claim it: the link already changed from 7 to 1 and the
    // tutorial counts as active before Trigger is called.
    EXPECT_EQ(ResumeSection(), 1);
    EXPECT_TRUE(game->tutorialActive());
    tutorial->Trigger();
    Step(2);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    // The controls stay stopped through the turn and the speech, so the return to Scanning marks
    // the point where the tutorial begins to wait.
    ASSERT_TRUE(StepUntil([] { return GameControl::CurrentMode() == GameMode::Scanning; }));
    EXPECT_TRUE(math::SameRotation(rig->Owner()->Rotation(), math::Euler(0, 300, 0)));
    // While it waits, a bonus level entered now would come back to section 2, the one after the
    // tutorial's. The decline below sets it back to 1.
    EXPECT_EQ(ResumeSection(), 2);
    // Without a player input there is no tool change to lock, so a null one passes.
    EXPECT_TRUE(GameControl::playerInput == nullptr || GameControl::playerInput->toolChangeDisabled);
    Step(60);
    EXPECT_TRUE(tutorial->tutorialRunning);

    portal->portalDeclined = true;
    Step(2);
    EXPECT_FALSE(tutorial->tutorialRunning);
    EXPECT_EQ(ResumeSection(), 1);
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_EQ(game->tutorialProgress[3], 1);
    EXPECT_EQ(TutorialEventsSent(), std::vector<std::string>{"Tutorial_3_Stage_1_Completed"});
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
}

// Reset is called without a Trigger before it. It still has to mark progress, send the event and
// clear the active flag, and the later Trigger then finds the tutorial done and does nothing.
TEST_F(PortalTutorialTest, ResetMarksItDoneAndLetsTheSectionGo) {
    Build();
    ASSERT_TRUE(ReachPortalSection());
    ASSERT_TRUE(game->tutorialActive());
    tutorial->ResetTrigger();
    EXPECT_FALSE(game->tutorialActive());
    EXPECT_EQ(game->tutorialProgress[3], 1);
    EXPECT_EQ(TutorialEventsSent(), std::vector<std::string>{"Tutorial_3_Stage_1_Completed"});
    tutorial->Trigger();
    Step(2);
    EXPECT_FALSE(tutorial->tutorialRunning);
}

TEST_F(PortalTutorialTest, DoneItLeavesTheFunnelAloneAndAnEmptyLinkListIsReported) {
    Build();
    // Set after Build and before the level is activated, so the tutorial already finds itself done
    // when its section comes. The link then keeps its 7.
    game->tutorialProgress[3] = 1;
    ASSERT_TRUE(ReachPortalSection());
    EXPECT_EQ(ResumeSection(), 7);
    EXPECT_FALSE(game->tutorialActive());

    log.Clear();
    EXPECT_TRUE(game->SetBonusResumeSection(2));
    EXPECT_EQ(ResumeSection(), 2);
    // With no link there is no entry to write to. The call has to return false and log it instead
    // of indexing the empty list.
    catalogue->levelFunnels[0].bonusLevelLinks.clear();
    EXPECT_FALSE(game->SetBonusResumeSection(2));
    EXPECT_TRUE(log.Contains("no bonus level links"));
}

// The active flag is read from the game and outlives the tutorial's object. If destroying the
// object in mid-run did not clear it, nothing would be left to do so.
TEST_F(PortalTutorialTest, ItsSceneGoingWhileItHoldsTheSectionLetsTheSectionGo) {
    Build();
    ASSERT_TRUE(ReachPortalSection());
    tutorial->Trigger();
    Step(5);
    ASSERT_TRUE(game->tutorialActive());
    Component::Destroy(tutorial->Owner());
    Step(2);
    EXPECT_FALSE(game->tutorialActive());
}

}  // namespace
}  // namespace zv::test
