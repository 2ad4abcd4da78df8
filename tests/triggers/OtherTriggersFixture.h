/*
 * Surrounds the trigger fixture with the audio, haptics, physics, camera and interface objects
 * that level triggers act on, then makes the level current. Tests load a small scene, fire its
 * triggers and read the outcome back through In, Played and Sent. Played remembers the last time
 * stamp it saw for a clip, so asking uses up the answer, while Sent counts since the haptics
 * service was installed. The base SetUp has to run first, and `ui` has to exist before Element is
 * called.
 */
#pragma once

#include "TriggerFixture.h"

#include "audio/AudioManager.h"
#include "core/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/HeadlessHapticsService.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "ui/UIControl.h"

#include <cmath>
#include <map>
#include <string>

namespace zv::test {

// The trigger fixture with what the level triggers reach: an audio manager whose sounds each have a clip,
// haptics that record what was sent, a physics world, the level's camera and an interface with its panels
// and destination banner. The level is current.
class OtherTriggersFixture : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        RegisterGameTypes();
        haptics = &Services::Install<HeadlessHapticsService>();
        haptics->SetEnabled(true);

        audio = Make("Audio Manager")->AddComponent<AudioManager>();
        // Each sound gets a clip of its own, named clip1, clip2 and so on from the running
        // counter.
        for (AudioClipInfo* clip : {&audio->portalSFX, &audio->explosionSFX, &audio->shipCrashSFX, &audio->choirSFX,
                                    &audio->heavyPunchSFX, &audio->waterImpactSFX, &audio->pistolShotSFX,
                                    &audio->carCrashSFX, &audio->boopSFX, &audio->doorbellSFX, &audio->shutterSFX}) {
            ClipSynth::Description d;
            d.duration = 0.1f;
            *clip = AudioClipInfo(AssetRef<AudioClip>(ClipSynth::Make(d, "clip" + std::to_string(++clips))));
            // Tests play the same sound again within a few frames, so no cooldown may hold the
            // second play back.
            clip->clipCooldown = 0;
        }

        SceneObject* rig = Make("Camera");
        rig->AddComponent<Camera>();
        camera = rig->AddComponent<CameraControl>();
        camera->cam = rig->GetComponent<Camera>();
        level->levelCamera = camera;
        game->defaultCamera = camera;

        SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        ui = canvas->AddComponent<UIControl>();
        // Element parents its object to the owner of `ui`, so this can only run once `ui` is
        // assigned.
        ui->foregroundPanel = Element("Foreground");
        ui->foreGroundImage = ui->foregroundPanel->Owner()->AddComponent<Image>();
        ui->backgroundPanel = Element("Background");
        ui->backGroundImage = ui->backgroundPanel->Owner()->AddComponent<Image>();
        ui->destinationUI = Element("Destination");
        SceneObject* talk = Make("Destination Text", ui->destinationUI->Owner());
        talk->AddComponent<RectTransform>();
        auto* talkText = talk->AddComponent<UITalkText>();
        talkText->talkText = talk->AddComponent<Text>();
        ui->destinationTalkText = talkText;
        MakeLevelCurrent();
        log.Clear();
    }
    void TearDown() override {
        TriggerFixture::TearDown();
        // The database is a single shared instance, and a template added by one test would
        // otherwise still be there for the next.
        AssetDatabase::Instance().Clear();
        Services::Reset();
    }

    // Makes a panel under the canvas that starts hidden. Its transition of 0.1 seconds is 6 frames
    // at 60 a second, short enough to finish in the 20 frames the panel cases step.
    UITransition* Element(const std::string& name) {
        SceneObject* o = Make(name, ui->Owner());
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* e = o->AddComponent<UITransition>();
        e->transitionTime = 0.1f;
        return e;
    }

    // Whether the sound was played since the last call for it.
    bool Played(AudioClipInfo& clip) {
        // A play at time 1.0 gives true, the next call gives false, and a play at 1.5 gives true
        // again. Two plays at the same game time look like one, so step a frame between them.
        auto seen = lastSeen.find(&clip);
        const bool played =
            std::isfinite(clip.lastPlayedTime) && (seen == lastSeen.end() || clip.lastPlayedTime != seen->second);
        lastSeen[&clip] = clip.lastPlayedTime;
        return played;
    }
    int Sent(HapticsService::Effect effect) const {
        int n = 0;
        for (HapticsService::Effect e : haptics->Sent()) n += e == effect ? 1 : 0;
        return n;
    }
    // Null means either that the path has no object or that the object has no such component. A
    // scene must have been loaded first.
    template <typename T>
    T* In(const std::string& path) {
        SceneObject* o = loaded->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Rounds up and adds one spare frame so that a wait of that length is over: 0.25 seconds is 15
    // frames and gives 16.
    static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)) + 1; }

    NullMixer mixer;
    AudioSystem audioSystem{engine, &mixer};
    PhysicsWorld physics{engine};
    HeadlessHapticsService* haptics = nullptr;
    AudioManager* audio = nullptr;
    CameraControl* camera = nullptr;
    UIControl* ui = nullptr;
    std::map<const AudioClipInfo*, float> lastSeen;
    int clips = 0;
};

}  // namespace zv::test
