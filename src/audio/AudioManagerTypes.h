#pragma once

namespace zv {

// Registers the game's sound player and the marker pools.
void RegisterAudioManagerTypes();

}  // namespace zv
