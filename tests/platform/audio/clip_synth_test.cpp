/*
 * Renders short sounds from descriptions and measures the samples instead of comparing them with
 * stored audio. Peaks show the envelope and the volume, zero crossings show the frequency, and RMS
 * shows the loudness of noise. The last test goes through the JSON text form and checks that bad
 * input gives no clip and an error naming both the file and the problem.
 */
#include "AudioTestClips.h"

#include "platform/audio/ClipSynth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Peak;
using test::ZeroCrossings;
using ::testing::HasSubstr;
using D = ClipSynth::Description;

TEST(ClipSynth, SameDescriptionSameSamplesAndTheSeedPicksTheNoise) {
    D d;
    d.kind = D::Kind::Sweep;
    d.noise = 0.3f;
    d.duration = 0.1f;
    const auto a = ClipSynth::Render(d);
    // 0.1 s at 44100 samples per second.
    EXPECT_EQ(a.size(), 4410u);
    EXPECT_EQ(a, ClipSynth::Render(d));
    d.seed = 2;
    EXPECT_NE(a, ClipSynth::Render(d));
    d.noise = 0;
    // Without noise the seed has nothing to pick.
    const auto clean = ClipSynth::Render(d);
    d.seed = 7;
    EXPECT_EQ(clean, ClipSynth::Render(d));
}

TEST(ClipSynth, EnvelopeRisesHoldsAndFadesOut) {
    D d;
    d.frequency = 1000;
    d.duration = 0.4f;
    d.attack = 0.05f;
    d.release = 0.1f;
    d.volume = 0.6f;
    const auto s = ClipSynth::Render(d);
    // The windows below reach one such step to each side. Two milliseconds hold two periods of the
    // 1000 Hz tone, so Peak finds a crest in them.
    const size_t ms = 44;  // about a millisecond of samples
    // A quarter into the attack the level is about a quarter of the peak, halfway about half.
    EXPECT_NEAR(Peak(s, 12 * ms - ms, 12 * ms + ms), 0.6f * 0.25f, 0.03f);
    EXPECT_NEAR(Peak(s, 25 * ms - ms, 25 * ms + ms), 0.6f * 0.5f, 0.03f);
    EXPECT_NEAR(Peak(s, 100 * ms, 250 * ms), 0.6f, 0.005f);
    // The release begins at 400 - 100 = 300 ms, so 350 ms is halfway down.
    EXPECT_NEAR(Peak(s, 350 * ms - ms, 350 * ms + ms), 0.6f * 0.5f, 0.03f);
    EXPECT_LT(Peak(s, s.size() - ms / 4, s.size()), 0.01f);
    EXPECT_LE(Peak(s, 0, s.size()), 0.6f);
    EXPECT_EQ(s.front(), 0.0f);
}

TEST(ClipSynth, ToneAndSweepHaveTheirFrequencies) {
    D tone;
    tone.frequency = 440;
    tone.duration = 0.5f;
    // No attack or release, so no faded edges come into the count.
    tone.attack = tone.release = 0;
    const auto t = ClipSynth::Render(tone);
    // A sine crosses zero twice per period: 2 * 440 * 0.5 s = 440.
    EXPECT_NEAR(ZeroCrossings(t, 0, t.size()), 440, 2);

    D sweep;
    sweep.kind = D::Kind::Sweep;
    sweep.from = 880;
    sweep.to = 220;
    sweep.duration = 0.4f;
    sweep.attack = sweep.release = 0;
    const auto s = ClipSynth::Render(sweep);
    const size_t q = s.size() / 4;
    // An exponential glide from 880 Hz to 220 Hz: about 2.8 times the crossings in its first quarter as in its last.
    const float ratio = static_cast<float>(ZeroCrossings(s, 0, q)) / ZeroCrossings(s, 3 * q, s.size());
    // The glide drops two octaves, half an octave per quarter. The first and last quarters lie
    // three quarters apart, which is 1.5 octaves, and 2^1.5 is about 2.83.
    EXPECT_NEAR(ratio, 2.83f, 0.15f);
}

TEST(ClipSynth, NoiseBurstFillsItsLengthAndLowPassDullsIt) {
    D d;
    d.kind = D::Kind::Noise;
    d.duration = 0.2f;
    d.attack = d.release = 0;
    const auto bright = ClipSynth::Render(d);
    // The seed is unchanged, so the filter is the only difference between the two bursts.
    d.lowpass = 500;
    const auto dull = ClipSynth::Render(d);
    const float brightRms = test::Rms(bright, 0, bright.size());
    // Makes sure there is real noise to compare with. Near silence would make the next check
    // meaningless.
    EXPECT_GT(brightRms, 0.2f);
    EXPECT_LT(test::Rms(dull, 0, dull.size()), 0.5f * brightRms);
    EXPECT_LT(ZeroCrossings(dull, 0, dull.size()) * 3, ZeroCrossings(bright, 0, bright.size()));
}

TEST(ClipSynth, DescriptionFilesAreReadWithClearErrors) {
    std::string error;
    auto clip = ClipSynth::FromText(R"({"kind": "sweep", "from": 880, "to": 220, "duration": 0.2, "attack": 0.01,
        "release": 0.1, "volume": 0.6, "noise": 0.1})",
                                    "zap.sfx.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 0.2f, 1e-4f);
    // The volume limits the whole mix, including the added noise.
    EXPECT_LE(Peak(clip->Samples(), 0, clip->Samples().size()), 0.6f);

    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text has one fault. The frequency limit of 22050 Hz is half the 44100 Hz sample rate,
    // the highest that rate can represent.
    const Case cases[] = {
        {R"({"kind": "buzz"})", "kind: unknown value 'buzz' (one of: tone, noise, sweep)"},
        {R"({"pitch": 2})", "unknown field 'pitch'"},
        {R"({"volume": 1.5})", "volume 1.5 is out of range 0..1"},
        {R"({"duration": 0})", "duration 0 s is out of range"},
        {R"({"kind": "sweep", "to": 30000})", "to 30000 Hz is out of range (above 0, below 22050 Hz)"},
        {R"({"attack": -1})", "attack -1 s is negative"},
        {R"({"duration": "long"})", "duration"},
        {R"([1, 2])", "an object of fields"},
        {R"({"kind": )", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string e;
        EXPECT_FALSE(ClipSynth::FromText(c.text, "bad.sfx.json", e));
        EXPECT_THAT(e, HasSubstr("bad.sfx.json"));
        EXPECT_THAT(e, HasSubstr(c.problem));
    }
}

}  // namespace
}  // namespace zv
