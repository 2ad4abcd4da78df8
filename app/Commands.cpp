/*
 * Runs the command-line actions on the game's content: checking it, listing its levels and playing
 * it. They share one opening: an engine is made, the game's types are registered, and then the
 * content is checked or loaded, with problems going to stderr and an exit code of 1. Play then
 * picks one of three ways to run the first scene, a screenshot, a window or a headless run, and
 * hands the same Runtime to whichever it takes.
 */
#include "Commands.h"
#include "DesktopPlay.h"
#include "Runtime.h"

#include "characters/Character.h"
#include "core/GameTypes.h"
#include "core/LevelControl.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Validator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace zv::app {

void RegisterTypes() { RegisterGameTypes(); }

std::string ContentRoot(const std::string& requested) { return requested.empty() ? Content::FindRoot() : requested; }

int Validate(const std::vector<std::string>& paths, const std::string& contentDir) {
    Engine engine;
    RegisterTypes();
    std::vector<std::string> targets = paths;
    if (targets.empty()) targets.push_back(ContentRoot(contentDir));
    std::vector<std::string> warnings;
    std::vector<std::string> errors = Validator::Check(targets, warnings);
    // Warnings do not fail the check: the game plays such content, but a designer should look.
    for (const auto& w : warnings) fmt::print(stderr, "warning: {}\n", w);
    for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
    if (!errors.empty()) {
        fmt::print(stderr, "validate: {} problem(s)\n", errors.size());
        return 1;
    }
    fmt::print("validate: all content is valid\n");
    return 0;
}

int ListLevels(const std::string& contentDir) {
    Engine engine;
    RegisterTypes();
    std::vector<std::string> errors;
    const std::string root = ContentRoot(contentDir);
    if (!Content::Load(root, errors)) {
        for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
        return 1;
    }
    for (const std::string& file : Content::BuildListFiles()) {
        Scene staging("levels " + file, -1);
        // A scene that cannot be built is skipped, not fatal: the other levels are still printed,
        // and what was added to errors is shown at the end and makes the exit code 1.
        if (!SceneLoader::BuildSceneFromFile(staging, file, errors)) continue;
        LevelControl* level = nullptr;
        for (const auto& r : staging.Roots())
            if (!level) level = r->GetComponentInChildren<LevelControl>(true);
        // Scenes without a LevelControl, such as menus, get no line and are no error.
        if (!level) continue;
        const int sections = static_cast<int>(level->sections.size());
        int aliens = 0;
        for (const auto& r : staging.Roots())
            for (const Character* c : r->GetComponentsInChildren<Character>(true))
                aliens += c->IsAlien() && c->characterSection >= 0 && c->characterSection < sections;
        // Named as the game names the loaded scene: by its file's "name".
        std::string text, error, name = file;
        nlohmann::json doc;
        // Failing to read a name is harmless: the file path set above stays, and the message goes
        // to the local error, not to the list that decides the exit code.
        if (SceneLoader::ReadFile(file, text, error) && SceneLoader::ParseJson(text, file, doc, error) &&
            doc.contains("name") && doc["name"].is_string())
            name = doc["name"].get<std::string>();
        fmt::print("{}: {} sections, {} aliens\n", name, sections, aliens);
    }
    for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
    return errors.empty() ? 0 : 1;
}

int Play(const PlayOptions& options) {
    // On the heap: in a browser the frames go on after this call's stack is gone.
    auto owned = std::make_unique<Runtime>(Engine::Config{1.0f / 60.0f, options.seed});
    Runtime& runtime = *owned;
    Engine& engine = runtime.engine;
    RegisterTypes();
    Application::EnsureDataPath();
    std::vector<std::string> errors;
    std::string root = ContentRoot(options.contentDir);
    if (!Content::Load(root, errors)) {
        for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
        fmt::print(stderr, "zorvane: the content in {} has problems; run 'zorvane validate' for the full list\n", root);
        return 1;
    }
    if (engine.Scenes().SceneCountInBuild() == 0) {
        fmt::print(stderr, "zorvane: {} lists no scenes\n", root);
        return 1;
    }
    // Tested before headless, so asking for a screenshot wins over both other ways of running.
    if (!options.screenshot.empty()) return Screenshot(runtime, options);
    if (!options.headless && DisplayAvailable()) {
        // A window that cannot be made (no GL 3.3) has been reported; the run goes on headless.
        if (int rc = PlayWindowed(runtime, options); rc != kNoWindow) return rc;
    }
    HeadlessHost host(engine);
    // The load only finishes as frames are run, so up to 120 are spent on it before options.frames
    // more are played. The count printed below covers both: 5 frames of loading and the default
    // 600 give 605.
    auto op = engine.Scenes().LoadSceneAsync(0, false);
    host.FramesUntil([&] { return op->isDone; }, 120);
    host.Frames(options.frames);
    Scene* active = engine.Scenes().ActiveScene();
    fmt::print("zorvane {}: ran {} frames headless; active scene: {}\n", Application::Version(), engine.FrameCount(),
               active ? active->Name() : "none");
    return op->succeeded ? 0 : 1;
}

}  // namespace zv::app
