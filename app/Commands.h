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
    // Headless: write what the window would show at this frame to a PNG file, then stop.
    std::string screenshot;
    int atFrame = 60;
    // Autoplay screenshots of screens the bot never brings up itself: the back key pressed at this frame (the
    // pause menu), a citizen of the section zapped at this frame (the failure); 0 for neither.
    int backAtFrame = 0;
    int zapCitizenAtFrame = 0;
    int width = 1280;
    int height = 720;
    // Set when --width or --height was given; a window otherwise opens at the size it last had.
    bool sizeGiven = false;
};

// Every component type and asset kind the game's data files may name.
void RegisterTypes();
std::string ContentRoot(const std::string& requested);

int Validate(const std::vector<std::string>& paths, const std::string& contentDir);
// One line per level scene of the build list, what its data asks of a player: "<scene>: <s> sections, <a>
// aliens", the aliens being those of its sections (what the bot's outcome line is checked against).
int ListLevels(const std::string& contentDir);
int Play(const PlayOptions& options);

}  // namespace zv::app
