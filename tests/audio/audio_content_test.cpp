#include "audio/AudioManager.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicSynth.h"
#include "platform/data/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zv {
namespace {

// Every sound slot of the manager has a clip in the content, so no played sound is silent.
TEST(AudioContent, EverySlotHasADistinctAudibleClip) {
    FieldTable<AudioManager> table;
    AudioManager::DescribeFields(table);
    ASSERT_FALSE(table.Entries().empty());
    std::map<std::string, std::vector<float>> rendered;
    for (const auto& e : table.Entries()) {
        SCOPED_TRACE(e.name);
        std::string error;
        // Appended in place: gcc 12 misreads the moved temporaries of a `+` chain as an overrun.
        std::string path = ZV_SOURCE_DIR "/content/audio/";
        path += e.name;
        path += ClipSynth::kFileSuffix;
        auto clip = ClipSynth::LoadFile(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Name(), e.name);
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        // Matched loudness: every effect peaks near -6 dBFS (0.5), none clips.
        const float dbfs = 20 * std::log10(peak);
        EXPECT_NEAR(dbfs, -6.0f, 1.0f) << "peak " << peak;
        EXPECT_LE(clip->Length(), 1.5f) << "sound effects stay short";
        for (const auto& [other, samples] : rendered) EXPECT_NE(samples, clip->Samples()) << "same as " << other;
        rendered[e.name] = clip->Samples();
    }
    // The scanner hum loops: its end must run into its start without a click.
    const auto& hum = rendered["scanLoopSFX"];
    ASSERT_GT(hum.size(), 2u);
    EXPECT_LT(std::fabs(hum.back() - hum.front()), 2 * std::fabs(hum[1] - hum[0]) + 1e-4f);
}

// Each time zone and the menus have a loop of their own, composed here: it loads, lasts its bars, peaks at its
// volume without clipping, and its end runs into its start without a jump.
TEST(AudioContent, TheMusicLoopsLoadAndLoopCleanly) {
    std::map<std::string, std::vector<float>> rendered;
    for (const char* name : {"menu", "music_zone_0", "music_zone_1", "music_zone_2", "music_zone_3", "music_zone_4",
                             "music_zone_5", "music_zone_6"}) {
        SCOPED_TRACE(name);
        std::string path = ZV_SOURCE_DIR "/content/audio/";
        path += name;
        path += MusicSynth::kFileSuffix;
        std::string error;
        auto clip = MusicSynth::LoadFile(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Name(), name);
        const std::vector<float>& samples = clip->Samples();
        EXPECT_GT(clip->Length(), 8.0f) << "long enough not to tire";
        float peak = 0;
        for (float v : samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.8f) << "below the effects' loudness";
        // The seam: the last sample leads into the first about as smoothly as neighbours do.
        float largestStep = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
        for (const auto& [other, s] : rendered) EXPECT_NE(s, samples) << "same as " << other;
        rendered[name] = samples;
    }
}

TEST(MusicSynthScore, ABadScoreIsRefusedWithTheReason) {
    MusicSynth::Score s;
    EXPECT_EQ(MusicSynth::Check(s), "");
    EXPECT_NEAR(MusicSynth::LoopSeconds(s), 4 * 4 * 60.0f / 110, 1e-4f);
    s.chords.clear();
    EXPECT_NE(MusicSynth::Check(s).find("chords is empty"), std::string::npos);
    EXPECT_TRUE(MusicSynth::Render(s).empty());
    s = {};
    s.melody = {50};
    EXPECT_NE(MusicSynth::Check(s).find("melody note 50"), std::string::npos);
    s = {};
    s.bpm = 10;
    EXPECT_NE(MusicSynth::Check(s).find("bpm"), std::string::npos);
}

}  // namespace
}  // namespace zv
