/*
 * Runs the content validator over a small throwaway content folder and checks the problem strings
 * it returns. The fixture writes a build list, one template and one scene that are good together,
 * and a test then adds or overwrites files before calling Check on the folder. The asset database
 * is a singleton shared by the tests, so the fixture empties it when a test ends.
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
    Validating() {
        RegisterTestComponents();
        Content::RegisterLoaders();
        // The seed and the test's name go into the folder name, so two tests running side by side
        // do not write into one folder.
        root = fs::temp_directory_path() / ("zv-validate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before its destructor may have left files here, and they would be
        // validated too.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        Write("build.json", R"({"scenes": ["scenes/a.json"]})");
        Write("templates/Guard.json", R"({"name": "Guard", "components": [{"type": "Walker", "home": "Guard"}]})");
        Write("scenes/a.json", R"({"name": "A", "objects": [{"template": "Guard"}, {"name": "X"}]})");
    }
    ~Validating() override {
        AssetDatabase::Instance().Clear();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Check
    // reads it. Folders are not made here, and an existing file is overwritten.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

TEST_F(Validating, GoodContentHasNoProblems) {
    auto errors = Validator::Check({root.string()});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Validating, ReportsEveryBadFileWithItsMessage) {
    Write("scenes/b.json", R"({"name": "B", "objects": [{"name": "Y", "components": [{"type": "Walker", "speed": "x"}]}]})");
    Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Walker", "home": "Broken/Gone"}]})");
    Write("scenes/c.json", "{\"name\": \"C\", \"objects\": [\n,]}");
    // The new list leaves out b.json and c.json, yet both must be reported: being unlisted does
    // not spare a scene.
    Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/missing.json"]})");
    auto errors = Validator::Check({root.string()});
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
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
    Write("templates/more/Guard.json", R"({"name": "Guard"})");
    auto clash = Validator::Check({root.string()});
    ASSERT_FALSE(clash.empty());
    EXPECT_NE(clash.front().find("a template asset named 'Guard' already exists"), std::string::npos) << clash.front();
}
