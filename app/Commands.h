#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::app {

struct PlayOptions {
    bool headless = false;
    bool verbose = false;
    std::string dataDir;
    std::string contentDir;
    uint32_t seed = 1;
    int frames = 600;
};

// Every component type and asset kind the game's data files may name.
void RegisterTypes();
std::string ContentRoot(const std::string& requested);

int Validate(const std::vector<std::string>& paths, const std::string& contentDir);
int Play(const PlayOptions& options);

}  // namespace zv::app
