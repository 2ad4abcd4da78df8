#pragma once

#include "platform/engine/Ref.h"

#include <set>
#include <string>
#include <vector>

namespace zv {
class Character;
class LevelControl;
}  // namespace zv

namespace zv::app {

// What the bot's play of one level came to besides its outcome: the sections it played (a section counts once
// the game let it scan or shoot there) and the level's aliens it zapped. A run whose sections were skipped, or
// whose victory came without the aliens, shows it here.
class PlayRecord {
public:
    // A new level: the aliens it holds now are the ones counted.
    void Begin(LevelControl* level);
    // The same level loaded again part-way (back from a bonus level at its linked section): what was played
    // before stays counted, and the reloaded scene's aliens are watched from now on.
    void Continue(LevelControl* reloaded);
    // After every frame.
    void Observe();

    int Sections() const { return static_cast<int>(sectionsPlayed.size()); }
    int AliensZapped() const { return static_cast<int>(zappedNames.size()); }
    // Aliens of sections the level counted as done on a reload without their being zapped (a bonus level's return
    // past the section the player left from).
    int AliensLeftBehind() const { return leftBehind; }

private:
    Ref<LevelControl> level;
    std::set<int> sectionsPlayed;
    struct Watched {
        Ref<Character> alien;
        std::string name;
        bool counted = false;
    };
    std::vector<Watched> aliens;
    // By name, so an alien zapped before a reload is not counted again after it.
    std::set<std::string> zappedNames;
    // The aliens of the level as first loaded.
    std::set<std::string> firstAliens;
    int leftBehind = 0;
    // After a reload, what the level skipped is known once it is in play again (its section set).
    bool reloadPending = false;
};

}  // namespace zv::app
