/*
 * Checks that Preferences written by Save come back from a later Load, and that unusable data
 * falls back to the default the caller passes. The fixture points the application's data path at a
 * temporary folder, so SetUp must run before any Load or Save.
 */
#include "platform/data/Preferences.h"
#include "support/EngineFixture.h"

#include "platform/engine/Application.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace zv;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public zv::test::EngineFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The "data" folder itself is not created here, which leaves that to Save in the first
        // test.
        Application::SetDataPath((dir / "data").string());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    fs::path File() const { return dir / "data" / Preferences::kFileName; }
    fs::path dir;
};

TEST_F(PreferencesTest, ChoicesSurviveARestartInTheirOwnFileBesideTheSave) {
    Preferences p = Preferences::Load();
    EXPECT_FALSE(p.Has("soundOn"));
    EXPECT_TRUE(p.GetBool("soundOn", true));
    p.SetBool("soundOn", false);
    p.SetInt("windowWidth", 900);
    ASSERT_TRUE(p.Save());  // makes the data folder when there is none yet
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(dir / "data" / "Zorvane.sav"));

    const Preferences again = Preferences::Load();
    EXPECT_FALSE(again.GetBool("soundOn", true));
    EXPECT_EQ(again.GetInt("windowWidth", 0), 900);
    EXPECT_EQ(again.GetInt("windowHeight", 640), 640);
}

// A file damaged or edited by hand costs only the values it spoils.
TEST_F(PreferencesTest, ABrokenFileOrAValueOfTheWrongKindReadsAsTheDefault) {
    fs::create_directories(dir / "data");
    // Text that is not JSON, JSON that is not an object, and an empty file.
    for (const char* text : {"not json {", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        std::ofstream(File()) << text;
        const Preferences p = Preferences::Load();
        EXPECT_TRUE(p.GetBool("musicOn", true));
        EXPECT_EQ(p.GetInt("windowWidth", 7), 7);
    }
    // The first two values have the wrong kind, 1.5 being no whole number. The third is good and
    // must still be read: false differs from the default of true asked for below.
    std::ofstream(File()) << R"({"musicOn": "no", "windowWidth": 1.5, "vibrationOn": false})";
    const Preferences p = Preferences::Load();
    EXPECT_TRUE(p.GetBool("musicOn", true));
    EXPECT_EQ(p.GetInt("windowWidth", 7), 7);
    EXPECT_FALSE(p.GetBool("vibrationOn", true));
}

}  // namespace
