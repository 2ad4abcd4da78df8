/*
 * Turns the bytes of a WAV file into a clip of float samples. ReadFile loads the file and hands
 * the bytes to ReadBytes, which walks the chunks once, keeps the format fields and a pointer to
 * the sample data, checks them together and only then converts. Each refusal sets the error string
 * and returns null, so no clip is built until the checks have passed. The data pointer points into
 * the caller's byte vector, which is why the samples are copied out before returning.
 */
#include "platform/audio/WavReader.h"

#include <fmt/core.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zv {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of p matters: bytes 01 02 give 0x0201, which is 513.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::string FormatName(uint16_t format, uint16_t bits) {
    if (format == kFormatPcm) return fmt::format("{0}-bit PCM", bits);
    if (format == kFormatFloat) return fmt::format("{0}-bit float", bits);
    return fmt::format("format code {0}", format);
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::ReadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = ReadBytes(bytes, path, error);
    // ReadBytes named the clip after the full path, which suits messages; here it gets the bare
    // stem, so sounds/step.wav becomes step.
    if (clip) clip->SetName(std::filesystem::path(path).stem().string());
    return clip;
}

std::shared_ptr<AudioClip> WavReader::ReadBytes(const std::vector<uint8_t>& bytes, const std::string& label,
                                                std::string& error) {
    auto fail = [&](const std::string& problem) -> std::shared_ptr<AudioClip> {
        error = label + ": " + problem;
        return nullptr;
    };
    const size_t size = bytes.size();
    // The header is "RIFF", a four-byte size and "WAVE". The size field is not looked at; the
    // limits below come from the real byte count.
    if (size < 12) return fail(fmt::format("too short for a WAV file ({0} bytes)", size));
    const uint8_t* b = bytes.data();
    if (!Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t sampleRate = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;

    size_t at = 12;
    while (at < size && !data) {
        // Since at is below size, the subtraction cannot wrap. Passing this check also keeps
        // available from wrapping when the 8 header bytes are taken off.
        if (size - at < 8) return fail(fmt::format("truncated chunk header at byte {0}", at));
        const uint8_t* chunk = b + at;
        const uint32_t chunkSize = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            if (chunkSize < 16)
                return fail(fmt::format("format chunk is {0} bytes, at least 16 are needed", chunkSize));
            if (chunkSize > available)
                return fail(fmt::format("truncated: the format chunk holds {0} bytes but only {1} follow", chunkSize,
                                        available));
            format = U16(b + body);
            channels = U16(b + body + 2);
            sampleRate = U32(b + body + 4);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            if (format == kFormatExtensible) {
                // The real format code leads the sub-format identifier.
                if (chunkSize < 40)
                    return fail(fmt::format("extensible format chunk is {0} bytes, 40 are needed", chunkSize));
                // Replaces the wrapper code, so the checks after the loop see the actual sample
                // format and need no case for extensible files.
                format = U16(b + body + 24);
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return fail("data chunk comes before the format chunk");
            if (chunkSize > available)
                return fail(
                    fmt::format("truncated: the data chunk holds {0} bytes but only {1} follow", chunkSize, available));
            data = b + body;
            dataSize = chunkSize;
            break;
        }
        if (chunkSize > available) return fail(fmt::format("truncated: chunk at byte {0} runs past the end", at));
        // For example, a chunk at byte 12 with 3 bytes of content has its body at 20 and the next
        // chunk at 24. If the pad byte is missing at the end of the file, at lands one past size
        // and the loop simply ends.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("no format chunk");
    if (!data) return fail("no data chunk");

    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32)
        return fail(
            fmt::format("unsupported sample format {0} (16-bit PCM or 32-bit float only)", FormatName(format, bits)));
    if (channels != 1 && channels != 2)
        return fail(fmt::format("unsupported channel count {0} (mono or stereo only)", channels));
    if (sampleRate < 1000 || sampleRate > 384000) return fail(fmt::format("implausible sample rate {0}", sampleRate));
    const int bytesPerSample = bits / 8;
    // For 16-bit stereo this must be 2 * 2 = 4. A match also proves blockAlign is not zero, which
    // the remainder below depends on.
    if (blockAlign != channels * bytesPerSample)
        return fail(fmt::format("block size {0} does not match {1} channel(s) of {2} bytes", blockAlign, channels,
                                bytesPerSample));
    if (dataSize % blockAlign != 0)
        return fail(fmt::format("truncated: the data chunk ends inside a sample frame ({0} bytes)", dataSize));

    // Counts single samples over both channels, still interleaved: 8 bytes of 16-bit stereo are 4
    // samples, or 2 frames.
    const size_t count = dataSize / bytesPerSample;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytesPerSample;
        if (pcm16) {
            // The cast to a signed type brings back negative values: 0xC000 is -16384 and becomes
            // -0.5. The range runs from -1 to just under 1.
            samples[i] = static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        } else {
            uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            // One bad sample would poison every mix it is part of.
            samples[i] = std::isfinite(v) ? v : 0.0f;
        }
    }
    return AudioClip::FromSamples(label, static_cast<int>(sampleRate), channels, std::move(samples));
}

}  // namespace zv
