#pragma once

#include "support/EngineFixture.h"

#include "characters/Character.h"
#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "collectables/CollectablePowerCrystal.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/HeadlessHapticsService.h"
#include "platform/services/HeadlessNotificationService.h"
#include "platform/services/Services.h"
#include "platform/services/TarvessaSDK.h"
#include "platform/ui/Text.h"
#include "player/PlayerCharacter.h"
#include "session/Triggerable.h"
#include "tools/ChangeTool.h"
#include "tools/Gun.h"
#include "ui/UIControl.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zv::test {

// Counts what an interaction did to it.
class InteractionCounter : public Triggerable {
public:
    int triggered = 0;
    int reset = 0;
    void Trigger() override { ++triggered; }
    void ResetTrigger() override { ++reset; }
};

// The game controller and interface of the main scene, built by code, and a level of a chosen shape with its
// rig, gun and tool switcher. With a catalogue the level waits for it as it does beside the main scene; the
// catalogue itself sits on an inactive object, so it loads nothing.
class GameFlowFixture : public EngineFixture {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("zv-flow-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir.string());
        analytics = &Services::Install<HeadlessAnalyticsService>();
        haptics = &Services::Install<HeadlessHapticsService>();
        notifications = &Services::Install<HeadlessNotificationService>();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Services::Reset();
        // The kit's remote start-up runs once per game start: each test is one.
        TarvessaSDK::Reset();
        std::filesystem::remove_all(dir);
    }

    // The content's assets and a build list of the given content scenes (paths under content/, in build-index
    // order), so a test sees the levels it names whatever levels the game ships.
    bool LoadContent(const std::vector<std::string>& scenes, std::vector<std::string>& errors) {
        const std::filesystem::path content = std::filesystem::path(ZV_SOURCE_DIR) / "content";
        Content::RegisterLoaders();
        bool ok = AssetDatabase::Instance().LoadFolder(content.string(), errors);
        const std::filesystem::path root = dir / "build-list";
        // A build list names scenes inside its own content folder, so the scenes are copied beside it.
        std::filesystem::create_directories(root / "scenes");
        {
            std::ofstream out(root / "build.json");
            out << "{\"scenes\": [";
            for (size_t i = 0; i < scenes.size(); ++i) {
                std::filesystem::create_directories((root / scenes[i]).parent_path());
                std::filesystem::copy_file(content / scenes[i], root / scenes[i],
                                           std::filesystem::copy_options::overwrite_existing);
                out << (i ? ", " : "") << '"' << scenes[i] << '"';
            }
            out << "]}";
        }
        std::vector<SceneManager::BuildEntry> entries;
        ok = Content::ReadBuildList(root.string(), entries, errors) && ok;
        engine.Scenes().SetBuildList(std::move(entries));
        return ok;
    }

    // A catalogue that reports its scene loaded, with the saved progress given.
    LevelManager* UseCatalogue(int sectionsCompleted) {
        SceneObject* o = Make("Catalogue");
        o->SetActive(false);
        catalogue = o->AddComponent<LevelManager>();
        LevelFunnel funnel;
        funnel.sceneNumbers = {1, 2, 3};
        catalogue->levelFunnels = {funnel};
        catalogue->levelSectionsCompleted = sectionsCompleted;
        catalogue->sceneLoaded = true;
        GameControl::levelManager = catalogue;
        return catalogue;
    }

    UITransition* Element(const std::string& name, SceneObject* parent) {
        SceneObject* o = Make(name, parent);
        o->SetActive(false);
        // Instant, so the flow's steps follow each other without waiting out animations.
        auto* element = o->AddComponent<UITransition>();
        element->transitionTime = 0;
        return element;
    }

    void MakeMain() {
        SceneObject* main = Make("Game");
        game = main->AddComponent<GameControl>();
        SceneObject* canvas = Make("Interface");
        ui = canvas->AddComponent<UIControl>();
        ui->levelStartUI = Element("Level Start", canvas);
        ui->findUI = Element("Find", canvas);
        ui->zapUI = Element("Zap", canvas);
        ui->zapTutorialText = Make("Text", ui->zapUI->Owner())->AddComponent<Text>();
        AddAlienCounters(4);
    }

    // The HUD's row of alien icons, each with its tick.
    void AddAlienCounters(int count) {
        for (int i = 0; i < count; ++i)
            ui->alienCounters.emplace_back(Element("Alien Icon " + std::to_string(i), ui->Owner()),
                                           Element("Tick " + std::to_string(i), ui->Owner()), i);
    }
    // Icons on show, and those of them without a tick (the aliens still to be zapped).
    int AlienIconsShown() const {
        int n = 0;
        for (const AlienCounter& c : ui->alienCounters) n += c.alien && c.alien->Owner()->ActiveSelf();
        return n;
    }
    int AlienIconsUnticked() const {
        int n = 0;
        for (const AlienCounter& c : ui->alienCounters)
            n += c.alien && c.alien->Owner()->ActiveSelf() && !(c.check && c.check->Owner()->ActiveSelf());
        return n;
    }

    // One entry per section: its number of waypoints.
    LevelControl* MakeLevel(std::vector<int> waypointsPerSection, bool action = false, bool start = true) {
        levelObject = Make("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelControl>();
        level->isActionLevel = action;
        level->sections.assign(waypointsPerSection.size(), Section());
        float z = 0;
        for (size_t s = 0; s < waypointsPerSection.size(); ++s)
            for (int w = 0; w < waypointsPerSection[s]; ++w) {
                SceneObject* node = Make("S" + std::to_string(s) + " W" + std::to_string(w), levelObject);
                node->SetPosition(Vec3(0, 0, z += 2));
                level->sections[s].waypoints.emplace_back(node, std::vector<InteractPlayer>{}, 0.0f, 20.0f, nullptr);
            }
        SceneObject* rigObject = Make("Rig", levelObject);
        rig = rigObject->AddComponent<PlayerCharacter>();
        level->levelPlayer = rig;
        level->levelGun = Make("Gun", levelObject)->AddComponent<Gun>();
        if (start) levelObject->SetActive(true);
        return level;
    }

    Character* AddCharacter(int section, SkinManager::InsideType type = SkinManager::InsideType::Alien, int hp = 1) {
        SceneObject* o = Make("Person " + std::to_string(++people), levelObject);
        auto* c = o->AddComponent<Character>();
        c->characterSection = section;
        c->setInsideType = type;
        c->hitpoints = hp;
        return c;
    }

    void Kill(Character* c) { c->StartSequence(c->SetStatusDead()); }

    // The level's start, the load sequence, and the level-start screen.
    bool ReachStartScreen() {
        return StepUntil([this] { return ui->levelStartUI->Owner()->ActiveSelf(); }, 120);
    }
    // The start action, the ride, and the prompt.
    bool RideToPrompt() {
        ui->StartLevel();
        return StepUntil(
            [] {
                auto mode = GameControl::CurrentMode();
                return mode == GameControl::GameMode::Scanning || mode == GameControl::GameMode::Shooting;
            },
            600);
    }
    void PressOnce() {
        Press(Vec2(100, 100));
        Step();
        Release(Vec2(100, 100));
        Step();
    }

    // One press a couple of frames, until `done` holds.
    bool PressUntil(const std::function<bool()>& done, int presses = 60) {
        for (int i = 0; i < presses; ++i) {
            if (done()) return true;
            PressOnce();
        }
        return done();
    }

    int LevelStartEvents() const {
        int n = 0;
        for (const auto& e : analytics->LevelEvents()) n += e.type == AnalyticsService::LevelEventType::Start;
        return n;
    }

    std::filesystem::path dir;
    HeadlessAnalyticsService* analytics = nullptr;
    HeadlessHapticsService* haptics = nullptr;
    HeadlessNotificationService* notifications = nullptr;
    GameControl* game = nullptr;
    UIControl* ui = nullptr;
    LevelManager* catalogue = nullptr;
    SceneObject* levelObject = nullptr;
    LevelControl* level = nullptr;
    PlayerCharacter* rig = nullptr;
    int people = 0;
};

}  // namespace zv::test
