#include "audio/AudioManager.h"
#include "platform/audio/ClipSynth.h"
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
        EXPECT_LE(clip->Length(), 1.5f) << "sound effects stay short";
        for (const auto& [other, samples] : rendered) EXPECT_NE(samples, clip->Samples()) << "same as " << other;
        rendered[e.name] = clip->Samples();
    }
    // The scanner hum loops: its end must run into its start without a click.
    const auto& hum = rendered["scanLoopSFX"];
    ASSERT_GT(hum.size(), 2u);
    EXPECT_LT(std::fabs(hum.back() - hum.front()), 2 * std::fabs(hum[1] - hum[0]) + 1e-4f);
}

}  // namespace
}  // namespace zv
