/*
 * Plays effects and loops through audio sources made on demand on the one manager's object, each
 * record holding on to its source afterwards. An effect request checks for a clip, then for a
 * manager, then the cooldown, and only then asks SourceFor for the source, so a request refused
 * early leaves the cooldown unstamped. Loops skip the cooldown, and their new sources also go into
 * `loops`, which lets StopAllLoops and PauseAllLoops reach them without the records.
 */
#include "audio/AudioManager.h"

#include "audio/MusicPlayer.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

void AudioManager::DescribeFields(FieldTable<AudioManager>& t) {
    t.Add("levelSuccessStinger", &AudioManager::levelSuccessStinger)
        .Add("levelFailStinger", &AudioManager::levelFailStinger)
        .Add("scannerOutSFX", &AudioManager::scannerOutSFX)
        .Add("scannerAwaySFX", &AudioManager::scannerAwaySFX)
        .Add("doorOpenSFX", &AudioManager::doorOpenSFX)
        .Add("alienDoorOpenSFX", &AudioManager::alienDoorOpenSFX)
        .Add("teleportSFX", &AudioManager::teleportSFX)
        .Add("portalSFX", &AudioManager::portalSFX)
        .Add("biteSFX", &AudioManager::biteSFX)
        .Add("shutterSFX", &AudioManager::shutterSFX)
        .Add("explosionSFX", &AudioManager::explosionSFX)
        .Add("shipCrashSFX", &AudioManager::shipCrashSFX)
        .Add("choirSFX", &AudioManager::choirSFX)
        .Add("carCrashSFX", &AudioManager::carCrashSFX)
        .Add("waterImpactSFX", &AudioManager::waterImpactSFX)
        .Add("heavyPunchSFX", &AudioManager::heavyPunchSFX)
        .Add("pistolShotSFX", &AudioManager::pistolShotSFX)
        .Add("smallSplashSFX", &AudioManager::smallSplashSFX)
        .Add("woodBulletSmallFX", &AudioManager::woodBulletSmallFX)
        .Add("woodBulletLargeFX", &AudioManager::woodBulletLargeFX)
        .Add("woodLeverSFX", &AudioManager::woodLeverSFX)
        .Add("boopSFX", &AudioManager::boopSFX)
        .Add("doorbellSFX", &AudioManager::doorbellSFX)
        .Add("collectCrystalSFX", &AudioManager::collectCrystalSFX)
        .Add("openLootBoxSFX", &AudioManager::openLootBoxSFX)
        .Add("grenadeExplosionSFX", &AudioManager::grenadeExplosionSFX)
        .Add("scanLoopSFX", &AudioManager::scanLoopSFX);
}

// A duplicate removes its whole object, not just this component, and never becomes `inst`.
void AudioManager::Awake() {
    // The main scene may be loaded again; the first manager and its sources stay.
    if (inst && inst.Get() != this) {
        Destroy(Owner());
        return;
    }
    inst = this;
}

// A duplicate turned away in Awake ends here too, and must not clear the reference to the manager
// that stays.
void AudioManager::OnDestroy() {
    if (inst.Get() == this) inst = nullptr;
}

// Clip, volume and priority are copied from the record only when the source is made. Later calls
// return the existing source as it is, so a change to those fields does not reach it.
AudioSource* AudioManager::SourceFor(AudioClipInfo& audio) {
    if (AudioSource* s = audio.source.Get()) return s;
    AudioManager* m = inst.Get();
    if (!m || !m->Owner()) return nullptr;
    auto* s = m->Owner()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = audio.audioClip;
    s->volume = audio.defaultVolume;
    s->pitch = 1;
    s->priority = audio.defaultPriority;
    audio.source = s;
    return s;
}

// CheckCooldown is called for its stamp and the answer is dropped. An entry still cooling down
// keeps its earlier stamp.
void AudioManager::StampOthers(std::vector<AudioClipInfo>& audioList, size_t played) {
    for (size_t i = 0; i < audioList.size(); ++i)
        if (i != played) audioList[i].CheckCooldown();
}

void AudioManager::PlaySingleSound(AudioClipInfo& audio, float varyPitch) {
    if (Log::WarningIf(!audio.audioClip, "single audio is null")) return;
    // The manager is tested first because CheckCooldown stamps the record, and a sound that cannot
    // play should not use up its cooldown.
    if (!inst || !audio.CheckCooldown()) return;
    AudioSource* s = SourceFor(audio);
    if (!s) return;
    // A varyPitch of 0.1 gives a pitch between 0.9 and 1.1. The pitch is set on every play because
    // the source keeps the last one.
    s->pitch = varyPitch != 0 ? Engine::Current().GetRandom().Range(1 - varyPitch, 1 + varyPitch) : 1.0f;
    s->PlayOneShot(audio.audioClip);
    // Reached only after the sound was started, so a refused request does not duck the music.
    MusicPlayer::Duck();
}

void AudioManager::PlayLoop(AudioClipInfo& audio) {
    if (Log::WarningIf(!audio.audioClip, "looping audio is null")) return;
    AudioManager* m = inst.Get();
    if (!m) return;
    AudioSource* s = audio.source.Get();
    if (!s) {
        s = SourceFor(audio);
        if (!s) return;
        // Marking and listing happen only when the source is made here, so restarting a loop adds
        // no second entry to `loops`.
        s->loop = true;
        m->loops.emplace_back(s);
    }
    s->Play();
}

void AudioManager::StopLoop(AudioClipInfo& audio) {
    AudioSource* s = audio.source.Get();
    if (!s) return;
    // Cleared so that a later PauseLoop with play true does not bring back a loop that was stopped
    // in between.
    audio.loopPlayingOnPause = false;
    s->Stop();
}

void AudioManager::StopAllLoops() {
    AudioManager* m = inst.Get();
    if (!m) return;
    for (const auto& r : m->loops)
        if (AudioSource* s = r.Get(); s && s->IsPlaying()) s->Stop();
}

void AudioManager::PauseAllLoops() {
    AudioManager* m = inst.Get();
    if (!m) return;
    for (const auto& r : m->loops)
        if (AudioSource* s = r.Get(); s && s->IsPlaying()) s->Pause();
}

void AudioManager::PauseLoop(AudioClipInfo& audio, bool play) {
    AudioSource* s = audio.source.Get();
    if (!s) return;
    if (!play) {
        // Read before Stop, since afterwards the source no longer plays and the answer would be
        // lost.
        audio.loopPlayingOnPause = s->IsPlaying();
        s->Stop();
        return;
    }
    if (audio.loopPlayingOnPause) s->Play();
    // PauseAllLoops pauses without stopping and leaves the record alone; it was playing then.
    else if (s->IsPaused())
        s->UnPause();
}

// Changes the live source only; the record's defaults stay as they are. Before the record's first
// play there is no source, and the call does nothing.
void AudioManager::AdjustLoop(AudioClipInfo& audio, float volume, float pitch) {
    AudioSource* s = audio.source.Get();
    if (!s) return;
    s->volume = volume;
    s->pitch = pitch;
}

void AudioManager::PlayComboSFX(AudioClipInfo& audioClip, int combo, float pitchIncrement) {
    if (Log::WarningIf(!audioClip.audioClip, "Audioclip is null")) return;
    if (!inst || !audioClip.CheckCooldown()) return;
    AudioSource* s = SourceFor(audioClip);
    if (!s) return;
    // Combo 3 with an increment of 0.05 gives pitch 1.15.
    s->pitch = 1 + static_cast<float>(combo) * pitchIncrement;
    // Play starts the source's own clip over, where PlaySingleSound layers one-shots.
    s->Play();
}

// The source of a list entry that may play now: it has a clip and is out of its cooldown.
AudioSource* AudioManager::ReadyListEntry(std::vector<AudioClipInfo>& audioList, size_t index) {
    AudioClipInfo& audio = audioList[index];
    if (Log::WarningIf(!audio.audioClip, "Audioclip is null")) return nullptr;
    if (!audio.CheckCooldown()) return nullptr;
    return SourceFor(audio);
}

void AudioManager::PlayComboSFX(std::vector<AudioClipInfo>& audioList, int combo, float pitchIncrement) {
    if (Log::WarningIf(audioList.empty(), "AudioList is empty")) return;
    if (!inst) return;
    const int count = static_cast<int>(audioList.size());
    // A negative combo would index before the list.
    const size_t index = static_cast<size_t>(std::clamp(combo, 0, count - 1));
    // With 5 clips, combo 7 asks for index 4 and combo -2 for index 0. An entry that is not ready
    // ends the call; no other clip is tried.
    AudioSource* s = ReadyListEntry(audioList, index);
    if (!s) return;
    s->pitch = combo < count ? 1.0f : 1 + static_cast<float>(combo - count - 1) * pitchIncrement;
    s->Play();
    StampOthers(audioList, index);
}

void AudioManager::PlayRandomSoundFromList(std::vector<AudioClipInfo>& audioList) {
    if (Log::WarningIf(audioList.empty(), "AudioList is empty")) return;
    if (!inst) return;
    const size_t index =
        static_cast<size_t>(Engine::Current().GetRandom().Range(0, static_cast<int>(audioList.size())));
    AudioSource* s = ReadyListEntry(audioList, index);
    if (!s) return;
    // The pitch is not set here: it is 1 on a new source, or whatever an earlier play left.
    s->Play();
    // Holds the whole list back after one play. With cooldowns of 0.1, if clip 0 plays at 5.00,
    // drawing clip 1 at 5.05 is refused.
    StampOthers(audioList, index);
}

}  // namespace zv
