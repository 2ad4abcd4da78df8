/*
 * Plays short sine tones through a mixer that renders into memory and judges the samples by
 * number. A test builds a clip with Sine, hands it to CreateVoice inside a Voice, pulls
 * interleaved stereo floats with Render, and lets Listen reduce them to levels and a crossing
 * count. Cases within a test share one mixer, so each stops its voice before the next starts; a
 * voice left playing would add to the next measurement. The last test needs no mixer and reads the
 * log instead.
 */
#include "platform/audio/AudioClip.h"
#include "platform/desktop/OpenAlMixer.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Sine(float seconds, float hz = 440, int channels = 1) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> s(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i) * channels + c] =
                0.5f * std::sin(2 * math::kPi * hz * static_cast<float>(i) / kRate);
    return AudioClip::FromSamples("sine", kRate, channels, std::move(s));
}

struct Heard {
    double left = 0, right = 0;
    int crossings = 0;  // upward zero crossings of the left channel
};

// Levels are root mean squares over the frames from fromFrame on. That index counts frames, not
// floats, and must lie below the frame count, because the mean divides by the difference.
Heard Listen(const std::vector<float>& mix, size_t fromFrame = 0) {
    Heard h;
    const size_t frames = mix.size() / 2;
    for (size_t i = fromFrame; i < frames; ++i) {
        h.left += mix[2 * i] * mix[2 * i];
        h.right += mix[2 * i + 1] * mix[2 * i + 1];
        // One upward crossing is one period. The first frame is left out because it has no
        // predecessor in the window, and i - 1 would wrap at zero.
        if (i > fromFrame && mix[2 * (i - 1)] < 0 && mix[2 * i] >= 0) ++h.crossings;
    }
    const double n = static_cast<double>(frames - fromFrame);
    h.left = std::sqrt(h.left / n);
    h.right = std::sqrt(h.right / n);
    return h;
}

class OpenAlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, so the tests use mixer without a null
        // check.
        mixer = OpenAlMixer::OpenLoopback(kRate);
        if (!mixer) GTEST_SKIP() << "this OpenAL library cannot mix into memory (no ALC_SOFT_loopback)";
    }
    std::unique_ptr<OpenAlMixer> mixer;
};

// A quarter second of a 440 Hz tone through the real mixer, one parameter changed per case.
TEST_F(OpenAlMixerTest, VoicesAreMixedWithTheirParameters) {
    struct Case {
        const char* name;
        float volume, pitch;
        int crossingsNear;
        double levelNear;
    };
    // The RMS of a sine is its peak over the square root of two, here about 0.354. The crossings
    // follow from 440 Hz * 0.25 s = 110, doubled by a pitch of 2.
    const double full = 0.5 / std::sqrt(2.0);
    const Case cases[] = {
        {"as is", 1, 1, 110, full},
        {"half volume", 0.5f, 1, 110, full / 2},
        {"an octave up", 1, 2, 220, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer::Voice v;
        v.clip = Sine(1);
        v.volume = c.volume;
        v.pitch = c.pitch;
        auto id = mixer->CreateVoice(v);
        Heard h = Listen(mixer->Render(kRate / 4));
        mixer->StopVoice(id);
        EXPECT_NEAR(h.crossings, c.crossingsNear, 3);
        // Unplaced mono plays equally on both sides, at some pan-law share of the level.
        EXPECT_NEAR(h.left, h.right, 1e-3);
        EXPECT_GT(h.left, c.levelNear * 0.5);
        EXPECT_LT(h.left, c.levelNear * 1.05);
    }
    // The bounds above overlap: half volume may reach 0.186 while full volume may start at 0.177.
    // Dividing one measured level by another cancels the pan law and pins the ratio itself.
    AudioMixer::Voice v;
    v.clip = Sine(1);
    auto a = mixer->CreateVoice(v);
    const double loud = Listen(mixer->Render(kRate / 8)).left;
    mixer->StopVoice(a);
    v.volume = 0.5f;
    auto b = mixer->CreateVoice(v);
    EXPECT_NEAR(Listen(mixer->Render(kRate / 8)).left / loud, 0.5, 0.02);
    mixer->StopVoice(b);
}

TEST_F(OpenAlMixerTest, LoopingVoicesCarryOnAndOthersEnd) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        AudioMixer::Voice v;
        v.clip = Sine(0.1f);
        v.loop = loop;
        auto id = mixer->CreateVoice(v);
        std::vector<float> mix = mixer->Render(kRate / 2);
        // The clip ends at 0.1 s and the tail starts at 0.25 s, so sound there can only come from
        // looping.
        const double tail = Listen(mix, kRate / 4).left;
        if (loop)
            EXPECT_GT(tail, 0.1);
        else
            EXPECT_LT(tail, 1e-4);
        EXPECT_EQ(mixer->IsStopped(id), !loop);
        mixer->StopVoice(id);
    }
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

// The world is left-handed and OpenAL right-handed: a sound to the right must come from the right.
TEST_F(OpenAlMixerTest, PlacedVoicesPanAndFallOff) {
    struct Case {
        const char* name;
        Vec3 position;
        Quat listener;
        bool rightLouder;
    };
    const Case cases[] = {
        {"right of the listener", {3, 0, 0}, Quat(1, 0, 0, 0), true},
        {"left of the listener", {-3, 0, 0}, Quat(1, 0, 0, 0), false},
        {"behind a listener turned round", {3, 0, 0}, math::Euler(0, 180, 0), false},
        {"ahead, listener turned right", {0, 0, 3}, math::Euler(0, -90, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixer->SetListener({{0, 0, 0}, c.listener});
        AudioMixer::Voice v;
        v.clip = Sine(1, 440, 2);  // stereo clips are folded to mono to be placed
        v.spatialBlend = 1;
        v.position = c.position;
        auto id = mixer->CreateVoice(v);
        Heard h = Listen(mixer->Render(kRate / 8));
        mixer->StopVoice(id);
        // Both directions are checked, so a balanced mix fails in every case, whichever side is
        // expected.
        EXPECT_EQ(h.right > h.left * 1.5, c.rightLouder) << h.left << " " << h.right;
        EXPECT_EQ(h.left > h.right * 1.5, !c.rightLouder) << h.left << " " << h.right;
    }
    // The last case leaves the listener turned with the left channel the quieter one, and level()
    // reads only that channel.
    mixer->SetListener({});
    auto level = [&](float distance) {
        AudioMixer::Voice v;
        v.clip = Sine(1);
        v.spatialBlend = 1;
        v.minDistance = 2;
        v.position = {0, 0, distance};
        auto id = mixer->CreateVoice(v);
        double l = Listen(mixer->Render(kRate / 8)).left;
        mixer->StopVoice(id);
        return l;
    };
    // With minDistance 2, distances 1 and 2 both play at full level, while 8 gives 2 / 8 = 0.25.
    EXPECT_NEAR(level(1) / level(2), 1.0, 0.02) << "full volume up to minDistance";
    EXPECT_NEAR(level(8) / level(2), 0.25, 0.02) << "then minDistance / distance";
}

TEST_F(OpenAlMixerTest, PausedVoicesAreSilentUntilResumed) {
    AudioMixer::Voice v;
    v.clip = Sine(1);
    v.paused = true;
    auto id = mixer->CreateVoice(v);
    EXPECT_LT(Listen(mixer->Render(kRate / 10)).left, 1e-5);
    v.paused = false;
    mixer->UpdateVoice(id, v);
    EXPECT_GT(Listen(mixer->Render(kRate / 10)).left, 0.1);
    mixer->StopVoice(id);
    mixer->UpdateVoice(id, v);  // a stopped voice is ignored
    EXPECT_EQ(mixer->BufferCount(), 1) << "the clip's buffer is kept for the next voice";
}

TEST(OpenAlDeviceTest, AMissingDeviceGivesOneWarning) {
    LogCapture log;
    EXPECT_EQ(OpenAlMixer::OpenDevice("no such audio device"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "silent"));
}

}  // namespace
}  // namespace zv
