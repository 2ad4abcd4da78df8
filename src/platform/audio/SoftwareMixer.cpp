/*
 * Resamples the playing voices and sums them into one stereo buffer. Creating, updating and
 * stopping voices, setting the listener and mixing all take the mutex, so such a change lands
 * between mixed blocks. Each voice keeps its own fractional position in its clip, which moves only
 * while it is mixed. A voice that runs out is marked done and stays in the map until StopVoice.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace zv {

SoftwareMixer::SoftwareMixer(int sampleRate) : sampleRate(std::max(1, sampleRate)) {}

AudioMixer::VoiceId SoftwareMixer::CreateVoice(const Voice& voice) {
    std::lock_guard lock(mutex);
    VoiceId id = ++next;
    Playing p;
    p.voice = voice;
    // Seconds become clip frames: 0.5 s into a 22050 Hz clip is frame 11025. A negative start
    // counts as 0.
    p.frame = voice.clip ? std::max(0.0, voice.startTime) * voice.clip->SampleRate() : 0;
    // MixVoice dereferences the clip and wraps by its length, so a voice with no clip or no frames
    // must never reach it.
    p.done = !voice.clip || voice.clip->FrameCount() == 0;
    voices[id] = std::move(p);
    return id;
}

void SoftwareMixer::UpdateVoice(VoiceId id, const Voice& voice) {
    std::lock_guard lock(mutex);
    auto it = voices.find(id);
    if (it == voices.end()) return;
    // The clip and position stay what the voice was created with.
    auto clip = it->second.voice.clip;
    it->second.voice = voice;
    it->second.voice.clip = std::move(clip);
}

void SoftwareMixer::StopVoice(VoiceId id) {
    std::lock_guard lock(mutex);
    voices.erase(id);
}

void SoftwareMixer::SetListener(const Listener& value) {
    std::lock_guard lock(mutex);
    listener = value;
}

int SoftwareMixer::VoiceCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(voices.size());
}

void SoftwareMixer::SetCapture(bool on) {
    capture = on;
    pendingFrames = 0;
}

void SoftwareMixer::Advance(float realSeconds) {
    if (!capture || realSeconds <= 0) return;
    // Carry the fraction so frame after frame the mixed length matches real time exactly.
    pendingFrames += static_cast<double>(realSeconds) * sampleRate;
    // At 48000, a step of 0.0101 s is 484.8 frames: 484 are mixed now and 0.8 waits for the next
    // call.
    const int frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    if (frames <= 0) return;
    const size_t at = captured.size();
    captured.resize(at + static_cast<size_t>(frames) * 2);
    // The pointer is taken after the resize, which may move the buffer.
    Mix(captured.data() + at, frames);
}

std::vector<float> SoftwareMixer::Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2);
    Mix(out.data(), frames);
    return out;
}

void SoftwareMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // MixVoice adds to the buffer, so it has to start at zero.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex);
    // A paused voice is skipped whole, so it resumes from the same position.
    for (auto& [id, p] : voices)
        if (!p.done && !p.voice.paused) MixVoice(p, out, frames);
}

void SoftwareMixer::MixVoice(Playing& p, float* out, int frames) const {
    const Voice& v = p.voice;
    const AudioClip& clip = *v.clip;
    const int count = clip.FrameCount();
    const bool stereo = clip.Channels() == 2;
    // Clip frames per output frame: a 44100 Hz clip in a 48000 Hz mix steps 0.91875 at pitch 1.
    // Negative pitch counts as 0 and holds the position.
    const double step = std::max(0.0f, v.pitch) * static_cast<double>(clip.SampleRate()) / sampleRate;

    // 3D part: distance fall-off and balance, applied to the clip folded to mono.
    float left3d = 0, right3d = 0;
    const float blend = math::Clamp01(v.spatialBlend);
    if (blend > 0) {
        const Vec3 offset = v.position - listener.position;
        const float distance = glm::length(offset);
        // The floor keeps the gain from dividing by zero, and farthest is raised to nearest
        // because std::clamp needs ordered bounds.
        const float nearest = std::max(v.minDistance, 1e-4f);
        const float farthest = std::max(nearest, v.maxDistance);
        // With minDistance 2, a source 8 away plays at 0.25; anything closer than 2 stays at 1.
        const float gain = nearest / std::clamp(distance, nearest, farthest);
        const Vec3 right = listener.rotation * Axis::Right;
        // A source at the listener's own position has no direction, so it is centred.
        const float pan = distance > 1e-6f ? math::Clamp(glm::dot(offset / distance, right), -1.0f, 1.0f) : 0.0f;
        // Only the far side is turned down: pan 0.5 gives left 0.5 and right 1, and the centre
        // leaves both full.
        left3d = gain * (1.0f - std::max(0.0f, pan));
        right3d = gain * (1.0f + std::min(0.0f, pan));
    }
    const float flat = (1.0f - blend) * v.volume;
    left3d *= blend * v.volume;
    right3d *= blend * v.volume;

    for (int i = 0; i < frames; ++i) {
        if (p.frame >= count) {
            if (!v.loop) {
                p.done = true;
                return;
            }
            // Keeps the overshoot, so a loop stays in time: frame 100.5 of a 100-frame clip
            // becomes 0.5.
            p.frame = std::fmod(p.frame, count);
        }
        const int i0 = static_cast<int>(p.frame);
        const float frac = static_cast<float>(p.frame - i0);
        // Past the last frame a loop blends into its start and a one-off into silence.
        const int i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : count);
        float l = math::Lerp(clip.At(i0, 0), clip.At(i1, 0), frac);
        float r = stereo ? math::Lerp(clip.At(i0, 1), clip.At(i1, 1), frac) : l;
        const float mono = stereo ? 0.5f * (l + r) : l;
        out[2 * i] += flat * l + left3d * mono;
        out[2 * i + 1] += flat * r + right3d * mono;
        p.frame += step;
    }
}

}  // namespace zv
