#include "Autoplay.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/Jammer.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelControl.h"
#include "platform/animation/controller/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The game as the command line runs it, with a campaign of one small level: an alien behind a citizen who
// jogs across in front of it, a bystander on each side (one infected) and a jammer that keeps the scanner
// dark until it is shot.
class BotGame : public ::testing::Test {
protected:
    BotGame() : engine(Engine::Config{1.0f / 60.0f, 11}), physics(engine), audio(engine, &mixer), host(engine) {}

    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv-bot-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        Application::SetDataPath((dir / "data").string());
        RegisterGameTypes();
        Content::RegisterLoaders();
        std::vector<std::string> errors;
        const fs::path content = fs::path(ZV_SOURCE_DIR) / "content";
        if (!AssetDatabase::Instance().Find<TemplateAsset>("Citizen_1")) {
            ASSERT_TRUE(AssetDatabase::Instance().LoadFolder(content.string(), errors))
                << ::testing::PrintToString(errors);
        }
        // A build list names scenes inside its own content folder, so the scenes are copied beside it.
        fs::create_directories(dir / "scenes");
        fs::copy_file(content / "scenes/splash.json", dir / "scenes/splash.json");
        fs::copy_file(content / "scenes/main.json", dir / "scenes/main.json");
        fs::copy_file(fs::path(ZV_SOURCE_DIR) / "tests/bot/data/small_level.json", dir / "scenes/small_level.json");
        std::ofstream(dir / "build.json")
            << R"({"scenes": ["scenes/splash.json", "scenes/main.json", "scenes/small_level.json"]})";
        std::vector<SceneManager::BuildEntry> entries;
        ASSERT_TRUE(Content::ReadBuildList(dir.string(), entries, errors)) << ::testing::PrintToString(errors);
        engine.Scenes().SetBuildList(std::move(entries));
    }

    void TearDown() override {
        engine.Scenes().UnloadAll();
        host.Frames(1);
        Services::Reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    LogCapture log;
    Engine engine;
    PhysicsWorld physics;
    NullMixer mixer;
    AudioSystem audio;
    HeadlessHost host;
};

TEST_F(BotGame, WinsTheLevelThroughThePointerWithoutEverZappingACitizen) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 2;
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());

    int citizensZapped = 0;
    std::map<std::string, Ref<Character>> people;
    for (Character* c : engine.FindObjectsOfType<Character>()) {
        people[c->Owner()->Name()] = c;
        if (c->insideType() == Skins::InsideType::Human)
            c->OnZapped.Subscribe([&citizensZapped](Character*) { ++citizensZapped; });
    }
    ASSERT_EQ(people.size(), 4u);
    const Ref<Character> walker = people["Citizen - Walker"];
    std::vector<Jammer*> jammers = engine.FindObjectsOfType<Jammer>();
    ASSERT_EQ(jammers.size(), 1u);
    const Ref<Jammer> jammer(jammers[0]);
    const Vec3 walkerStart = walker->Owner()->Position();

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(citizensZapped, 0);
    // The citizen in front of the alien jogged the whole time and is still about.
    ASSERT_TRUE(walker && walker->myOutside && walker->myOutside->anim);
    EXPECT_EQ(walker->myOutside->anim->CurrentStateName(), "Walk");
    EXPECT_NE(walker->Owner()->Position(), walkerStart);
    EXPECT_TRUE(people["Citizen - Bystander"]);
    EXPECT_TRUE(!jammer || jammer->isDestroyed) << "nothing could be scanned before the jammer was shot";
    const Character* alien = people["Alien - Behind the Walker"].Get();
    EXPECT_TRUE(!alien || alien->GetCurrentStatus() == Character::Status::Dead) << "the alien was zapped";
    // What the outcome line reports was played: the level's one section and its aliens.
    int aliens = 0;
    for (const auto& [name, c] : people) aliens += name.rfind("Alien", 0) == 0;
    EXPECT_EQ(outcome.sections, static_cast<int>(GameControl::CurrentLevel()->sections.size()));
    EXPECT_EQ(outcome.aliensZapped, aliens);
    EXPECT_EQ(app::Autoplay::PlayedSuffix(outcome),
              ", " + std::to_string(outcome.sections) + " sections, " + std::to_string(aliens) + " aliens zapped");
}

}  // namespace
