/*
 * Follows one music source through a session: the menu loop until play begins, then the loop of
 * the level's zone, then a short dip in volume for an effect. The clips are synthesised tones,
 * told apart by comparing pointers.
 */
#include "GameFlowFixture.h"

#include "audio/MusicPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

namespace zv::test {
namespace {

// The music of the main scene beside a level of the catalogue's first zone.
class MusicTest : public GameFlowFixture {
protected:
    static AssetRef<AudioClip> Clip(float hz, const char* name) {
        ClipSynth::Description d;
        d.frequency = hz;
        d.duration = 1;
        return AssetRef<AudioClip>(ClipSynth::Make(d, name));
    }
};

TEST_F(MusicTest, TheMenusLoopPlaysOffALevelTheZonesInItAndEffectsDuckIt) {
    MakeMain();
    UseCatalogue(0);
    auto* music = Make("Music")->AddComponent<MusicPlayer>();
    music->menuMusic = Clip(330, "menu");
    music->zoneMusic = {Clip(440, "zone 0"), Clip(550, "zone 1")};
    // A short fade lets the change of clip and the return to full volume fit in the 60-step waits
    // below.
    music->fadeSeconds = 0.1f;
    Step();
    AudioSource* source = music->source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->group, MusicPlayer::kMusicGroup);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->clip.Get(), music->menuMusic.Get());
    EXPECT_TRUE(source->IsPlaying());

    MakeLevel({1});
    AddCharacter(0);
    ASSERT_TRUE(ReachStartScreen());
    Step(10);
    EXPECT_EQ(source->clip.Get(), music->menuMusic.Get()) << "the start screen is still the menus'";
    ASSERT_TRUE(RideToPrompt());
    PressOnce();
    // The touch that begins play switches the music, to entry 0 because the level is in the first
    // zone.
    ASSERT_TRUE(StepUntil([&] { return source->clip.Get() == music->zoneMusic[0].Get(); }, 60));
    ASSERT_TRUE(StepUntil([&] { return source->volume >= music->volume - 1e-4f; }, 60)) << "faded in";

    MusicPlayer::Duck();
    Step();
    EXPECT_NEAR(source->volume, music->volume * music->duckTo, 1e-4f);
    // Steps are taken as 60 to the second, so this covers the whole duck plus two steps for
    // rounding.
    Step(static_cast<int>(music->duckSeconds * 60) + 2);
    EXPECT_NEAR(source->volume, music->volume, 1e-4f);
}

}  // namespace
}  // namespace zv::test
