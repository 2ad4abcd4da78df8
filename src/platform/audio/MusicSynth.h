#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/data/FieldTable.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// Makes a music loop from a short score, as ClipSynth makes effects: a chord per bar held by a pad, a bass on
// the beats, a lead line in eighth notes and a light beat of kick and hi-hat. The loop ends where it began, so
// it repeats without a seam, and the same score always gives the same samples.
//
// A score file (content/audio/<name>.music.json):
//   {"bpm": 112, "root": 57, "chords": [0, 5, 7, 3], "minorBars": [0],
//    "melody": [12, -99, 15, 14, 12, -99, 10, 7, ...], "lead": "square", "volume": 0.4}
class MusicSynth {
public:
    static constexpr int kRest = -99;

    struct Score {
        float bpm = 110;
        int beatsPerBar = 4;
        // The key's root as a MIDI note number (57 is A3).
        int root = 57;
        // A chord root per bar, in semitones above the key's root; the loop is as many bars long.
        std::vector<int> chords{0, 5, 7, 0};
        // The bars (from 0) whose chord is minor; the others are major.
        std::vector<int> minorBars;
        // Eighth notes of the lead in semitones above the root, kRest for silence; repeated over the loop.
        std::vector<int> melody;
        ClipSynth::Description::Wave lead = ClipSynth::Description::Wave::Square;
        ClipSynth::Description::Wave bass = ClipSynth::Description::Wave::Triangle;
        bool drums = true;
        // Peak amplitude of the mix, 0..1.
        float volume = 0.4f;
        int sampleRate = 22050;

        static void DescribeFields(FieldTable<Score>& t);
    };

    static std::string Check(const Score& s);
    static float LoopSeconds(const Score& s);
    // Mono samples of one pass of the loop, peaking at the score's volume; nothing for a score that fails Check.
    static std::vector<float> Render(const Score& s);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string& error);
    static std::shared_ptr<AudioClip> FromText(const std::string& text, const std::string& label, std::string& error);

    static constexpr const char* kFileSuffix = ".music.json";
};

}  // namespace zv
