#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// Makes sound effects from a short description, so the game has sound without recorded audio.
// The same description always gives the same samples, bit for bit (the noise is seeded).
//
// A description file (content/audio/<name>.sfx.json):
//   {"kind": "sweep", "from": 880, "to": 220, "duration": 0.2, "attack": 0.01, "release": 0.1,
//    "volume": 0.6, "noise": 0.1}
class ClipSynth {
public:
    struct Description {
        enum class Kind { Tone, Noise, Sweep };
        enum class Wave { Sine, Square, Triangle, Saw };

        Kind kind = Kind::Tone;
        Wave wave = Wave::Sine;
        float frequency = 440;  // tone
        float from = 880;       // sweep start and end, glided exponentially so it sounds even
        float to = 220;
        float duration = 0.2f;  // seconds
        float attack = 0.005f;  // linear fade in, seconds
        float release = 0.05f;  // linear fade out at the end, seconds
        float volume = 0.5f;    // peak amplitude, 0..1: the rendered sound is scaled to reach it exactly
        float noise = 0;        // share of white noise mixed into tones and sweeps, 0..1
        float lowpass = 0;      // one-pole low-pass cutoff in Hz, 0 for none (dulls noise bursts)
        int seed = 1;
        int sampleRate = 44100;

        static void DescribeFields(FieldTable<Description>& t);
    };

    // The first value out of range and why, or empty when the description is good.
    static std::string Check(const Description& d);
    // Mono samples; a description that fails Check renders nothing.
    static std::vector<float> Render(const Description& d);
    static std::shared_ptr<AudioClip> Make(const Description& d, std::string name);
    // Reads a description file; the clip is named after the file without ".sfx.json".
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string& error);
    // Scales samples so their loudest one reaches `peak` (silence stays silent): synthesised sounds are matched by
    // their peak.
    static void ScaleToPeak(std::vector<float>& samples, float peak);
    // Reads a description file and makes its clip with `fromText`, named after the file less its `suffix`.
    static std::shared_ptr<AudioClip> LoadNamed(const std::string& path, const std::string& suffix,
                                                std::shared_ptr<AudioClip> (*fromText)(const std::string& text,
                                                                                       const std::string& label,
                                                                                       std::string& error),
                                                std::string& error);
    static std::shared_ptr<AudioClip> FromText(const std::string& text, const std::string& label, std::string& error);

    static constexpr const char* kFileSuffix = ".sfx.json";
};

}  // namespace zv

ZV_ENUM_NAMES(zv::ClipSynth::Description::Kind, "tone", "noise", "sweep");
ZV_ENUM_NAMES(zv::ClipSynth::Description::Wave, "sine", "square", "triangle", "saw");
