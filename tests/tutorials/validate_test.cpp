/*
 * Feeds small scenes written as JSON to the scene loader and checks which tutorial data it
 * accepts. Each bad case puts one component into the same scene text and expects the build to fail
 * with a single error naming the bad value. A last test loads values at the edge of the allowed
 * range, so the checks cannot pass by refusing everything.
 */
#include "TutorialFixture.h"

#include "platform/data/SceneLoader.h"

#include <gmock/gmock.h>

namespace zv::test {
namespace {

// component is a complete JSON object that is pasted into the scene text, and expected is a part
// of the error message, so the wording around it may change.
struct BadDataCase {
    const char* name;
    const char* component;
    const char* expected;
};

class TutorialDataTest : public TutorialFixture, public ::testing::WithParamInterface<BadDataCase> {};

// Level data the game would index with: refused at load (and so reported by validate) with where it is.
TEST_P(TutorialDataTest, IsReportedAtLoad) {
    const BadDataCase& c = GetParam();
    Scene staging("Bad", -1);
    std::vector<std::string> errors;
    const std::string text =
        std::string(R"({"name": "Bad", "objects": [{"name": "Tutorial", "components": [)") + c.component + "]}]}";
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(staging, text, "bad.json", errors));
    // Exactly one error, so a bad value is not reported twice. It also guards the index on the
    // next line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(c.expected));
}

// Tutorials are numbered 0 to 3, so 4 is the first number past the end and -1 the last before the
// start. Levels count from 1, which makes a span beginning at 0 wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialDataTest,
    ::testing::Values(
        BadDataCase{"Helper", R"({"type": "TutorialHelper", "tutorialNo": 4})",
                    "tutorialNo: tutorial 4 is out of range"},
        BadDataCase{"Ticker", R"({"type": "TutorialTicker", "tutorialNo": -1})", "tutorial -1 is out of range"},
        BadDataCase{"PowerUp", R"({"type": "TriggerGemTutorial1", "tutorialNo": 9})", "tutorial 9 is out of range"},
        BadDataCase{"Portal", R"({"type": "TriggerPortalTutorial", "tutorialNo": 5})", "tutorial 5 is out of range"},
        BadDataCase{"PersonFromZero", R"({"type": "TriggerMysteriousPerson", "levelsToCheck": [0, 6]})",
                    "levelsToCheck: levels 0 to 6"}),
    [](const auto& info) { return std::string(info.param.name); });

// 3 is the highest tutorial number and 1 the lowest level, so a limit that is off by one would
// fail here.
TEST_F(TutorialFixture, GoodTutorialDataLoads) {
    Scene staging("Good", -1);
    std::vector<std::string> errors;
    EXPECT_TRUE(SceneLoader::BuildSceneFromText(
        staging,
        R"({"name": "Good", "objects": [{"name": "T", "components": [{"type": "TutorialHelper", "tutorialNo": 3},
            {"type": "TriggerMysteriousPerson", "levelsToCheck": [1, 7]}]}]})",
        "good.json", errors));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace zv::test
