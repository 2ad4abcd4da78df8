#pragma once

#include <string>
#include <vector>

namespace zv {

// Checks content files exactly as the game loads them: scene files are built into a scratch
// scene, templates are copied once, other asset files go through their registered loaders.
// Needs a current engine and the component types registered.
class Validator {
public:
    // Each path may be a file or a folder (searched for .json files). Returns every problem found.
    static std::vector<std::string> Check(const std::vector<std::string>& paths);
};

}  // namespace zv
