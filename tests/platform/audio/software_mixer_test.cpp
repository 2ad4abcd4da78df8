#include "AudioTestClips.h"
#include "support/EngineFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Peak;
using test::Rms;
using test::ZeroCrossings;

constexpr int kRate = 48000;
constexpr size_t kFrame = 800;  // stereo frames mixed per 1/60 s game frame

// Listens to what the game plays: the system drives a capturing software mixer frame by frame.
class Mixing : public test::EngineFixture {
protected:
    Mixing() { mixer.SetCapture(true); }

    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = Make("Speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    const std::vector<float>& Out() const { return mixer.Captured(); }
    // Sample index of the left channel at the start of game frame n (counted from 0 in this test).
    static size_t At(size_t frame) { return frame * kFrame * 2; }
    float LeftRms(size_t fromFrame, size_t toFrame) const { return Rms(Out(), At(fromFrame), At(toFrame), 2); }

    std::shared_ptr<AudioClip> tone = test::SineClip("tone", 600, 2.0f, kRate, 0.5f);
    SoftwareMixer mixer{kRate};
    AudioSystem audio{engine, &mixer};
};

TEST_F(Mixing, SilentUntilPlayedThenTheClipSoundsFromThatFrame) {
    AudioSource* s = Source(tone);
    Step(5);
    ASSERT_EQ(Out().size(), At(5));
    EXPECT_EQ(Peak(Out(), 0, Out().size()), 0.0f);
    s->Play();
    Step(5);
    ASSERT_EQ(Out().size(), At(10));
    EXPECT_EQ(Peak(Out(), 0, At(5)), 0.0f);
    // A 0.5 sine has an RMS of 0.354; 2D sources reach both ears unchanged.
    EXPECT_NEAR(LeftRms(5, 10), 0.354f, 0.005f);
    EXPECT_NEAR(Rms(Out(), At(5) + 1, At(10), 2), 0.354f, 0.005f);
    // The first sample of the sound is the clip's first sample: it starts exactly at the frame.
    EXPECT_EQ(Out()[At(5)], 0.0f);
    EXPECT_GT(std::fabs(Out()[At(5) + 2]), 0.01f);
}

TEST_F(Mixing, PitchTwoDoublesTheZeroCrossingsAndVolumeScalesAmplitude) {
    AudioSource* s = Source(tone);
    s->Play();
    Step(30);
    const int base = ZeroCrossings(Out(), 0, At(30), 2);
    const float baseRms = LeftRms(0, 30);
    EXPECT_NEAR(base, 2 * 600 / 2, 2);  // 600 Hz for half a second

    mixer.ClearCaptured();
    s->pitch = 2;
    s->volume = 0.25f;
    Step(30);
    EXPECT_NEAR(ZeroCrossings(Out(), 0, At(30), 2), 2 * base, 3);
    EXPECT_NEAR(LeftRms(0, 30), 0.25f * baseRms, 0.002f);
}

TEST_F(Mixing, LoopKeepsSoundingAndAOneOffEnds) {
    auto shortTone = test::SineClip("short", 600, 0.1f, kRate, 0.5f);
    AudioSource* looped = Source(shortTone);
    looped->loop = true;
    looped->Play();
    Step(30);
    EXPECT_NEAR(LeftRms(24, 30), 0.354f, 0.01f);

    looped->Stop();
    mixer.ClearCaptured();
    AudioSource* once = Source(shortTone);
    once->Play();
    Step(30);
    // 0.1 s is six frames; the rest of the half second is silent.
    EXPECT_GT(LeftRms(0, 6), 0.3f);
    EXPECT_EQ(Peak(Out(), At(7), At(30)), 0.0f);

    // A click shorter than a frame ends within its first frame and is still heard whole.
    mixer.ClearCaptured();
    once->clip = test::SineClip("click", 1000, 0.005f, kRate, 0.5f);
    once->Play();
    Step(2);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_NEAR(Rms(Out(), 0, 240 * 2, 2), 0.354f, 0.01f);
}

TEST_F(Mixing, StoppedAndPausedVoicesAreSilent) {
    AudioSource* s = Source(tone);
    s->Play();
    Step(3);
    s->Pause();
    Step(3);
    s->UnPause();
    Step(3);
    s->Stop();
    Step(3);
    EXPECT_GT(LeftRms(0, 3), 0.3f);
    EXPECT_EQ(Peak(Out(), At(3), At(6)), 0.0f);
    EXPECT_GT(LeftRms(6, 9), 0.3f);
    EXPECT_EQ(Peak(Out(), At(9), At(12)), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    // Paused with the game: nothing while the time scale is 0, and it resumes where it was.
    mixer.ClearCaptured();
    s->Play();
    Step(2);
    engine.SetTimeScale(0);
    Step(2);
    engine.SetTimeScale(1);
    Step(2);
    EXPECT_EQ(Peak(Out(), At(2), At(4)), 0.0f);
    // The waveform carries on from the sample it stopped at.
    EXPECT_NEAR(Out()[At(4)], tone->At(static_cast<int>(2 * kFrame), 0), 1e-4f);
}

TEST_F(Mixing, ThreeDVoicesFallOffWithDistanceAndPanToTheirSide) {
    SceneObject* ears = Make("Camera");
    ears->AddComponent<AudioListener>();
    // Turned to look along +x: its right is -z.
    ears->SetEulerAngles({0, 90, 0});
    struct Case {
        const char* what;
        Vec3 position;
        float left, right;  // gains on a 2D level of 1
    };
    const Case cases[] = {
        {"ahead, near", {1, 0, 0}, 1, 1},
        {"ahead, four times min distance", {8, 0, 0}, 0.25f, 0.25f},
        {"beyond max distance", {100, 0, 0}, 0.1f, 0.1f},
        {"right", {0, 0, -2}, 0, 1},
        {"left", {0, 0, 2}, 1, 0},
    };
    AudioSource* s = Source(tone);
    s->spatialBlend = 1;
    s->minDistance = 2;
    s->maxDistance = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s->Owner()->SetPosition(c.position);
        mixer.ClearCaptured();
        s->Play();
        Step(6);
        EXPECT_NEAR(Rms(Out(), 0, Out().size(), 2), 0.354f * c.left, 0.005f);
        EXPECT_NEAR(Rms(Out(), 1, Out().size(), 2), 0.354f * c.right, 0.005f);
    }
    // Half 3D: half the flat level plus half the placed one.
    s->spatialBlend = 0.5f;
    s->Owner()->SetPosition({0, 0, -2});
    mixer.ClearCaptured();
    s->Play();
    Step(6);
    EXPECT_NEAR(Rms(Out(), 0, Out().size(), 2), 0.354f * 0.5f, 0.005f);
    EXPECT_NEAR(Rms(Out(), 1, Out().size(), 2), 0.354f, 0.005f);
}

TEST(SoftwareMixerPull, MixesStereoClipsAndOverlappingVoices) {
    // A device callback pulls the mix directly, without the frame loop.
    SoftwareMixer mixer(8000);
    EXPECT_EQ(Peak(mixer.Mix(64), 0, 128), 0.0f);
    auto stereo = AudioClip::FromSamples("st", 8000, 2, {0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f});
    AudioMixer::Voice v;
    v.clip = stereo;
    const auto a = mixer.CreateVoice(v);
    v.volume = 0.5f;
    v.startTime = 2.0 / 8000;  // two frames in
    mixer.CreateVoice(v);
    auto out = mixer.Mix(5);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], -0.375f);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.5f) << "the second voice has run out";
    EXPECT_FLOAT_EQ(out[2 * 4 + 1], 0.0f);
    mixer.StopVoice(a);
    EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST(SoftwareMixerPull, HalfPitchInterpolatesAndALoopBlendsIntoItsStart) {
    SoftwareMixer mixer(8000);
    AudioMixer::Voice v;
    v.clip = AudioClip::FromSamples("ramp", 8000, 1, {0.0f, 0.4f, 0.8f});
    v.pitch = 0.5f;
    v.loop = true;
    mixer.CreateVoice(v);
    const auto out = mixer.Mix(8);
    const float left[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f, 0.0f, 0.2f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(out[2 * i], left[i], 1e-6f) << "frame " << i;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
}

}  // namespace
}  // namespace zv
