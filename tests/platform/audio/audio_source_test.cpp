/*
 * Plays clips through AudioSource components, advances the engine frame by frame and checks two
 * views of the result. One view is what the source itself reports, such as IsPlaying and Time. The
 * other is what the AudioSystem passed on to the NullMixer, which keeps a record of voices and
 * events instead of making sound. Calls on a source change its own state at once, while the mixer
 * catches up on a later Step, so the tests step before they look at voices.
 */
#include "AudioTestClips.h"
#include "support/EngineFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"

#include <gmock/gmock.h>

namespace zv {
namespace {

using Kind = NullMixer::Event::Kind;
// Length of one frame in seconds. The expected positions below are counted in these frames.
constexpr float kDt = 1.0f / 60.0f;

class AudioSources : public test::EngineFixture {
protected:
    void TearDown() override {
        // The base teardown goes first, so that any stop it causes has reached the mixer before
        // the count below is read.
        EngineFixture::TearDown();
        // Whatever the scene's teardown left, the mixer must never hear about voices it does not have.
        EXPECT_EQ(mixer.UnknownVoiceCalls(), 0);
        // The database is one instance for the whole process, so a clip added by one test would
        // still be there for the next.
        AssetDatabase::Instance().Clear();
    }

    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = Make(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // The one live voice, or a failure.
    const AudioMixer::Voice& OnlyVoice() {
        // Static because the function returns a reference. With no voice to return, the test gets
        // this empty one and carries on to report its failures instead of reading past the end of
        // the container.
        static const AudioMixer::Voice none;
        EXPECT_EQ(mixer.Voices().size(), 1u);
        return mixer.Voices().empty() ? none : mixer.Voices().begin()->second;
    }

    std::shared_ptr<AudioClip> second = test::SineClip("second", 440, 1.0f);
    std::shared_ptr<AudioClip> blip = test::SineClip("blip", 880, 0.1f);
    NullMixer mixer;
    // Declared after the mixer because it takes the mixer's address. Members are destroyed in
    // reverse order, so the system is gone before the mixer it points to.
    AudioSystem audio{engine, &mixer};
};

TEST_F(AudioSources, PlayRunsTheClipToItsEndThenStopsTheVoice) {
    AudioSource* s = MakeSource("Speaker", second);
    s->volume = 0.7f;
    s->pitch = 1.5f;
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Step();
    const auto& v = OnlyVoice();
    EXPECT_EQ(v.clip, second);
    EXPECT_FLOAT_EQ(v.volume, 0.7f);
    EXPECT_FLOAT_EQ(v.pitch, 1.5f);
    EXPECT_FALSE(v.loop);
    EXPECT_EQ(v.startTime, 0.0);
    // One frame at pitch 1.5 moves the position by 1.5 / 60 = 0.025 s, while the voice's startTime
    // stays at the point where it began.
    EXPECT_NEAR(s->Time(), 1.5f * kDt, 1e-5f);

    // At pitch 1.5 a one-second clip lasts 40 frames.
    Step(38);
    // 39 frames have run: 39 * 0.025 = 0.975 s, just short of the end. The next frame reaches 1.0
    // s.
    EXPECT_TRUE(s->IsPlaying());
    Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    // The source reports its end first. The voice has to be gone one frame later.
    Step();
    EXPECT_TRUE(mixer.Voices().empty());
    EXPECT_EQ(mixer.CreatedCount(), 1);
}

TEST_F(AudioSources, LoopWrapsAndClearingLoopLetsItRunOut) {
    AudioSource* s = MakeSource("Loop", blip);
    s->loop = true;
    s->Play();
    Step(15);  // 0.25 s of a 0.1 s clip
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(OnlyVoice().loop);
    // Two whole passes take 0.2 s, which leaves 0.05 s of the third.
    EXPECT_NEAR(s->Time(), 0.05f, 1e-4f);
    s->loop = false;
    // Three more frames add the missing 0.05 s and bring the position to the clip's end, where it
    // no longer wraps.
    Step(3);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer.CreatedCount(), 1) << "one voice for the whole loop";
}

TEST_F(AudioSources, StopPauseAndRestart) {
    AudioSource* s = MakeSource("Speaker", second);
    s->Play();
    Step(6);
    const float at = s->Time();

    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Step(10);
    // Pausing keeps the voice alive in the mixer, so resuming needs no new one.
    EXPECT_TRUE(OnlyVoice().paused);
    EXPECT_FLOAT_EQ(s->Time(), at);

    s->UnPause();
    Step();
    EXPECT_FALSE(OnlyVoice().paused);
    EXPECT_NEAR(s->Time(), at + kDt, 1e-5f);

    // Play on a playing source starts over in a fresh voice; the old one is stopped the same frame.
    s->Play();
    Step();
    // The first voice lasted through pause and resume, so the restart accounts for the second.
    // OnlyVoice below would fail if the old voice were still alive.
    EXPECT_EQ(mixer.CreatedCount(), 2);
    EXPECT_EQ(OnlyVoice().startTime, 0.0);

    s->Stop();
    // Stop takes effect on the source at once, before any Step. The mixer is checked after the
    // next frame.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    Step();
    EXPECT_TRUE(mixer.Voices().empty());
    // Pause with nothing playing is nothing to resume later.
    s->Pause();
    EXPECT_FALSE(s->IsPaused());
}

TEST_F(AudioSources, SeekingStartsANewVoiceAtThePosition) {
    AudioSource* s = MakeSource("Speaker", second);
    s->Play();
    Step();
    s->SetTime(0.5f);
    Step();
    // A seek does not move the running voice. It is replaced by one whose startTime is the new
    // position.
    EXPECT_EQ(mixer.CreatedCount(), 2);
    EXPECT_DOUBLE_EQ(OnlyVoice().startTime, 0.5);
    EXPECT_NEAR(s->Time(), 0.5f + kDt, 1e-5f);
}

TEST_F(AudioSources, OneShotsOverlapFollowTheSourceAndStopWithIt) {
    AudioSource* s = MakeSource("Gun", second);
    s->volume = 0.5f;
    s->Play();
    s->PlayOneShot(blip, 0.5f);
    Step(2);
    s->PlayOneShot(blip, 2.0f);
    Step();
    ASSERT_EQ(mixer.VoicesOf("blip").size(), 2u);
    // A one-shot's volume is the source's volume times its own scale: 0.5 * 0.5 = 0.25, and 0.5 *
    // 2 = 1 for the second. A scale above 1 is accepted.
    EXPECT_FLOAT_EQ(mixer.Find(mixer.VoicesOf("blip")[0])->volume, 0.25f);
    EXPECT_FLOAT_EQ(mixer.Find(mixer.VoicesOf("blip")[1])->volume, 1.0f);
    EXPECT_NEAR(s->Time(), 3 * kDt, 1e-5f) << "one-shots are not the source's clip";

    s->pitch = 2;
    Step();
    // The new pitch reaches one-shots that are already sounding, not just the source's clip.
    for (const auto& [id, v] : mixer.Voices()) EXPECT_FLOAT_EQ(v.pitch, 2.0f);

    // The first one-shot (0.1 s at pitch 1 then 2) ends on its own while the clip plays on.
    Step(2);
    // Counted in sixtieths of a second, blip is 6 long. The first one-shot has gone 3 + 2 = 5,
    // passes its end in the first of these two frames and loses its voice in the second. The later
    // one has gone 1 + 2 = 3, then 5, then 7, so it ends in the last frame and its voice is still
    // there.
    EXPECT_EQ(mixer.VoicesOf("blip").size(), 1u);
    s->Stop();
    Step();
    EXPECT_TRUE(mixer.Voices().empty());

    // A one-shot alone keeps the source playing until it is over.
    s->PlayOneShot(blip);
    EXPECT_TRUE(s->IsPlaying());
    // Pitch is still 2, so blip needs three frames. Seven leave room to spare.
    Step(7);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSources, GameTimeSourcesPauseWithTheGame) {
    AudioSource* game = MakeSource("Game", second);
    AudioSource* menu = MakeSource("Menu", second);
    menu->ignoreTimeScale = true;
    game->Play();
    menu->Play();
    Step();
    engine.SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(game->Time(), kDt, 1e-5f);
    // One frame before the freeze and 30 during it, as this source ignores the time scale.
    EXPECT_NEAR(menu->Time(), 31 * kDt, 1e-4f);
    EXPECT_TRUE(game->IsPlaying()) << "frozen, not stopped";
    // Voices are created in the order the sources were enabled.
    ASSERT_EQ(mixer.Events().size(), 2u);
    // Both voices play the same clip, so the clip cannot tell them apart. The order of the two
    // creation events does.
    const auto gameVoice = mixer.Events()[0].id, menuVoice = mixer.Events()[1].id;
    auto voiceOf = [&](AudioSource* s) { return mixer.Find(s == game ? gameVoice : menuVoice); };
    // Find gives a pointer, so both are checked before they are dereferenced below.
    ASSERT_TRUE(voiceOf(game) && voiceOf(menu));
    EXPECT_TRUE(voiceOf(game)->paused);
    EXPECT_FALSE(voiceOf(menu)->paused);

    // Slow motion slows game-time sounds down, so the mixer and the source agree on the position.
    engine.SetTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(voiceOf(game)->pitch, 0.5f);
    EXPECT_FLOAT_EQ(voiceOf(menu)->pitch, 1.0f);
    // One frame at full speed plus one at half speed makes 1.5 frames.
    EXPECT_NEAR(game->Time(), 1.5f * kDt, 1e-5f);
}

TEST_F(AudioSources, SendsWorldPositionMuteAndListenerPose) {
    SceneObject* cart = Make("Cart");
    cart->SetPosition({10, 0, 0});
    SceneObject* horn = Make("Horn", cart);
    horn->SetLocalPosition({0, 2, 0});
    auto* s = horn->AddComponent<AudioSource>();
    s->clip = second;
    s->spatialBlend = 1;
    s->minDistance = 2;
    s->maxDistance = 20;
    s->mute = true;
    SceneObject* camera = Make("Camera");
    camera->SetPosition({0, 1.8f, -5});
    camera->SetEulerAngles({0, 90, 0});
    camera->AddComponent<AudioListener>();

    s->Play();
    Step();
    const auto& v = OnlyVoice();
    // The horn's local offset is added to its parent's position: (10, 0, 0) + (0, 2, 0).
    EXPECT_EQ(v.position, Vec3(10, 2, 0));
    EXPECT_EQ(v.volume, 0.0f);
    EXPECT_EQ(v.spatialBlend, 1.0f);
    EXPECT_EQ(v.minDistance, 2.0f);
    EXPECT_EQ(v.maxDistance, 20.0f);
    EXPECT_EQ(mixer.GetListener().position, Vec3(0, 1.8f, -5));
    EXPECT_TRUE(math::SameRotation(mixer.GetListener().rotation, camera->Rotation()));
    EXPECT_NEAR(s->Time(), kDt, 1e-5f) << "muted sources keep time";

    // Only the parent moves here, so the voice must follow the world position while it plays.
    cart->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(OnlyVoice().position, Vec3(0, 2, 0));
}

TEST_F(AudioSources, DisablingOrDestroyingSilencesAndDisabledSourcesRefuseToPlay) {
    AudioSource* a = MakeSource("A", second);
    AudioSource* b = MakeSource("B", second);
    a->Play();
    b->Play();
    Step();
    ASSERT_EQ(mixer.Voices().size(), 2u);
    a->Owner()->SetActive(false);
    Component::Destroy(b->Owner());
    Step(2);
    EXPECT_TRUE(mixer.Voices().empty());
    // Only a is asked, because b went away with its owner.
    EXPECT_FALSE(a->IsPlaying());

    a->Play();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "AudioSource on 'A' cannot play while it is disabled"));
    a->Owner()->SetActive(true);
    EXPECT_TRUE(a->IsPlaying()) << "playOnAwake plays on every enable";
    // Stopped first, so that the last check proves neither of the two refused calls started
    // anything.
    a->Stop();
    a->clip = {};
    a->Play();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "AudioSource on 'A' has no clip to play"));
    a->PlayOneShot({});
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "AudioSource on 'A' was asked to play a one-shot with no clip"));
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioSources, SceneDataPlaysOnAwakeAndWithoutAMixerTimeStillRuns) {
    RegisterAudioTypes();
    // The scene text below names its clip by string, so the clip has to be in the database before
    // the scene is built.
    AssetDatabase::Instance().Add(AudioClip::kAssetKind, blip);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*scene, R"({"name": "Level", "objects": [
        {"name": "Camera", "components": [{"type": "AudioListener"}]},
        {"name": "Fire", "position": [3, 0, 0], "components": [{"type": "AudioSource", "clip": "blip", "loop": true,
            "volume": 0.3, "spatialBlend": 1, "maxDistance": 40}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "blip", "playOnAwake": false}]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    // Waking runs component code, so the loop goes over a copy of the roots and stays valid if the
    // scene's own list changes.
    std::vector<SceneObject*> roots;
    for (const auto& r : scene->Roots()) roots.push_back(r.get());
    for (SceneObject* r : roots) engine.Wake(r);
    Step();
    // A single voice also shows that Quiet, with playOnAwake off, stayed silent.
    const auto& v = OnlyVoice();
    EXPECT_EQ(v.clip, blip);
    EXPECT_TRUE(v.loop);
    EXPECT_FLOAT_EQ(v.volume, 0.3f);
    EXPECT_EQ(v.position, Vec3(3, 0, 0));
    EXPECT_EQ(v.maxDistance, 40.0f);

    errors.clear();
    // A scene of its own keeps the failed build out of the running one.
    Scene staging("bad", -1);
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(staging, R"({"name": "Bad", "objects": [
        {"name": "Fire", "components": [{"type": "AudioSource", "clip": "nope"}]}]})",
                                                 "bad.json", errors));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("unknown clip asset 'nope'")));

    // The mixer goes; the sources keep their positions, and the next mixer picks up where they are.
    audio.SetMixer(nullptr);
    EXPECT_TRUE(mixer.Voices().empty());
    auto* fire = scene->Find("Fire")->GetComponent<AudioSource>();
    const float before = fire->Time();
    Step(3);
    // The clip loops after 0.1 s, but four frames in all are only about 0.067 s, so no wrap
    // disturbs the sum.
    EXPECT_NEAR(fire->Time(), before + 3 * kDt, 1e-5f);
    NullMixer next;
    audio.SetMixer(&next);
    Step();
    ASSERT_EQ(next.Voices().size(), 1u);
    // The new voice starts where the source stood before this frame, so the frame just stepped is
    // not included.
    EXPECT_NEAR(next.Voices().begin()->second.startTime, before + 3 * kDt, 1e-5f);
    // The local mixer dies at the end of this test, before the fixture's system does, so the
    // system must let go of it here.
    audio.SetMixer(&mixer);
    EXPECT_EQ(next.UnknownVoiceCalls(), 0);
    EXPECT_TRUE(next.Voices().empty());
}

TEST_F(AudioSources, SecondListenerIsWarnedAbout) {
    Make("Camera")->AddComponent<AudioListener>();
    Make("Overlay")->AddComponent<AudioListener>();
    Step(3);
    // Three frames but one warning: it is not repeated each frame.
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "2 audio listeners are enabled; only the one on 'Camera' hears"));
}

}  // namespace
}  // namespace zv
