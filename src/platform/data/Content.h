#pragma once

#include "platform/engine/SceneManager.h"

#include <string>
#include <vector>

namespace zv {

// The content tree a level designer edits:
//   build.json        {"scenes": ["scenes/splash.json", "scenes/main.json", "scenes/level_01.json", ...]}
//                     in build-index order (0 splash, 1 main, 2 and above levels)
//   templates/*.json  one object each, named after the file
//   curves/*.json     {"keys": [...]} named curves
//   and whatever further asset folders the engine's modules register.
class Content {
public:
    // The data layer's own asset kinds (templates, curves).
    static void RegisterLoaders();
    // $ZV_CONTENT_DIR, else ./content, else content/ next to the executable's share folder, else the source tree's.
    static std::string FindRoot();
    // Loads every asset folder, then installs the build list; problems are collected, each naming its file.
    static bool Load(const std::string& root, std::vector<std::string>& errors);
    static bool ReadBuildList(const std::string& root, std::vector<SceneManager::BuildEntry>& entries,
                              std::vector<std::string>& errors);
    static const std::vector<std::string>& BuildListFiles() { return buildFiles; }

private:
    static inline std::vector<std::string> buildFiles;
};

}  // namespace zv
