#pragma once

namespace zv {

// Registers the audio components and the clip loaders (content/audio/*.wav and *.sfx.json).
// Safe to call more than once.
void RegisterAudioTypes();

}  // namespace zv
