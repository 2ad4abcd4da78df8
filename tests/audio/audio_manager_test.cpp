/*
 * Drives AudioManager through its static calls and checks what becomes of each AudioClipInfo
 * record, its AudioSource and the mixer's voices. A call acts on the record and its source at
 * once, while voices are counted only after Step has run a frame. The fixture supplies one
 * manager, a mixer that can be asked about its voices, and synthetic tones found by name. The
 * tests go from cooldowns and source reuse through pitch, combos and random lists to loops,
 * pausing and slots read from scene text.
 */
#include "support/EngineFixture.h"

#include "audio/AudioManager.h"
#include "audio/AudioManagerTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

// Synthesised, so these tests need no sound files. The name matters: voices are looked up by it.
// At the default length of one second a tone is still sounding when a test counts voices a few
// frames later.
std::shared_ptr<AudioClip> Tone(const std::string& name, float hz, float seconds = 1.0f) {
    ClipSynth::Description d;
    d.frequency = hz;
    d.duration = seconds;
    return ClipSynth::Make(d, name);
}

class AudioManagerTest : public test::EngineFixture {
protected:
    AudioManagerTest() {
        RegisterAudioTypes();
        RegisterAudioManagerTypes();
        manager = Make("Audio Manager")->AddComponent<AudioManager>();
    }
    // The count is read after the base teardown, so calls made to the mixer while that runs are
    // included. The asset database is a shared instance, and a clip left in it would still be
    // there for the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        EXPECT_EQ(mixer.UnknownVoiceCalls(), 0);
        AssetDatabase::Instance().Clear();
    }

    // Sets nothing but the clip, so the cooldown is the record's default: longer than 0.05 s and
    // no longer than 0.15 s, as the first test shows. Tests that need rapid repeats build the
    // record themselves with a last argument of 0.
    AudioClipInfo Info(const std::string& name, float hz, float seconds = 1.0f) {
        return AudioClipInfo(AssetRef<AudioClip>(Tone(name, hz, seconds)));
    }
    // Voices the mixer holds for the clip, once the frame has been mixed.
    int Voices(const std::string& clip) { return static_cast<int>(mixer.VoicesOf(clip).size()); }
    // Frames of 1/60 s.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

    // Declared before the audio system, which is given its address, so it is built first and
    // destroyed last.
    NullMixer mixer;
    AudioSystem audio{engine, &mixer};
    // Not to be used once a test has destroyed the manager's object; such tests go through
    // AudioManager::inst instead.
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CooldownRefusesRepeatsWithinItsWindowOnly) {
    struct Case {
        float gap;
        int voices;
    };
    // The first play is at game time 0: it must not count as a repeat of a play that never was.
    for (Case c : {Case{0.05f, 1}, Case{0.15f, 2}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.gap);
        // A new record for each case, so no cooldown carries over from the one before.
        AudioClipInfo bite = Info("bite", 440);
        const double start = Time::GameTime();
        AudioManager::PlaySingleSound(bite, 0);
        EXPECT_FLOAT_EQ(bite.lastPlayedTime, static_cast<float>(start));
        // 0.05 s is 3 frames and 0.15 s is 9; a gap of 0 puts both plays at the same game time.
        Step(Frames(c.gap));
        AudioManager::PlaySingleSound(bite, 0);
        Step();
        // One-shots of a one-second clip overlap rather than cut each other off.
        EXPECT_EQ(Voices("bite"), c.voices);
        Step(Frames(1.5f));  // let them run out before the next case
    }
}

TEST_F(AudioManagerTest, FirstPlayAtTimeZeroIsAccepted) {
    ASSERT_EQ(Time::GameTime(), 0.0);
    AudioClipInfo boop = Info("boop", 660);
    // Minus infinity makes the time since the last play infinite, so the first check passes at any
    // game time. A starting value of 0 would look like a play that had just happened.
    EXPECT_TRUE(std::isinf(boop.lastPlayedTime) && boop.lastPlayedTime < 0);
    EXPECT_TRUE(boop.CheckCooldown());
    // A check that passes also stamps the record, so asking again at the same moment is refused.
    EXPECT_FALSE(boop.CheckCooldown());
}

TEST_F(AudioManagerTest, CooldownDoesNotRunWhileTimeIsFrozen) {
    AudioClipInfo crash = Info("crash", 220);
    AudioManager::PlaySingleSound(crash, 0);
    Time::SetTimeScale(0);
    // Half a second of frames would outlast the cooldown if it counted real time. The one-second
    // tone is longer still, so the single voice found at the end is the first play's.
    Step(Frames(0.5f));
    AudioManager::PlaySingleSound(crash, 0);
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(Voices("crash"), 1);
}

TEST_F(AudioManagerTest, SourceIsMadeOnceOnTheManagerWithTheRecordsDefaults) {
    AudioClipInfo shot(AssetRef<AudioClip>(Tone("shot", 880)), 0.7f, 20, 0.0f);
    AudioManager::PlaySingleSound(shot, 0);
    AudioSource* s = shot.source.Get();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Owner(), manager->Owner());
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_EQ(s->priority, 20);
    EXPECT_FALSE(s->loop);
    Step();
    // With no cooldown this play is accepted, so the checks below show the source being reused and
    // not merely a play being refused.
    AudioManager::PlaySingleSound(shot, 0);
    EXPECT_EQ(shot.source.Get(), s);
    EXPECT_EQ(manager->Owner()->GetComponents<AudioSource>().size(), 1u);
}

TEST_F(AudioManagerTest, PitchVariesUniformlyWithinTheRangeAndIsOneWithoutVariation) {
    AudioClipInfo shot(AssetRef<AudioClip>(Tone("shot", 880, 0.05f)), 0.4f, 128, 0.0f);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 400; ++i) {
        AudioManager::PlaySingleSound(shot, 0.2f);
        const float p = shot.source->pitch;
        low = std::min(low, p);
        high = std::max(high, p);
    }
    // A variation of 0.2 allows 0.8 to 1.2. Each outer band checked below, such as 0.8 to 0.82, is
    // a twentieth of that range, so the chance that 400 even draws all miss it is 0.95 to the
    // power 400, about one in a billion.
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    // Uniform over the whole range, not a narrow band or one side.
    EXPECT_LT(low, 0.82f);
    EXPECT_GT(high, 1.18f);
    AudioManager::PlaySingleSound(shot, 0);
    EXPECT_EQ(shot.source->pitch, 1.0f);
}

TEST_F(AudioManagerTest, MissingAudioWarnsAndPlaysNothing) {
    AudioClipInfo none;
    std::vector<AudioClipInfo> empty;
    struct Case {
        const char* message;
        std::function<void()> call;
    };
    // The calls capture by reference, so the record checked after each one is the very record that
    // was passed. The combo call is tried in both its forms, with a single record and with a list.
    const Case cases[] = {
        {"single audio is null", [&] { AudioManager::PlaySingleSound(none, 0.1f); }},
        {"looping audio is null", [&] { AudioManager::PlayLoop(none); }},
        {"Audioclip is null", [&] { AudioManager::PlayComboSFX(none, 2, 0.1f); }},
        {"AudioList is empty", [&] { AudioManager::PlayComboSFX(empty, 2, 0.1f); }},
        {"AudioList is empty", [&] { AudioManager::PlayRandomSoundFromList(empty); }},
    };
    for (const Case& c : cases) {
        // Two cases expect the same message; without clearing, the earlier one's warning would
        // satisfy the later one.
        log.Clear();
        c.call();
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.message)) << c.message;
        EXPECT_FALSE(none.source) << c.message;
    }
    // Stop, pause and adjust on a record that never played do nothing, quietly.
    log.Clear();
    AudioManager::StopLoop(none);
    AudioManager::PauseLoop(none, false);
    AudioManager::PauseLoop(none, true);
    AudioManager::AdjustLoop(none, 0.5f, 2);
    EXPECT_TRUE(log.Entries().empty());
    // Voices show up only once a frame has been mixed, so the check below would prove nothing
    // without this step.
    Step();
    EXPECT_TRUE(mixer.Voices().empty());
}

TEST_F(AudioManagerTest, WithoutAManagerNothingPlaysAndNothingIsStamped) {
    Component::Destroy(manager->Owner());
    Step();
    ASSERT_FALSE(AudioManager::inst);
    AudioClipInfo bite = Info("bite", 440);
    AudioManager::PlaySingleSound(bite, 0);
    AudioManager::PlayLoop(bite);
    AudioManager::StopAllLoops();
    EXPECT_FALSE(bite.source);
    // A play that made no sound must not use up the cooldown, or the first play after a manager
    // appears could be refused.
    EXPECT_TRUE(std::isinf(bite.lastPlayedTime));
}

// The Ref is to the object, so this shows the newcomer removing its whole object and not just its
// component. It is gone after the next step, while inst never moves to it.
TEST_F(AudioManagerTest, SecondManagerRemovesItselfAndTheFirstStays) {
    Ref<SceneObject> second = Make("Second Manager");
    second->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::inst.Get(), manager);
    Step();
    EXPECT_FALSE(second);
}

TEST_F(AudioManagerTest, ComboRestartsTheSourceAtARisingPitch) {
    AudioClipInfo boop(AssetRef<AudioClip>(Tone("boop", 660)), 0.4f, 128, 0.0f);
    // The pitches are 1, 1.1 and 1.4. The plays are one frame apart, which only a record without a
    // cooldown allows.
    for (int combo : {0, 1, 4}) {
        AudioManager::PlayComboSFX(boop, combo, 0.1f);
        EXPECT_FLOAT_EQ(boop.source->pitch, 1 + combo * 0.1f);
        Step();
    }
    // Played, not one-shot: each play restarts the one voice.
    EXPECT_EQ(Voices("boop"), 1);
    // One frame of 1/60 s, even at pitch 1.4, covers only about 0.023 s of the clip.
    EXPECT_LT(boop.source->Time(), 0.05f);
}

TEST_F(AudioManagerTest, ComboListPicksTheClipAndPitchByCombo) {
    struct Case {
        int combo;
        size_t clip;
        float pitch;
    };
    // Past the list's end the pitch dips to 1 - increment at combo = count, then climbs.
    const Case cases[] = {{0, 0, 1}, {1, 1, 1},    {2, 2, 1},    {3, 2, 0.9f},
                          {4, 2, 1}, {5, 2, 1.1f}, {8, 2, 1.4f}, {-2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // Made anew for each case, so a source exists only on the clip this case picked.
        std::vector<AudioClipInfo> list{Info("combo0", 400), Info("combo1", 500), Info("combo2", 600)};
        AudioManager::PlayComboSFX(list, c.combo, 0.1f);
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(static_cast<bool>(list[i].source), i == c.clip);
        ASSERT_TRUE(list[c.clip].source);
        // Past the end the pitch is 1 + (combo - count - 1) * increment: with three clips, combo 8
        // gives 1 + 4 * 0.1 = 1.4. Within the list, and below it, the pitch stays 1.
        EXPECT_NEAR(list[c.clip].source->pitch, c.pitch, 1e-6f);
        EXPECT_TRUE(list[c.clip].source->IsPlaying());
    }
}

TEST_F(AudioManagerTest, ComboListStampsTheOtherClipsAsJustPlayed) {
    std::vector<AudioClipInfo> list{Info("combo0", 400), Info("combo1", 500), Info("combo2", 600)};
    list[2].clipCooldown = 1;  // already cooling from an earlier play: left alone
    ASSERT_TRUE(list[2].CheckCooldown());
    const float earlier = list[2].lastPlayedTime;
    // Half of the last clip's one-second cooldown. Stamping it again now would stretch its wait to
    // 1.5 s in all.
    Step(Frames(0.5f));
    AudioManager::PlayComboSFX(list, 0, 0.1f);
    EXPECT_EQ(list[1].lastPlayedTime, list[0].lastPlayedTime);
    EXPECT_EQ(list[2].lastPlayedTime, earlier);
    // The next step of the combo, at once, is refused: the list cools down as one.
    AudioManager::PlayComboSFX(list, 1, 0.1f);
    // A refused play does not even make the source.
    EXPECT_FALSE(list[1].source);
    Step(Frames(0.15f));
    AudioManager::PlayComboSFX(list, 1, 0.1f);
    EXPECT_TRUE(list[1].source);
}

TEST_F(AudioManagerTest, RandomFromListReachesEveryClipAndCoolsTheListTogether) {
    std::vector<AudioClipInfo> list{Info("r0", 300, 0.05f), Info("r1", 400, 0.05f), Info("r2", 500, 0.05f)};
    std::vector<int> picks(list.size());
    for (int i = 0; i < 60; ++i) {
        AudioManager::PlayRandomSoundFromList(list);
        AudioManager::PlayRandomSoundFromList(list);  // refused: whichever it picks is cooling down
        int started = 0;
        // A position of 0 picks out the source started in this round, as no frame has run since.
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].source && list[k].source->IsPlaying() && list[k].source->Time() == 0) {
                ++picks[k];
                ++started;
            }
        EXPECT_EQ(started, 1);
        // Long enough for both the 0.05 s clip to finish and the list's cooldown to pass, so each
        // round begins afresh.
        Step(Frames(0.15f));
    }
    // An even choice over 60 rounds gives about 20 each, so the limit leaves wide room for chance.
    for (int n : picks) EXPECT_GT(n, 5);
}

TEST_F(AudioManagerTest, StopAllLoopsStopsTheScannerHumAndPlayLoopRestartsIt) {
    AudioClipInfo hum = Info("scanLoop", 110, 0.5f);
    AudioManager::PlayLoop(hum);
    ASSERT_TRUE(hum.source);
    EXPECT_TRUE(hum.source->loop);
    EXPECT_THAT(manager->LoopSources(), ::testing::ElementsAre(hum.source));
    // Longer than the 0.5 s clip, so a source still playing must have wrapped round.
    Step(Frames(0.8f));
    EXPECT_TRUE(hum.source->IsPlaying());
    EXPECT_EQ(Voices("scanLoop"), 1);

    AudioManager::StopAllLoops();
    EXPECT_FALSE(hum.source->IsPlaying());
    // The source stops at once, but the mixer's voice is counted after the next frame.
    Step();
    EXPECT_EQ(Voices("scanLoop"), 0);

    AudioManager::PlayLoop(hum);
    EXPECT_TRUE(hum.source->IsPlaying());
    EXPECT_EQ(hum.source->Time(), 0.0f);
    // The same source again: the loop list only grows with new records.
    EXPECT_EQ(manager->LoopSources().size(), 1u);
    AudioManager::AdjustLoop(hum, 0.2f, 1.5f);
    EXPECT_FLOAT_EQ(hum.source->volume, 0.2f);
    EXPECT_FLOAT_EQ(hum.source->pitch, 1.5f);
}

TEST_F(AudioManagerTest, PauseLoopResumesOnlyWhatWasPlaying) {
    AudioClipInfo hum = Info("hum", 110, 0.5f);
    AudioClipInfo quiet = Info("quiet", 150, 0.5f);
    AudioManager::PlayLoop(hum);
    AudioManager::PlayLoop(quiet);
    AudioManager::StopLoop(quiet);
    Step(10);

    // The flag is false to pause and true to resume. Pausing notes in the record whether the loop
    // was playing, and resuming goes by that note, so the loop already stopped stays silent.
    AudioManager::PauseLoop(hum, false);
    AudioManager::PauseLoop(quiet, false);
    EXPECT_TRUE(hum.loopPlayingOnPause);
    EXPECT_FALSE(quiet.loopPlayingOnPause);
    EXPECT_FALSE(hum.source->IsPlaying());
    Step(10);

    AudioManager::PauseLoop(hum, true);
    AudioManager::PauseLoop(quiet, true);
    EXPECT_TRUE(hum.source->IsPlaying());
    EXPECT_EQ(hum.source->Time(), 0.0f);  // a stop underneath, so it starts over
    EXPECT_FALSE(quiet.source->IsPlaying());

    // A stop in between forgets that it played.
    AudioManager::PauseLoop(hum, false);
    AudioManager::StopLoop(hum);
    AudioManager::PauseLoop(hum, true);
    EXPECT_FALSE(hum.source->IsPlaying());
}

TEST_F(AudioManagerTest, PauseAllLoopsHoldsPlayingLoopsWherePauseLoopCanResumeThem) {
    AudioClipInfo hum = Info("hum", 110, 0.5f);
    AudioClipInfo quiet = Info("quiet", 150, 0.5f);
    AudioManager::PlayLoop(hum);
    AudioManager::PlayLoop(quiet);
    AudioManager::StopLoop(quiet);
    // 12 frames are 0.2 s, inside the 0.5 s clip and away from its start, so a loop that started
    // over would show.
    Step(12);
    const float at = hum.source->Time();

    // Unlike PauseLoop, this holds the source at its position, and the resume below carries on
    // from there.
    AudioManager::PauseAllLoops();
    EXPECT_TRUE(hum.source->IsPaused());
    EXPECT_FALSE(quiet.source->IsPaused());
    Step(10);
    EXPECT_EQ(hum.source->Time(), at);

    AudioManager::PauseLoop(hum, true);
    AudioManager::PauseLoop(quiet, true);
    EXPECT_TRUE(hum.source->IsPlaying());
    EXPECT_EQ(hum.source->Time(), at);
    EXPECT_FALSE(quiet.source->IsPlaying());
}

TEST_F(AudioManagerTest, DesignerSetSlotsReadTheirClipAndKeepDefaults) {
    AssetDatabase::Instance().Add(AudioClip::kAssetKind, Tone("bite", 300));
    // The fixture's manager has to be gone first, or the loaded one would be the second and remove
    // itself.
    Component::Destroy(manager->Owner());
    Step();
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*scene, R"({"name": "Main", "objects": [
        {"name": "Audio", "components": [{"type": "AudioManager",
            "biteSFX": {"audioClip": "bite", "clipCooldown": 0.5, "defaultVolume": 0.8}}]}]})",
                                                "main.json", errors))
        << ::testing::PrintToString(errors);
    engine.Wake(scene->Roots().back().get());
    AudioManager* loaded = AudioManager::inst.Get();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->biteSFX.audioClip->Name(), "bite");
    EXPECT_FLOAT_EQ(loaded->biteSFX.clipCooldown, 0.5f);
    EXPECT_FLOAT_EQ(loaded->biteSFX.defaultVolume, 0.8f);
    // The scene text gives no priority, so the default stays; a slot it leaves out altogether has
    // no clip.
    EXPECT_EQ(loaded->biteSFX.defaultPriority, 128);
    EXPECT_FALSE(loaded->portalSFX.audioClip);

    // A clip name that the asset database does not hold fails the build, and the error names it.
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(*scene, R"({"name": "Main", "objects": [
        {"name": "Audio", "components": [{"type": "AudioManager", "biteSFX": {"audioClip": "growl"}}]}]})",
                                                 "main.json", errors));
    EXPECT_THAT(::testing::PrintToString(errors), ::testing::HasSubstr("growl"));
}

}  // namespace
}  // namespace zv
