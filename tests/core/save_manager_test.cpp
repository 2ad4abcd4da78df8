/*
 * Tests how live state becomes a save record and how loaded values are taken back. BuildSaveFile
 * and SaveSettings get a complete LiveState, or one with an owner marked absent; LoadedFunnel and
 * LoadedTutorialProgress are called directly with small records.
 */
#include "core/SaveManager.h"

#include "SaveTestSupport.h"
#include "core/SaveStore.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using Ints = std::vector<std::int32_t>;

// What the three owners hand over, with the members no owner holds (version, retired reward track) stale.
SaveSources LiveState() {
    SaveSources s{.members = test::SampleSave(), .catalogue = true, .skins = true, .controller = true};
    s.members.versionOnSave = "0.9";
    // Stale values that must not reach the record: both reward arrays are expected back as a
    // single zero.
    s.members.nextReward = Ints{4, 1};
    s.members.progressToNextReward.reset();
    return s;
}

class SaveManagerTest : public test::SaveFixture {};

TEST_F(SaveManagerTest, BuildsTheRecordFromTheLiveStateWithTheVersionAndOneZeroPerRewardArray) {
    const std::optional<SaveFile> f = SaveManager::BuildSaveFile(LiveState(), "3.0");
    ASSERT_TRUE(f);
    SaveFile expected = test::SampleSave();
    expected.versionOnSave = "3.0";
    expected.nextReward = expected.progressToNextReward = Ints{0};
    EXPECT_EQ(*f, expected);
}

TEST_F(SaveManagerTest, WritesNothingWhenAPartOfTheLiveStateIsMissing) {
    ASSERT_TRUE(SaveManager::SaveSettings(LiveState()));
    const auto before = test::ReadBytes(InDir("Zorvane.sav"));
    for (int part = 0; part < 3; ++part) {
        SaveSources s = LiveState();
        // Differs from the file already saved, so a write that should have been skipped would
        // change the bytes.
        s.members.highestLevel = 99;
        if (part == 0) s.catalogue = false;
        if (part == 1) s.skins = false;
        if (part == 2) s.controller = false;
        EXPECT_FALSE(SaveManager::SaveSettings(s));
        EXPECT_EQ(test::ReadBytes(InDir("Zorvane.sav")), before);
    }
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no level catalogue"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no skin manager"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save skipped: no game controller"));
    // The version comes from the running application, not from the stale "0.9" in the live state.
    EXPECT_EQ(SaveStore().Load().saveFile.versionOnSave, Application::Version());
}

TEST_F(SaveManagerTest, FunnelComesBackOnlyFromTheSameVersionAndInRange) {
    struct Case {
        const char* version;
        std::int32_t saved;
        std::int32_t expected;
    };
    // With three funnels the valid numbers are 0 to 2, so 7, -1 and 3 fall back to 0. Another
    // version gives the 1 passed in, whatever was saved; versions are compared exactly, so a
    // trailing space counts as different.
    for (const Case& c : {Case{"1.0", 2, 2}, Case{"1.0", 7, 0}, Case{"1.0", -1, 0}, Case{"1.0", 3, 0},
                          Case{"0.9", 2, 1}, Case{"1.0 ", 2, 1}}) {
        SaveFile f;
        f.versionOnSave = c.version;
        f.lastFunnelNo = c.saved;
        EXPECT_EQ(SaveManager::LoadedFunnel(f, 1, 3, "1.0"), c.expected) << c.version << " " << c.saved;
    }
    EXPECT_EQ(SaveManager::LoadedFunnel(SaveFile{}, 1, 3, "1.0"), 1) << "a null version is another version";
}

TEST_F(SaveManagerTest, TutorialProgressTakesTheLongerLength) {
    // Four current entries: three saved ones replace the first three and the fourth stays, while
    // six saved ones extend the result to six.
    const Ints current{0, 0, 0, 0};
    SaveFile f;
    f.tutorialProgress = Ints{1, 2, 3};
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), (Ints{1, 2, 3, 0}));
    f.tutorialProgress = Ints{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), (Ints{1, 2, 3, 4, 5, 6}));
    f.tutorialProgress.reset();
    EXPECT_EQ(SaveManager::LoadedTutorialProgress(current, f), current);
}

}  // namespace
}  // namespace zv
