#pragma once

#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

// The game as the command line runs it, on a fresh data folder: an engine with physics and silent audio, the
// shipped templates loaded, and a campaign chosen by the test: the shipped one, or the shipped splash and main
// scene followed by a few levels of the test's own.
class BotGameFixture : public ::testing::Test {
protected:
    explicit BotGameFixture(std::uint32_t seed, int screenWidth = 1280, int screenHeight = 720)
        : engine(Engine::Config{1.0f / 60.0f, seed}),
          physics(engine),
          audio(engine, &mixer),
          host(engine, screenWidth, screenHeight) {}

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised suite's name holds a slash: the folder stays one level deep, and goes whole. The test's
        // own name keeps two tests apart where every process has the same id (under node).
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / ("zv-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        Application::SetDataPath((dir / "data").string());
        RegisterGameTypes();
        Content::RegisterLoaders();
        std::vector<std::string> errors;
        if (!AssetDatabase::Instance().Find<TemplateAsset>("Citizen_1")) {
            ASSERT_TRUE(AssetDatabase::Instance().LoadFolder(ShippedContent().string(), errors))
                << ::testing::PrintToString(errors);
        }
    }

    void TearDown() override {
        engine.Scenes().UnloadAll();
        host.Frames(1);
        Services::Reset();
        std::filesystem::remove_all(dir);
    }

    static std::filesystem::path ShippedContent() { return std::filesystem::path(ZV_SOURCE_DIR) / "content"; }

    void UseShippedCampaign() { UseBuildList(ShippedContent()); }

    // The shipped splash and main scene, then these levels (paths from the source root). A build list names
    // scenes inside its own content folder, so they are all copied beside one.
    void UseCampaignOf(std::initializer_list<std::string> levels) {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "scenes");
        std::string list = R"({"scenes": ["scenes/splash.json", "scenes/main.json")";
        for (const char* scene : {"splash.json", "main.json"})
            fs::copy_file(ShippedContent() / "scenes" / scene, dir / "scenes" / scene);
        for (const std::string& level : levels) {
            const fs::path from = fs::path(ZV_SOURCE_DIR) / level;
            fs::copy_file(from, dir / "scenes" / from.filename());
            list += ", \"scenes/" + from.filename().string() + "\"";
        }
        std::ofstream(dir / "build.json") << list << "]}";
        UseBuildList(dir);
    }

    // The campaign moved on to its next scene, which saves, and the game closed there: a bot run started after
    // this begins from that save, as the player's next launch would.
    bool SaveAtNextSceneAndClose(LevelManager& catalogue) {
        if (!catalogue.LoadNextScene()) return false;
        if (!host.FramesUntil([] { return GameControl::CurrentLevel() && LevelManager::SceneLoaded(); }, 600))
            return false;
        engine.Scenes().UnloadAll();
        host.Frames(1);
        return true;
    }

    std::filesystem::path dir;
    LogCapture log;
    Engine engine;
    PhysicsWorld physics;
    NullMixer mixer;
    AudioSystem audio;
    HeadlessHost host;

private:
    void UseBuildList(const std::filesystem::path& folder) {
        std::vector<std::string> errors;
        std::vector<SceneManager::BuildEntry> entries;
        ASSERT_TRUE(Content::ReadBuildList(folder.string(), entries, errors)) << ::testing::PrintToString(errors);
        engine.Scenes().SetBuildList(std::move(entries));
    }
};

}  // namespace zv::test
