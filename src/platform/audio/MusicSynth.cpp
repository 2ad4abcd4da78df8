/*
 * Renders a score into one mono buffer exactly as long as the loop. For each bar Render adds the
 * pad, the bass and, if wanted, the drums, then lays the lead over the whole loop and scales the
 * mix. Each part is added onto what is already there, and writes past the end wrap to the start,
 * which lets tails carry over the seam. Loading goes through ClipSynth::LoadNamed, which calls
 * FromText here to parse, check and render.
 */
#include "platform/audio/MusicSynth.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zv {
namespace {

using Wave = ClipSynth::Description::Wave;

// Note 69 is 440 Hz and twelve notes make an octave, so 57 gives 220 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float Oscillate(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * math::kPi * p));
        case Wave::Square:
            return p < 0.5 ? 0.6f : -0.6f;
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw:
            return static_cast<float>(2 * p - 1) * 0.7f;
    }
    return 0;
}

// Adds a note: its oscillator from `start` for `length` samples under a short attack and an exponential decay.
void AddNote(std::vector<float>& out, int start, int length, double hz, Wave wave, float gain, float decaySeconds,
             int rate) {
    // The buffer must not be empty and `start` must not be negative, or the wrapped index below
    // would be invalid.
    const int n = static_cast<int>(out.size());
    // A 200th of a second, 110 samples at 22050; the fade at the note's end uses the same length.
    const int attack = std::max(1, rate / 200);
    for (int i = 0; i < length; ++i) {
        const int at = (start + i) % n;  // wraps, so a note held over the end sounds at the loop's start
        const float t = static_cast<float>(i) / rate;
        // Rises from 0 while decaying from the first sample on: after `decaySeconds` the decay
        // factor is about 0.37.
        float env = std::min(1.0f, static_cast<float>(i) / attack) * std::exp(-t / decaySeconds);
        // A short fade at the note's end keeps it from clicking.
        const int left = length - i;
        if (left < attack) env *= static_cast<float>(left) / attack;
        // The phase counts from the note's own start, so each note begins at phase 0 wherever it
        // lies in the loop.
        out[at] += Oscillate(wave, hz * i / rate) * gain * env;
    }
}

}  // namespace

void MusicSynth::Score::DescribeFields(FieldTable<Score>& t) {
    t.Add("bpm", &Score::bpm)
        .Add("beatsPerBar", &Score::beatsPerBar)
        .Add("root", &Score::root)
        .Add("chords", &Score::chords)
        .Add("minorBars", &Score::minorBars)
        .Add("melody", &Score::melody)
        .Add("lead", &Score::lead)
        .Add("bass", &Score::bass)
        .Add("drums", &Score::drums)
        .Add("volume", &Score::volume)
        .Add("sampleRate", &Score::sampleRate);
}

// These limits also bound the buffer: 64 bars of 12 beats at 30 bpm last 1536 s, or 147,456,000
// samples at 96000, which still fits an int.
std::string MusicSynth::Check(const Score& s) {
    if (s.bpm < 30 || s.bpm > 300) return fmt::format("bpm {0} is not between 30 and 300", s.bpm);
    if (s.beatsPerBar < 1 || s.beatsPerBar > 12) return fmt::format("beatsPerBar {0} is not 1 to 12", s.beatsPerBar);
    if (s.root < 24 || s.root > 96) return fmt::format("root {0} is not a MIDI note from 24 to 96", s.root);
    if (s.chords.empty()) return "chords is empty: the loop needs at least one bar";
    if (s.chords.size() > 64) return "chords holds more than 64 bars";
    if (s.volume <= 0 || s.volume > 1) return fmt::format("volume {0} is not above 0 and at most 1", s.volume);
    if (s.sampleRate < 8000 || s.sampleRate > 96000) return fmt::format("sampleRate {0} is out of range", s.sampleRate);
    for (int note : s.melody)
        if (note != kRest && (note < -24 || note > 36))
            return fmt::format("melody note {0} is more than two octaves from the root (or {1} for a rest)", note,
                               kRest);
    return {};
}

float MusicSynth::LoopSeconds(const Score& s) {
    // Four bars of four beats at 120 bpm make 16 beats of half a second, so 8 s.
    return static_cast<float>(s.chords.size()) * s.beatsPerBar * 60.0f / s.bpm;
}

std::vector<float> MusicSynth::Render(const Score& s) {
    if (!Check(s).empty()) return {};
    const int rate = s.sampleRate;
    const double beat = 60.0 / s.bpm;
    const int total = std::max(1, static_cast<int>(std::lround(LoopSeconds(s) * rate)));
    std::vector<float> out(static_cast<size_t>(total), 0.0f);
    // Positions are rounded from their time in seconds, not added up from rounded lengths, so
    // rounding errors don't pile up from bar to bar.
    auto sampleAt = [&](double seconds) { return static_cast<int>(std::lround(seconds * rate)); };
    const int barLength = sampleAt(beat * s.beatsPerBar);

    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const int start = sampleAt(bar * beat * s.beatsPerBar);
        const int chordRoot = s.root + s.chords[bar];
        // Picks the middle note of the triad, three semitones up for minor and four for major. A
        // listed bar beyond the last chord simply never matches.
        const bool minor =
            std::find(s.minorBars.begin(), s.minorBars.end(), static_cast<int>(bar)) != s.minorBars.end();
        // The pad: the triad held for the bar, an octave below the lead.
        for (int step : {0, minor ? 3 : 4, 7})
            AddNote(out, start, barLength, NoteHz(chordRoot + step - 12), Wave::Sine, 0.12f, 4.0f, rate);
        // The bass on every beat, the fifth on the last.
        for (int b = 0; b < s.beatsPerBar; ++b) {
            // With root 57 and chord 5 the chord root is 62, so the bass plays 38 and ends the bar
            // on 45. In a bar of one beat that beat is also the last and plays the fifth.
            const int note = chordRoot - 24 + (b == s.beatsPerBar - 1 ? 7 : 0);
            // Sounding for 0.9 of the beat leaves a small gap that sets repeated notes apart.
            AddNote(out, start + sampleAt(b * beat), sampleAt(beat * 0.9), NoteHz(note), s.bass, 0.35f, 0.35f, rate);
        }
        if (s.drums) {
            // Seeded from the bar number, so the hi-hats differ between bars yet come out the same
            // on every render.
            Random noise(static_cast<uint32_t>(bar + 1));
            for (int b = 0; b < s.beatsPerBar; ++b) {
                const int at = start + sampleAt(b * beat);
                // A kick on the strong beats: a falling sine.
                if (b % 2 == 0)
                    for (int i = 0; i < rate / 8; ++i) {
                        const double t = static_cast<double>(i) / rate;
                        // Starts at 140 and drops towards 50, while the loudness falls off as
                        // well.
                        const double hz = 50 + 90 * std::exp(-t * 30);
                        out[(at + i) % total] +=
                            static_cast<float>(std::sin(2 * math::kPi * hz * t) * 0.45 * std::exp(-t * 18));
                    }
                // A hi-hat on every eighth: a short burst of noise.
                for (int half = 0; half < 2; ++half) {
                    // The second hit falls half a beat later; at 120 bpm that is 0.25 s after the
                    // first.
                    const int hat = at + sampleAt(half * beat * 0.5);
                    for (int i = 0; i < rate / 40; ++i)
                        out[(hat + i) % total] += noise.Range(-1.0f, 1.0f) * 0.06f * std::exp(-i * 160.0f / rate);
                }
            }
        }
    }
    // The lead, in eighth notes, repeated over the loop.
    if (!s.melody.empty()) {
        // Four bars of four beats hold 32 eighths, so a melody of 8 notes plays four times. One
        // that doesn't divide evenly is cut off at the loop's end.
        const int eighths = static_cast<int>(s.chords.size()) * s.beatsPerBar * 2;
        for (int i = 0; i < eighths; ++i) {
            const int note = s.melody[static_cast<size_t>(i) % s.melody.size()];
            // A rest still uses up its eighth, because the start time comes from `i` and not from
            // the notes played.
            if (note == kRest) continue;
            AddNote(out, sampleAt(i * beat * 0.5), sampleAt(beat * 0.48), NoteHz(s.root + note), s.lead, 0.22f, 0.5f,
                    rate);
        }
    }
    // Has to come after all parts are mixed: overlapping notes add up to levels not known before,
    // and the gains above only set the balance between parts.
    ClipSynth::ScaleToPeak(out, s.volume);
    return out;
}

std::shared_ptr<AudioClip> MusicSynth::FromText(const std::string& text, const std::string& label, std::string& error) {
    Json j;
    if (!SceneLoader::ParseJson(text, label, j, error)) return nullptr;
    ReadContext ctx(label, &AssetDatabase::Instance());
    Score s;
    if (!FieldCodec<Score>::Read(s, j, ctx)) {
        error = ctx.Errors().front();
        return nullptr;
    }
    // Checked before rendering so a bad score yields a message instead of a clip without samples.
    if (std::string problem = Check(s); !problem.empty()) {
        error = label + ": " + problem;
        return nullptr;
    }
    return AudioClip::FromSamples(label, s.sampleRate, 1, Render(s));
}

std::shared_ptr<AudioClip> MusicSynth::LoadFile(const std::string& path, std::string& error) {
    // Does not test the file's ending; RegisterAudioTypes compares it with kFileSuffix before
    // calling, and LoadNamed relies on that when it cuts the name.
    return ClipSynth::LoadNamed(path, kFileSuffix, &MusicSynth::FromText, error);
}

}  // namespace zv
