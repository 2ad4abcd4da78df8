/*
 * Turns a JSON description into a mono clip by computing its samples. LoadFile checks the file
 * name, LoadNamed reads the text, and FromText parses and checks it before Make wraps what Render
 * returns. Render mixes an oscillator with seeded noise, runs the mix through a low-pass filter
 * and an envelope, and scales the result. Failures come back as a null clip with the reason in
 * `error`. LoadNamed takes the text parser as a function pointer, so music scores share its
 * reading and naming steps.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zv {

void ClipSynth::Description::DescribeFields(FieldTable<Description>& t) {
    t.Add("kind", &Description::kind)
        .Add("wave", &Description::wave)
        .Add("frequency", &Description::frequency)
        .Add("from", &Description::from)
        .Add("to", &Description::to)
        .Add("duration", &Description::duration)
        .Add("attack", &Description::attack)
        .Add("release", &Description::release)
        .Add("volume", &Description::volume)
        .Add("noise", &Description::noise)
        .Add("lowpass", &Description::lowpass)
        .Add("seed", &Description::seed)
        .Add("sampleRate", &Description::sampleRate);
}

// Tests run in order and the first failure wins. The sample rate comes first because the frequency
// limit is derived from it. Conditions such as !(x >= 0) are written negated so that NaN, which
// fails every comparison, is refused as well.
std::string ClipSynth::Check(const Description& d) {
    using Kind = Description::Kind;
    if (d.sampleRate < 8000 || d.sampleRate > 192000)
        return fmt::format("sampleRate {0} is out of range 8000..192000", d.sampleRate);
    // The highest frequency a sample rate can carry is half of it: at 44100 the limit is 22050 Hz,
    // and 22050 itself is refused.
    const float nyquist = d.sampleRate * 0.5f;
    auto audible = [&](const char* name, float hz) -> std::string {
        if (!(hz > 0) || hz >= nyquist)
            return fmt::format("{0} {1} Hz is out of range (above 0, below {2} Hz)", name, hz, nyquist);
        return {};
    };
    if (!(d.duration > 0) || d.duration > 30)
        return fmt::format("duration {0} s is out of range (above 0, at most 30)", d.duration);
    if (!(d.attack >= 0)) return fmt::format("attack {0} s is negative", d.attack);
    if (!(d.release >= 0)) return fmt::format("release {0} s is negative", d.release);
    if (!(d.volume >= 0 && d.volume <= 1)) return fmt::format("volume {0} is out of range 0..1", d.volume);
    if (!(d.noise >= 0 && d.noise <= 1)) return fmt::format("noise {0} is out of range 0..1", d.noise);
    // Zero means no filter and skips the test; a negative cutoff goes through it and is refused.
    if (d.lowpass != 0) {
        if (auto e = audible("lowpass", d.lowpass); !e.empty()) return e;
    }
    // Only the frequencies the kind uses are tested, so a noise description may hold any values in
    // the others.
    if (d.kind == Kind::Tone) return audible("frequency", d.frequency);
    if (d.kind == Kind::Sweep) {
        if (auto e = audible("from", d.from); !e.empty()) return e;
        return audible("to", d.to);
    }
    return {};
}

namespace {

// One cycle of the wave at phase 0..1.
float Oscillator(ClipSynth::Description::Wave wave, double phase) {
    using Wave = ClipSynth::Description::Wave;
    // Phase 0 gives 0 for the sine, 1 for the square and -1 for the triangle and the saw. The
    // triangle peaks at phase 0.5 and falls back towards -1.
    const float p = static_cast<float>(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * math::kPi * p);
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::vector<float> ClipSynth::Render(const Description& d) {
    using Kind = Description::Kind;
    if (!Check(d).empty()) return {};
    // 0.2 s at 44100 gives 8820 frames. A duration that rounds to none still gets one, and the
    // limits in Check keep the count well inside an int.
    const int frames = std::max(1, static_cast<int>(std::lround(d.duration * d.sampleRate)));
    std::vector<float> out(frames);
    Random random(static_cast<uint32_t>(d.seed));
    const double dt = 1.0 / d.sampleRate;
    // The noise kind is all noise whatever its `noise` field says; the other kinds blend by that
    // share.
    const float noiseShare = d.kind == Kind::Noise ? 1.0f : d.noise;
    // One-pole low-pass coefficient for the cutoff.
    const float smoothing = d.lowpass > 0 ? 1.0f - std::exp(-2.0f * math::kPi * d.lowpass / d.sampleRate) : 1.0f;
    float filtered = 0;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = i * dt;
        float tone = 0;
        if (d.kind != Kind::Noise) {
            double hz = d.frequency;
            // The pitch moves by equal ratios in equal times: from 880 to 220 over 0.2 s it passes
            // 440 at 0.1 s, not 550. Both ends must be above zero, which Check has ensured.
            if (d.kind == Kind::Sweep) hz = d.from * std::pow(static_cast<double>(d.to) / d.from, t / d.duration);
            tone = Oscillator(d.wave, phase);
            // The phase is summed step by step instead of computed as hz * t, so a changing
            // frequency bends the wave without jumps. Taking off the whole part keeps it in 0..1
            // for Oscillator.
            phase += hz * dt;
            phase -= std::floor(phase);
        }
        float noise = noiseShare > 0 ? random.Range(-1.0f, 1.0f) : 0.0f;
        float v = tone * (1.0f - noiseShare) + noise * noiseShare;
        // Moves part of the way to the new value each frame; with smoothing at 1 the input passes
        // through unchanged.
        filtered += smoothing * (v - filtered);
        // Attack and release multiply, so a clip shorter than both still fades in and out.
        const float tf = static_cast<float>(t);
        float envelope = 1.0f;
        if (d.attack > 0) envelope *= math::Clamp01(tf / d.attack);
        // With duration 0.2 and release 0.05, the factor is 1 until 0.15 s and 0.5 at 0.175 s.
        if (d.release > 0) envelope *= math::Clamp01((d.duration - tf) / d.release);
        out[i] = filtered * envelope;
    }
    // The volume is the peak: a filtered or enveloped sound reaches it too, so effects are matched in loudness.
    ScaleToPeak(out, d.volume);
    return out;
}

// Measures by absolute value, so a negative peak counts too: a loudest sample of -0.25 with peak
// 0.5 doubles them all. Skipping silence avoids a division by zero.
void ClipSynth::ScaleToPeak(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
        for (float& v : samples) v *= peak / loudest;
}

std::shared_ptr<AudioClip> ClipSynth::Make(const Description& d, std::string name) {
    return AudioClip::FromSamples(std::move(name), d.sampleRate, 1, Render(d));
}

std::shared_ptr<AudioClip> ClipSynth::FromText(const std::string& text, const std::string& label, std::string& error) {
    Json j;
    if (!SceneLoader::ParseJson(text, label, j, error)) return nullptr;
    ReadContext ctx(label, &AssetDatabase::Instance());
    Description d;
    // A read can collect several errors; the first one is reported.
    if (!FieldCodec<Description>::Read(d, j, ctx)) {
        error = ctx.Errors().front();
        return nullptr;
    }
    // Render would refuse the same description, but only by returning no samples; checking here
    // gives the caller the reason.
    if (std::string problem = Check(d); !problem.empty()) {
        error = label + ": " + problem;
        return nullptr;
    }
    return Make(d, label);
}

std::shared_ptr<AudioClip> ClipSynth::LoadFile(const std::string& path, std::string& error) {
    const std::string file = std::filesystem::path(path).filename().string();
    const std::string suffix = kFileSuffix;
    // The <= also refuses a file named just ".sfx.json", which would leave an empty clip name.
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
        error = path + ": sound descriptions are named <name>" + suffix;
        return nullptr;
    }
    return LoadNamed(path, suffix, &ClipSynth::FromText, error);
}

std::shared_ptr<AudioClip> ClipSynth::LoadNamed(const std::string& path, const std::string& suffix,
                                                std::shared_ptr<AudioClip> (*fromText)(const std::string& text,
                                                                                       const std::string& label,
                                                                                       std::string& error),
                                                std::string& error) {
    const std::string file = std::filesystem::path(path).filename().string();
    std::string text;
    if (!SceneLoader::ReadFile(path, text, error)) return nullptr;
    auto clip = fromText(text, path, error);
    // "hit.sfx.json" becomes "hit". The ending is cut by length alone, so the caller must already
    // know that the file ends in `suffix`.
    if (clip) clip->SetName(file.substr(0, file.size() - suffix.size()));
    return clip;
}

}  // namespace zv
