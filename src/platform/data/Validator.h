#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv {

class Scene;

// Checks content files exactly as the game loads them: scene files are built into a scratch
// scene, templates are copied once, other asset files go through their registered loaders.
// Needs a current engine and the component types registered.
class Validator {
public:
    // Each path may be a file or a folder (searched for .json files). Returns every problem found.
    static std::vector<std::string> Check(const std::vector<std::string>& paths);
    // The same, and what the registered scene checks say of each scene built: faults of design that do not
    // stop the game (an alien dressed unlike every citizen), reported as warnings.
    static std::vector<std::string> Check(const std::vector<std::string>& paths, std::vector<std::string>& warnings);

    // A check of a built scene (its components have not run); it returns its warnings, each naming the file.
    // Registered under a name, so registering the types again replaces it instead of reporting twice.
    using SceneCheck = std::function<std::vector<std::string>(const Scene& scene, const std::string& file)>;
    static void AddSceneCheck(const std::string& name, SceneCheck check);
};

}  // namespace zv
