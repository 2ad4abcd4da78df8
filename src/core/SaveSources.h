#pragma once

#include "core/SaveFile.h"

namespace zv {

// The live state a save is built from: the level catalogue, the skin manager and the game controller each copy
// what they hold into the members that SaveFileMember gives them. An owner that does not exist leaves its flag
// false, and then nothing is saved.
struct SaveSources {
    SaveFile members;
    bool catalogue = false;
    bool skins = false;
    bool controller = false;
};

}  // namespace zv
