/*
 * Plays the visit of a figure who offers the player the crystals they missed, from the trigger to
 * the release of the route's gate. The fixture builds a small campaign and activates the level
 * last, when the figure, gate and speech lines are wired. Some tests call MissingLevels and
 * OfferSpeech directly to check the list and the wording. The table of offers runs whole visits
 * instead, answering through the UI and driving the advert service by hand, and checks that the
 * gate opens whatever the answer was.
 */
#include "TutorialFixture.h"

#include "platform/animation/controller/Animator.h"
#include "platform/engine/Time.h"
#include "platform/services/HeadlessAdService.h"
#include "session/TriggerWaypoint.h"
#include "tutorials/TriggerMysteriousPerson.h"

namespace zv::test {
namespace {

// A saved three-level campaign (crystals of levels 1 to 3), the offer and gem screens, and the figure on a
// one-section level with the route's gate it releases.
class MysteriousPersonTest : public TutorialFixture {
protected:
    // MakeMain has to run before the loop, which fills fields of the UI it makes. Those fields are
    // reached by pointer because the loop assigns the references themselves.
    void SetUp() override {
        TutorialFixture::SetUp();
        ads = &Services::Install<HeadlessAdService>();
        UseSaving();
        MakeMain();
        AddSpeechPanel();
        for (Ref<UITransition>* element : {&ui->mysteriousOfferUI, &ui->revealGemUI, &ui->gemCountUI_Small})
            *element = Element("Element", ui->Owner());
        MakeLevel({1}, false, false);
        GameSession::Current().level = level;
        gate = Make("Gate", levelObject)->AddComponent<TriggerWaypoint>();
        SceneObject* o = Make("Stranger Spot", levelObject);
        o->SetPosition(Vec3(4, 0, 4));
        person = o->AddComponent<TriggerMysteriousPerson>();
        person->triggerWaypoint = gate;
        figure = Make("Stranger", o);
        person->mysteriousCharacterAnimator = figure->AddComponent<Animator>();
        person->levelsToCheck = Int2(1, 4);
        person->openingDialogue = Lines({"Psst"});
        // The first offer line is a placeholder whose text gives way to the line with the count,
        // so the tests can tell a replaced line from an untouched one.
        person->offerDialogue = Lines({"REPLACED", "Interested?"});
        person->acceptedDialogue = Lines({"Wise"});
        person->refusedDialogue = Lines({"Suit yourself"});
        person->handOverGemsDialogue = Lines({"Here you are"});
        // Done once the fields above are set, so the level's components start with their
        // references in place.
        levelObject->SetActive(true);
        Step();
    }
    // Takes level numbers counted from 1 and stores the scene number of each, which is how the
    // catalogue records a crystal. Level 2 is entry 1 of sceneNumbers. The numbers must lie inside
    // the campaign, as they index the list without a check.
    void Collect(std::vector<int> levels) {
        for (int n : levels) catalogue->collectedCrystals.push_back(catalogue->levelFunnels[0].sceneNumbers[n - 1]);
    }
    bool OfferUp() const { return Up(ui->mysteriousOfferUI); }

    HeadlessAdService* ads = nullptr;
    TriggerWaypoint* gate = nullptr;
    TriggerMysteriousPerson* person = nullptr;
    SceneObject* figure = nullptr;
};

// With no crystal missing there is nothing to offer. The gate must still be triggered, or the
// player's route would stay blocked, and no advert is requested.
TEST_F(MysteriousPersonTest, NothingMissingReleasesTheRouteAtOnceAndNobodyIsSeen) {
    Collect({1, 2, 3});
    person->Trigger();
    Step(2);
    EXPECT_TRUE(gate->triggered);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_FALSE(person->visitStarted);
    EXPECT_TRUE(ads->Placements().empty());
}

TEST_F(MysteriousPersonTest, TheOfferTellsTheCountAndZoneWithoutRewritingTheDesignersLines) {
    Collect({2});
    EXPECT_EQ(person->MissingLevels(), (std::vector<int>{1, 3}));
    const std::vector<Dialogue> speech = person->OfferSpeech(2);
    // One opening line and two offer lines make three, so the count line takes the place of a line
    // and is not added as an extra one.
    ASSERT_EQ(speech.size(), 3u);
    EXPECT_EQ(speech[0].speech, "Psst");
    EXPECT_EQ(speech[1].speech, "You missed 2 gems in this time zone");
    EXPECT_EQ(speech[2].speech, "Interested?");
    // The count goes into a copy. Writing it into offerDialogue would change the component's own
    // data.
    EXPECT_EQ(person->offerDialogue[0].speech, "REPLACED");
    // Without offer lines the count is still told.
    person->offerDialogue.clear();
    EXPECT_EQ(person->OfferSpeech(1).back().speech, "You missed 1 gems in this time zone");
}

// The span reaches below level 1 and past the third and last level. Just 1, 2 and 3 come back, and
// the rest is logged instead of being used as an index.
TEST_F(MysteriousPersonTest, NumbersOutsideTheCampaignAreLeftOutNotIndexed) {
    person->levelsToCheck = Int2(0, 6);
    EXPECT_EQ(person->MissingLevels(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Contains("outside the campaign"));
}

// The answer and the advert's end: what the player is told and whether the crystals are handed over.
struct OfferCase {
    const char* name;
    int decision;
    // 0 no advert, 1 success, 2 failure, 3 closed with no result.
    int advert;
    bool granted;
};

class OfferTest : public MysteriousPersonTest, public ::testing::WithParamInterface<OfferCase> {};

// Level 2's crystal is collected, so 1 and 3 are on offer. The visit turns the camera rig, shows
// the figure and holds the gate until the answer has been dealt with.
TEST_P(OfferTest, AnswersAndAdvertsEndTheVisit) {
    const OfferCase& c = GetParam();
    Collect({2});
    const Quat before = rig->Owner()->Rotation();
    person->Trigger();
    ASSERT_TRUE(StepUntil([this] { return OfferUp(); }, 900));
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_FALSE(gate->triggered);
    EXPECT_FALSE(math::SameRotation(rig->Owner()->Rotation(), before));
    // Half a second without an answer: the offer has to wait for the player and not close by
    // itself.
    Step(30);
    EXPECT_TRUE(OfferUp());
    ui->MakeDecision(c.decision);
    if (c.advert) {
        ASSERT_TRUE(StepUntil([this] { return ads->HasPending(); }, 30));
        // The game is paused while the advert is pending, and the check after the visit makes sure
        // that the time scale is back at 1.
        EXPECT_EQ(Time::TimeScale(), 0);
        ads->Start();
        Step(5);
        // Finish closes the advert and the result is reported separately. Case 3 sends neither
        // result, and the visit has to end as a refusal instead of waiting for one.
        ads->Finish();
        if (c.advert == 1) ads->Succeed();
        if (c.advert == 2) ads->Fail();
    }
    // Lines appear and go while frames run, so each frame's text is searched and a hit is
    // remembered. Looking at the end would miss them.
    bool heardRefusal = false, heardHandOver = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            heardRefusal = heardRefusal || Spoken().find("Suit yourself") != std::string::npos;
            heardHandOver = heardHandOver || Spoken().find("Here you are") != std::string::npos;
            return gate->triggered && !person->Visiting();
        },
        1200));
    EXPECT_FALSE(OfferUp());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(heardRefusal, !c.granted);
    EXPECT_EQ(heardHandOver, c.granted);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_EQ(person->MissingLevels().empty(), c.granted);
    if (!c.granted) {
        EXPECT_TRUE(math::SameRotation(rig->Owner()->Rotation(), before));
    }
    // No listener may be left on the decision event, or a later decision elsewhere would reach a
    // visit that is over.
    EXPECT_EQ(UIControl::OnDecisionMade.Count(), 0);

    // Once a scene.
    gate->ResetTrigger();
    person->Trigger();
    Step(5);
    EXPECT_FALSE(person->Visiting());
    EXPECT_FALSE(gate->triggered);
}

// Just the accepted offer with a successful advert grants the crystals. A failed or resultless
// advert counts the same as declining.
INSTANTIATE_TEST_SUITE_P(Answers, OfferTest,
                         ::testing::Values(OfferCase{"Declined", 0, 0, false}, OfferCase{"Accepted", 1, 1, true},
                                           OfferCase{"AdvertFailed", 1, 2, false},
                                           OfferCase{"AdvertGaveNoResult", 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
