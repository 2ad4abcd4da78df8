#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/WavReader.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterAudioTypes() {
    ComponentRegistry::Instance().Register<AudioSource>();
    ComponentRegistry::Instance().Register<AudioListener>();
    AssetDatabase& db = AssetDatabase::Instance();
    db.RegisterLoader(AudioClip::kAssetKind, "audio", ".wav",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return WavReader::ReadFile(path, error);
                      });
    // The folder scan matches the last extension only, so every .json under audio/ comes here and
    // the loader insists on the .sfx.json ending.
    db.RegisterLoader(
        AudioClip::kAssetKind, "audio", ".json",
        [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            // A music score is the other description kept there.
            const std::string music = MusicSynth::kFileSuffix;
            if (path.size() > music.size() && path.compare(path.size() - music.size(), music.size(), music) == 0)
                return MusicSynth::LoadFile(path, error);
            return ClipSynth::LoadFile(path, error);
        });
}

}  // namespace zv
