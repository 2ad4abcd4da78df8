/*
 * Puts the effect player, the marker pools and the music player into the shared component
 * registry, ahead of loading content that uses them.
 */
#include "audio/AudioManagerTypes.h"

#include "audio/AudioManager.h"
#include "audio/MusicPlayer.h"
#include "audio/Pools.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterAudioManagerTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<AudioManager>();
    registry.Register<Pools>();
    registry.Register<MusicPlayer>();
}

}  // namespace zv
