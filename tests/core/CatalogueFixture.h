#pragma once

#include "support/EngineFixture.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/Services.h"
#include "ui/SkinManager.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zv::test {

// The persistent main scene's managers without their own start-up: the game controller, the skin manager and
// the current level sit on inactive objects (plain state, wired into GameControl's statics by hand), and the
// catalogue's object is activated only by tests that want its loads to run. A private data folder per test.
class CatalogueFixture : public EngineFixture {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("zv-catalogue-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir.string());
        analytics = &Services::Install<HeadlessAnalyticsService>();

        SceneObject* managers = Make("Managers");
        managers->SetActive(false);
        game = managers->AddComponent<GameControl>();
        skins = managers->AddComponent<SkinManager>();
        SceneObject* levelObject = Make("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelControl>();
        catalogueObject = Make("Catalogue");
        catalogueObject->SetActive(false);
        catalogue = catalogueObject->AddComponent<LevelManager>();

        GameControl::inst = game;
        GameControl::skinManager = skins;
        GameControl::levelManager = catalogue;
        GameSession::Current().level = level;
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Services::Reset();
        std::filesystem::remove_all(dir);
    }

    // sceneNumbers[i] = first + i.
    static LevelFunnel Funnel(int levels, int first = 1) {
        LevelFunnel f;
        for (int i = 0; i < levels; ++i) f.sceneNumbers.push_back(first + i);
        return f;
    }

    // Splash, main and `levels` level scenes, each a single root object named after its build index.
    void UseBuildList(int levels) {
        std::vector<SceneManager::BuildEntry> list{{"Splash", [](Scene&) { return true; }},
                                                   {"Main", [](Scene&) { return true; }}};
        for (int i = 0; i < levels; ++i) {
            const std::string name = "Level " + std::to_string(i + 2);
            list.push_back({name, [this, name](Scene& s) {
                                engine.CreateDormantObject(name, &s, nullptr);
                                return true;
                            }});
        }
        engine.Scenes().SetBuildList(std::move(list));
    }

    // Runs the catalogue's start-up load and waits for it.
    bool StartCatalogue() {
        catalogueObject->SetActive(true);
        return StepUntil([this] { return catalogue->sceneLoaded; }, 120);
    }
    bool WaitLoaded() {
        Step();
        return StepUntil([this] { return !catalogue->Loading(); }, 300) && catalogue->sceneLoaded;
    }

    int ActiveBuildIndex() {
        Scene* s = engine.Scenes().ActiveScene();
        return s ? s->BuildIndex() : -100;
    }
    int LoadedLevelScenes() {
        int n = 0;
        for (const auto& s : engine.Scenes().LoadedScenes()) n += s->BuildIndex() >= 2;
        return n;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->CustomEvents()) names.push_back(e.name);
        return names;
    }
    std::string SavePath() const { return Application::DataPath() + SaveManager::saveFileString; }

    std::filesystem::path dir;
    HeadlessAnalyticsService* analytics = nullptr;
    GameControl* game = nullptr;
    SkinManager* skins = nullptr;
    LevelControl* level = nullptr;
    SceneObject* catalogueObject = nullptr;
    LevelManager* catalogue = nullptr;
};

}  // namespace zv::test
