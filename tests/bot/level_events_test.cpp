#include "Autoplay.h"

#include "audio/AudioManager.h"
#include "core/GameTypes.h"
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
#include "platform/render/LightingSettings.h"
#include "platform/render/SceneText.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The shipped City Plaza played by the bot as the command line plays it: what its ride sets off at the bus
// stop reaches the player (the evening, the crash, the sign), and the level is still won.
class ShippedLevelEvents : public ::testing::Test {
protected:
    ShippedLevelEvents()
        : engine(Engine::Config{1.0f / 60.0f, 1}), physics(engine), audio(engine, &mixer), host(engine) {}

    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv-level-events-test-" + std::to_string(::getpid()));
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
        fs::create_directories(dir / "scenes");
        for (const char* scene : {"splash.json", "main.json", "present_day_1.json"})
            fs::copy_file(content / "scenes" / scene, dir / "scenes" / scene);
        std::ofstream(dir / "build.json")
            << R"({"scenes": ["scenes/splash.json", "scenes/main.json", "scenes/present_day_1.json"]})";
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

TEST_F(ShippedLevelEvents, TheBusStopRideBringsTheEveningTheCrashAndTheSign) {
    bool crashHeard = false, signDelayed = false;
    float darkestSky = 1;
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        if (AudioManager* a = AudioManager::inst.Get())
            crashHeard = crashHeard || std::isfinite(a->carCrashSFX.lastPlayedTime);
        for (SceneText* t : engine.FindObjectsOfType<SceneText>())
            if (t->GetText().find("DELAYED") != std::string::npos) signDelayed = true;
        if (const LightingSettings* l = LightingSettings::Current())
            darkestSky = std::min(darkestSky, l->ambientSkyColor.g);
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_TRUE(crashHeard);
    EXPECT_TRUE(signDelayed);
    EXPECT_LT(darkestSky, 0.45f) << "the evening came over the plaza";
}

}  // namespace
