/*
 * Builds a small content folder on disk, breaks it in chosen ways and checks the problems and
 * warnings that Validator::Check returns. The fixture writes a good baseline of one build list,
 * one template and one scene; a test adds or overwrites files through Write, then checks a folder,
 * a scene or a build list by path. AssetDatabase is a singleton that outlives a test, so the
 * fixture clears it when it goes. One test goes through Content::Load instead, where an unplayable
 * scene is logged and does not stop the load.
 */
#include "TestComponents.h"
#include "support/EngineFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/Validator.h"

#include <filesystem>
#include <fstream>

using namespace zv;
using namespace zv::test;
namespace fs = std::filesystem;

class Validating : public EngineFixture {
protected:
    // The component types and loaders are registered before a test reads content that names them.
    // The test's name is part of the folder's name, so two tests of this fixture do not write into
    // one folder.
    Validating() {
        RegisterTestComponents();
        Content::RegisterLoaders();
        root = fs::temp_directory_path() /
               ("zv-validate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name; a folder that does not
        // exist is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        Write("build.json", R"({"scenes": ["scenes/a.json"]})");
        Write("templates/Guard.json", R"({"name": "Guard", "components": [{"type": "Walker", "home": "Guard"}]})");
        // The scene has two root objects, the Guard made from the template and X; the last test
        // counts on that number.
        Write("scenes/a.json", R"({"name": "A", "objects": [{"template": "Guard"}, {"name": "X"}]})");
    }
    ~Validating() override {
        AssetDatabase::Instance().Clear();
        fs::remove_all(root);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before a check reads it. It makes no folders: without an existing parent nothing is written,
    // and no error is raised.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

TEST_F(Validating, GoodContentHasNoProblems) {
    auto errors = Validator::Check({root.string()});
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Validating, ReportsEveryBadFileWithItsMessage) {
    // The build list names neither this scene nor the two broken files after it; checking the
    // folder finds them all the same.
    Write("scenes/b.json",
          R"({"name": "B", "objects": [{"name": "Y", "components": [{"type": "Walker", "speed": "x"}]}]})");
    Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Walker", "home": "Broken/Gone"}]})");
    Write("scenes/c.json", "{\"name\": \"C\", \"objects\": [\n,]}");
    Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/missing.json"]})");
    auto errors = Validator::Check({root.string()});
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("b.json: Y: Walker.speed: expected a number")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("Broken.json: Broken: Walker.home: no object at path 'Broken/Gone'"));
    EXPECT_TRUE(has("c.json: malformed JSON at line 2"));
    EXPECT_TRUE(has("build.json: scenes[1]: no file"));
    EXPECT_FALSE(has("a.json")) << "the good scene stays quiet";
}

TEST_F(Validating, MissingPathIsAProblem) {
    auto errors = Validator::Check({(root / "nothing.json").string()});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such file or folder"), std::string::npos);
}

TEST_F(Validating, CheckingTwiceInOneRunReadsTheSameFilesAgainWithoutClashes) {
    EXPECT_TRUE(Validator::Check({root.string()}).empty());
    auto again = Validator::Check({root.string()});
    EXPECT_TRUE(again.empty()) << again.front();
    // A second file claiming a name already taken is still a clash.
    fs::create_directories(root / "templates/more");
    // The path differs from that of the first Guard and only the name is shared, so names must be
    // unique across folders.
    Write("templates/more/Guard.json", R"({"name": "Guard"})");
    auto clash = Validator::Check({root.string()});
    ASSERT_FALSE(clash.empty());
    EXPECT_NE(clash.front().find("a template asset named 'Guard' already exists"), std::string::npos) << clash.front();
}

// What the game would refuse or never finish is a problem, wherever the build list puts it.
TEST_F(Validating, FilesTheGameCannotPlayAreReported) {
    struct Case {
        const char* name;
        const char* file;  // written under the content folder; empty for none
        const char* text;
        const char* buildList;
        const char* expected;
    };
    const char* const kBuildList = R"({"scenes": ["scenes/a.json"]})";
    // 1e309 is beyond the largest double, about 1.8e308. Its expected column counts from 1: 53
    // characters stand before the number in that text.
    for (const Case& c : {
             Case{"null scene", "scenes/null.json", "null", kBuildList, "scenes/null.json: expected a scene"},
             Case{"array scene", "scenes/list.json", "[]", kBuildList, "scenes/list.json: expected a scene"},
             Case{"number scene", "scenes/n.json", "42", kBuildList, "scenes/n.json: expected a scene"},
             Case{"no objects", "scenes/bare.json", R"({"name": "B"})", kBuildList,
                  "scenes/bare.json: a scene needs \"objects\""},
             Case{"number beyond a double", "scenes/huge.json",
                  R"({"name": "H", "objects": [{"name": "X", "position": [1e309, 0, 0]}]})", kBuildList,
                  "scenes/huge.json: number out of range at line 1, column 54 (objects[0].position[0])"},
             Case{"listed outside scenes/", "levels/odd.json", "42",
                  R"({"scenes": ["scenes/a.json", "levels/odd.json"]})", "levels/odd.json: expected a scene"},
             Case{"listed above the content folder", "", "", R"({"scenes": ["scenes/a.json", "../outside.json"]})",
                  "build.json: scenes[1]: \"../outside.json\" is outside the content folder"},
             Case{"listed by a path that climbs out", "", "", R"({"scenes": ["scenes/../../x.json"]})",
                  "build.json: scenes[0]: \"scenes/../../x.json\" is outside the content folder"},
             Case{"listed as a system file", "", "", R"({"scenes": ["scenes/a.json", "/etc/hostname"]})",
                  "build.json: scenes[1]: \"/etc/hostname\" is outside the content folder"},
         }) {
        SCOPED_TRACE(c.name);
        Write("build.json", c.buildList);
        // An empty name means that the fault is in the build list alone and no file is written.
        if (*c.file) {
            fs::create_directories((root / c.file).parent_path());
            Write(c.file, c.text);
        }
        auto errors = Validator::Check({root.string()});
        // Exactly one: the baseline adds nothing, and one fault is not reported twice.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // The bad file goes, or the next round would find two problems.
        if (*c.file) fs::remove(root / c.file);
    }
}

TEST_F(Validating, OneSceneAloneIsCheckedWithoutTheRestOfTheBuildList) {
    fs::create_directories(root / "levels");
    Write("levels/odd.json", "42");
    Write("build.json", R"({"scenes": ["scenes/a.json", "levels/odd.json"]})");
    // levels/odd.json is broken and listed, yet naming one scene does not reach it.
    EXPECT_TRUE(Validator::Check({(root / "scenes/a.json").string()}).empty());
    EXPECT_EQ(Validator::Check({(root / "build.json").string()}).size(), 1u) << "the build list checks what it lists";
}

// The game plays on to the scenes it can load, but says at start which listed scene it will not.
TEST_F(Validating, TheGameSaysAtStartWhichListedSceneItCannotPlay) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c :
         {Case{"{\"name\": \"A\",\n \"objects\": [1e309]}", "scenes/a.json: number out of range at line 2"},
          Case{"{\"name\": ", "scenes/a.json: malformed JSON at line 1"},
          Case{"[]", "scenes/a.json is not a scene {\"name\": ..., \"objects\": [...]}"}}) {
        SCOPED_TRACE(c.text);
        Write("scenes/a.json", c.text);
        LogCapture capture;
        std::vector<std::string> errors;
        // Load still returns true: the unplayable scene is only logged, which the two checks below
        // look for.
        EXPECT_TRUE(Content::Load(root.string(), errors)) << ::testing::PrintToString(errors);
        EXPECT_TRUE(capture.Contains(Log::Level::Error, "Build list scene 0 cannot be played; its load will fail: "));
        EXPECT_TRUE(capture.Contains(Log::Level::Error, c.expected));
        AssetDatabase::Instance().Clear();
    }
}

// A registered scene check sees each scene built whole and its findings come back as warnings, never as
// errors; a scene that did not build is not checked, and registering the check again replaces it.
TEST_F(Validating, SceneChecksReportWarningsForScenesThatBuilt) {
    Write("scenes/b.json",
          R"({"name": "B", "objects": [{"name": "Y", "components": [{"type": "Walker", "speed": "x"}]}]})");
    // The second turn registers under the same name; if it were added beside the first, a.json
    // would give two warnings instead of one.
    for (int i = 0; i < 2; ++i)
        Validator::AddSceneCheck("test objects", [](const Scene& scene, const std::string& file) {
            return std::vector<std::string>{file + ": " + std::to_string(scene.Roots().size()) + " roots"};
        });
    std::vector<std::string> warnings;
    const auto errors = Validator::Check({root.string()}, warnings);
    // The fixture does not take checks away, so this one is replaced by one that finds nothing. It
    // stands before the assertions, which may leave the test early.
    Validator::AddSceneCheck("test objects",
                             [](const Scene&, const std::string&) { return std::vector<std::string>{}; });
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], (root / "scenes/a.json").string() + ": 2 roots");
}
