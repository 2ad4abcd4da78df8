/*
 * Gives a test a level that is already current, with camera, player, audio and haptics wired
 * together, and ways to ask which sounds and taps came out of it. SetUp builds the parts, hooks
 * them into the level and the game, steps one frame and drops the taps and log lines of that
 * frame. A sound counts as played by the time stamp on its clip, and taps are counted from a
 * remembered index into the recorded list, so a test can forget both and measure from there.
 */
#pragma once

#include "TriggerFixture.h"

#include "audio/AudioManager.h"
#include "characters/CharacterTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/HeadlessHapticsService.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::test {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The distance has to be strictly below the tolerance, so a tolerance of 0 fails even for equal
// points.
inline void ExpectNear(const Vec3& got, const Vec3& want, float tolerance, const std::string& what) {
    EXPECT_LT(glm::length(got - want), tolerance) << what << ": got (" << got.x << ", " << got.y << ", " << got.z
                                                  << "), want (" << want.x << ", " << want.y << ", " << want.z << ")";
}

// The same turn, whichever sign the quaternion carries.
inline bool SameTurn(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 0.9999f; }

// A current level with a camera that can shake, a player rig, an audio manager whose clips can be asked
// whether they were played, and recorded haptics: what vehicles, doors and props reach out to.
class LivingLevelFixture : public TriggerFixture {
protected:
    void SetUp() override {
        // The base goes first because it makes the `game` and `level` objects that the wiring
        // below writes to.
        TriggerFixture::SetUp();
        RegisterPhysicsTypes();
        RegisterCharacterTypes();
        RegisterRenderTypes();
        haptics = &Services::Install<HeadlessHapticsService>();
        haptics->SetEnabled(true);
        audio = Make("Audio Manager")->AddComponent<AudioManager>();
        for (AudioClipInfo* clip : {&audio->doorOpenSFX, &audio->alienDoorOpenSFX, &audio->carCrashSFX,
                                    &audio->waterImpactSFX, &audio->teleportSFX})
            *clip = AudioClipInfo(AssetRef<AudioClip>(ClipSynth::Make(ClipSynth::Description{}, "clip")));
        SceneObject* rigObject = Make("Rig");
        player = rigObject->AddComponent<PlayerCharacter>();
        camera = Make("Camera", rigObject)->AddComponent<Camera>();
        camControl = rigObject->AddComponent<CameraControl>();
        camControl->cam = camera;
        level->levelPlayer = player;
        level->levelCamera = camControl;
        game->savedActiveCamera = camControl;
        MakeLevelCurrent();
        Step();
        // The frame just stepped ran the start-up of the new objects; taps it may have sent must
        // not count for the test.
        ForgetHaptics();
        log.Clear();
    }

    void TearDown() override {
        // The base is torn down while the services are still installed; resetting them comes last.
        TriggerFixture::TearDown();
        Services::Reset();
    }

    // Taps sent since the last ForgetHaptics.
    int Haptics(HapticsService::Effect effect) const {
        // Counting starts at the remembered index: with 3 taps before ForgetHaptics and 2 after
        // it, only the last 2 are looked at.
        return static_cast<int>(std::count(haptics->Sent().begin() + hapticsSeen, haptics->Sent().end(), effect));
    }
    void ForgetHaptics() { hapticsSeen = static_cast<long>(haptics->Sent().size()); }
    static bool Played(const AudioClipInfo& clip) { return std::isfinite(clip.lastPlayedTime); }
    // Forgets every play so far.
    void ForgetSounds() {
        // Minus infinity is not finite, which is what Played tests for. Only the clips listed
        // here, the same ones SetUp fills, are cleared.
        for (AudioClipInfo* clip : {&audio->doorOpenSFX, &audio->alienDoorOpenSFX, &audio->carCrashSFX,
                                    &audio->waterImpactSFX, &audio->teleportSFX})
            clip->lastPlayedTime = -std::numeric_limits<float>::infinity();
    }
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

    // Declared before audioSystem, which takes its address: members are built in this order and
    // destroyed in reverse.
    NullMixer mixer;
    AudioSystem audioSystem{engine, &mixer};
    HeadlessHapticsService* haptics = nullptr;
    long hapticsSeen = 0;
    AudioManager* audio = nullptr;
    PlayerCharacter* player = nullptr;
    Camera* camera = nullptr;
    CameraControl* camControl = nullptr;
};

}  // namespace zv::test
