/*
 * Plays voices through OpenAL, on a sound card or, where the loopback extension exists, into
 * memory through Render. CreateVoice takes a source for the voice and a buffer from BufferFor,
 * Apply passes the voice's settings to the source at creation and on each update, and StopVoice
 * gives the source back. Voices playing the same clip in the same form share a buffer, whose user
 * count keeps it from being freed while it sounds. The AL calls act on the current context, which
 * MakeContext sets.
 */
#include "platform/desktop/OpenAlMixer.h"

#include "platform/engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device (mixing without a sound card) is an extension the browser's OpenAL does not have.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ZV_OPENAL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }

// Channels are interleaved: in stereo, frame 2 of channel 1 lands at index 5. Clamping comes
// before scaling, so a sample of 1.5 becomes 32767 instead of overflowing 16 bits.
std::vector<int16_t> ToPcm16(const AudioClip& clip, bool mono) {
    const int frames = clip.FrameCount();
    const int channels = mono ? 1 : clip.Channels();
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    auto pcm = [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * channels + c] = pcm(mono ? clip.MonoAt(f) : clip.At(f, c));
    return out;
}

}  // namespace

bool OpenAlMixer::MakeContext(void* d, const int* attributes) {
    // Stored before anything can fail, so the mixer owns the device from here on and its
    // destructor closes it when the caller drops the mixer.
    device = d;
    context = alcCreateContext(Device(device), attributes);
    if (!context || !alcMakeContextCurrent(static_cast<ALCcontext*>(context))) return false;
    // Gain stays full within a source's reference distance, then falls off, and stops falling at
    // its maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::OpenDevice(const std::string& name) {
    ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!d) {
        Log::Warning("Sound: no audio device{0}; the game runs silent", name.empty() ? "" : " named " + name);
        return nullptr;
    }
    std::unique_ptr<OpenAlMixer> m(new OpenAlMixer());
    if (!m->MakeContext(d, nullptr)) {
        Log::Warning("Sound: the audio device cannot be used; the game runs silent");
        return nullptr;
    }
    // Asked of the opened device, since an empty request leaves the choice to OpenAL.
    const ALCchar* opened = alcGetString(d, ALC_DEVICE_SPECIFIER);
    m->deviceName = opened ? opened : "";
    return m;
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::OpenLoopback(int sampleRate) {
#ifndef ZV_OPENAL_LOOPBACK
    Log::Warning("Sound: this OpenAL cannot mix at {0} Hz without a device", sampleRate);
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("Sound: the OpenAL library cannot mix without a device");
        return nullptr;
    }
    // Extension functions are looked up at run time, as the library need not export them. The null
    // device asks about the library as a whole.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* d = open ? open(nullptr) : nullptr;
    if (!d) {
        Log::Warning("Sound: no loopback device");
        return nullptr;
    }
    std::unique_ptr<OpenAlMixer> m(new OpenAlMixer());
    m->loopback = true;
    m->deviceName = "loopback";
    // Render provides two floats per frame, so the device must mix in exactly this format. The
    // list is pairs of key and value, ended by a zero.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!m->MakeContext(d, attributes)) {
        Log::Warning("Sound: the loopback device refused stereo float at {0} Hz", sampleRate);
        return nullptr;
    }
    return m;
#endif
}

OpenAlMixer::~OpenAlMixer() {
    // The order matters. Sources go first because OpenAL refuses to delete a buffer still attached
    // to one, and both need the context current. The context is then released and destroyed before
    // the device, which cannot close while it has contexts or buffers.
    if (context) alcMakeContextCurrent(static_cast<ALCcontext*>(context));
    for (auto& [id, p] : voices) alDeleteSources(1, &p.source);
    voices.clear();
    for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.id);
    buffers.clear();
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context));
    }
    if (device) alcCloseDevice(Device(device));
}

OpenAlMixer::Buffer* OpenAlMixer::BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono) {
    // The lowest bit of the key tells the mono form from the clip's own, which relies on clip
    // addresses being even. A clip at 0x1000 has keys 0x1001 and 0x1000, so both forms can exist
    // side by side.
    const uintptr_t key = reinterpret_cast<uintptr_t>(clip.get()) | (mono ? 1u : 0u);
    auto it = buffers.find(key);
    // A matching address is not enough, since it may belong to a later clip; the weak pointer must
    // still lead to this one.
    if (it != buffers.end() && it->second.clip.lock() == clip) return &it->second;
    // The old clip's buffer is idle, so it can make way for the new one under the same key.
    if (it != buffers.end() && it->second.users == 0) {
        alDeleteBuffers(1, &it->second.id);
        buffers.erase(it);
    } else if (it != buffers.end()) {
        // A new clip at a freed clip's address while the old buffer still sounds: keep both apart.
        Log::Warning("Sound: clip {0} reuses a playing buffer; not played", clip->Name());
        return nullptr;
    }
    if (clip->FrameCount() <= 0 || clip->SampleRate() <= 0 || clip->Channels() < 1 || clip->Channels() > 2) {
        Log::Warning("Sound: clip {0} has no playable samples", clip->Name());
        return nullptr;
    }
    const bool asMono = mono || clip->Channels() == 1;
    std::vector<int16_t> pcm = ToPcm16(*clip, asMono);
    Buffer b;
    b.clip = clip;
    alGenBuffers(1, &b.id);
    alBufferData(b.id, asMono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b.id);
        Log::Warning("Sound: clip {0} could not be uploaded", clip->Name());
        return nullptr;
    }
    // The pointer leads into the map, so it is good only until this entry is erased.
    return &buffers.emplace(key, b).first->second;
}

// Sends a voice's current settings to its source, then starts, pauses or resumes it as needed.
// Whether the voice is placed was fixed at creation, because the buffer was chosen to suit it, so
// later changes of spatialBlend have no effect here.
void OpenAlMixer::Apply(const Playing& p, const Voice& v, bool created) {
    const ALuint s = p.source;
    alSourcef(s, AL_GAIN, std::max(v.volume, 0.0f));
    // OpenAL needs a positive pitch; a stopped clock is a pause, handled below.
    alSourcef(s, AL_PITCH, std::max(v.pitch, 0.01f));
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    if (p.placed) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        // OpenAL looks along negative z while this engine's forward is positive z, so z changes
        // sign here and in SetListener alike; flipping only one would mirror the scene.
        alSource3f(s, AL_POSITION, v.position.x, v.position.y, -v.position.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(v.minDistance, 0.001f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(v.maxDistance, v.minDistance));
        // With a minimum distance of 2, a source 4 away plays at 2 / (2 + (4 - 2)), half its gain.
        alSourcef(s, AL_ROLLOFF_FACTOR, 1);
    } else {
        // Placed on the listener and without rolloff, the sound keeps its gain wherever the
        // listener goes.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
    ALint state = AL_INITIAL;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (created) {
        // Set before playing, so that the sound begins at the offset; on a voice created paused it
        // waits for the first play.
        alSourcef(s, AL_SEC_OFFSET, static_cast<float>(std::max(v.startTime, 0.0)));
        if (!v.paused) alSourcePlay(s);
    } else if (v.paused && state == AL_PLAYING) {
        alSourcePause(s);
    } else if (!v.paused && (state == AL_PAUSED || state == AL_INITIAL)) {
        // A voice created paused has never started: its start offset is still pending.
        alSourcePlay(s);
    }
}

AudioMixer::VoiceId OpenAlMixer::CreateVoice(const Voice& v) {
    // Taken before anything can fail, so a voice that cannot play still has an id of its own. That
    // id is not in `voices`: updates and stops ignore it, and IsStopped answers true.
    const VoiceId id = ++next;
    Playing p;
    if (!v.clip) return id;
    // Half placed or more counts as placed: OpenAL has no partial blend.
    const bool placed = v.spatialBlend >= 0.5f;
    // Placed voices ask for the mono form because OpenAL normally positions only mono buffers in
    // space.
    Buffer* b = BufferFor(v.clip, placed);
    if (!b) return id;
    // Clears any older error, so the check below sees only that of alGenSources.
    alGetError();
    alGenSources(1, &p.source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedSources) Log::Warning("Sound: out of OpenAL sources; some sounds are dropped");
        warnedSources = true;
        return id;
    }
    p.placed = placed;
    // Counted only once a source is secured, so the early returns above leave the count right.
    // StopVoice takes it back.
    ++b->users;
    alSourcei(p.source, AL_BUFFER, static_cast<ALint>(b->id));
    Apply(p, v, true);
    p.paused = v.paused;
    voices.emplace(id, p);
    return id;
}

void OpenAlMixer::UpdateVoice(VoiceId id, const Voice& v) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    Apply(it->second, v, false);
    it->second.paused = v.paused;
}

void OpenAlMixer::StopVoice(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    Playing& p = it->second;
    ALint buffer = 0;
    // Read before the buffer is detached, as this name is what leads back to the entry whose user
    // count must drop.
    alGetSourcei(p.source, AL_BUFFER, &buffer);
    alSourceStop(p.source);
    alSourcei(p.source, AL_BUFFER, 0);
    alDeleteSources(1, &p.source);
    for (auto& [key, b] : buffers)
        if (static_cast<ALint>(b.id) == buffer) --b.users;
    voices.erase(it);
}

void OpenAlMixer::SetListener(const Listener& l) {
    // OpenAL takes the forward vector, then the up vector. With no rotation this gives (0, 0, -1)
    // and (0, 1, 0), its own default.
    const Vec3 forward = l.rotation * Vec3(0, 0, 1), up = l.rotation * Vec3(0, 1, 0);
    alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlMixer::Advance(float) {
    // Buffers whose clip is gone and that nothing plays are freed here, off the voice calls.
    for (auto it = buffers.begin(); it != buffers.end();) {
        // Both conditions are needed: a live clip may be played again without a new upload, and a
        // playing buffer cannot be deleted.
        if (it->second.users <= 0 && it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlMixer::IsStopped(VoiceId id) const {
    auto it = voices.find(id);
    if (it == voices.end() || !it->second.source) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

std::vector<float> OpenAlMixer::Render(int frames) {
    // Two floats per frame, left and right, so 480 frames give 960. Without a loopback device the
    // result is silence of that length, and a count of zero or less gives an empty vector.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback || frames <= 0) return out;
#ifdef ZV_OPENAL_LOOPBACK
    // Looked up on the first call and kept; if it is not found, the silence is returned as it is.
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render) render(Device(device), out.data(), frames);
#endif
    return out;
}

}  // namespace zv
