#pragma once

#include "audio/AudioClipInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "session/SessionLink.h"

#include <vector>

namespace zv {

// The game's one sound player, on the persistent main scene. Every operation is static and acts
// through `inst`; without a manager they do nothing, so scenes and tests without one stay quiet.
// Sources are made on the manager's object, one per record, the first time a record plays.
class AudioManager : public Component {
    ZV_COMPONENT(AudioManager)
public:
    static inline SessionRef<AudioManager, &GameSession::audio> inst;

    AudioClipInfo levelSuccessStinger;
    AudioClipInfo levelFailStinger;
    AudioClipInfo scannerOutSFX;
    AudioClipInfo scannerAwaySFX;
    AudioClipInfo doorOpenSFX;
    AudioClipInfo alienDoorOpenSFX;
    AudioClipInfo teleportSFX;
    AudioClipInfo portalSFX;
    AudioClipInfo biteSFX;
    AudioClipInfo shutterSFX;
    AudioClipInfo explosionSFX;
    AudioClipInfo shipCrashSFX;
    AudioClipInfo choirSFX;
    AudioClipInfo carCrashSFX;
    AudioClipInfo waterImpactSFX;
    AudioClipInfo heavyPunchSFX;
    AudioClipInfo pistolShotSFX;
    AudioClipInfo smallSplashSFX;
    AudioClipInfo woodBulletSmallFX;
    AudioClipInfo woodBulletLargeFX;
    AudioClipInfo woodLeverSFX;
    AudioClipInfo boopSFX;
    AudioClipInfo doorbellSFX;
    AudioClipInfo collectCrystalSFX;
    AudioClipInfo openLootBoxSFX;
    AudioClipInfo grenadeExplosionSFX;
    AudioClipInfo scanLoopSFX;

    static void DescribeFields(FieldTable<AudioManager>& t);

    void Awake() override;
    void OnDestroy() override;

    // A one-shot over earlier plays of the same record, at pitch 1 or a random pitch within
    // 1 ± varyPitch; refused while the record cools down.
    static void PlaySingleSound(AudioClipInfo& audio, float varyPitch);
    // Starts (or restarts) the record's looping source; loops have no cooldown.
    static void PlayLoop(AudioClipInfo& audio);
    static void StopLoop(AudioClipInfo& audio);
    static void StopAllLoops();
    static void PauseAllLoops();
    // play false stops the loop, remembering whether it played; play true starts it again only
    // if it did (from the beginning), or resumes it if PauseAllLoops paused it.
    static void PauseLoop(AudioClipInfo& audio, bool play);
    static void AdjustLoop(AudioClipInfo& audio, float volume, float pitch);
    // Restarts the record's source at pitch 1 + combo x pitchIncrement.
    static void PlayComboSFX(AudioClipInfo& audioClip, int combo, float pitchIncrement);
    // Clip min(combo, count - 1) of the list; past the list's end the pitch climbs from
    // 1 - pitchIncrement at combo = count. The other clips are stamped as just played.
    static void PlayComboSFX(std::vector<AudioClipInfo>& audioList, int combo, float pitchIncrement);
    static void PlayRandomSoundFromList(std::vector<AudioClipInfo>& audioList);

    // The sources made for loops, in the order they were made.
    const std::vector<Ref<AudioSource>>& LoopSources() const { return loops; }

private:
    // The record's source, made on the manager's object the first time; null without a manager.
    static AudioSource* SourceFor(AudioClipInfo& audio);
    static void StampOthers(std::vector<AudioClipInfo>& audioList, size_t played);
    static AudioSource* ReadyListEntry(std::vector<AudioClipInfo>& audioList, size_t index);

    std::vector<Ref<AudioSource>> loops;
};

}  // namespace zv
