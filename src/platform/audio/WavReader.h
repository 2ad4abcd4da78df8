#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

// Reads RIFF/WAVE files holding 16-bit PCM or 32-bit float samples, mono or stereo. Anything else,
// and any file cut short, is refused with a message that names the file and what is wrong.
class WavReader {
public:
    static std::shared_ptr<AudioClip> ReadFile(const std::string& path, std::string& error);
    // `label` names the data in messages; the clip is named after it too.
    static std::shared_ptr<AudioClip> ReadBytes(const std::vector<uint8_t>& bytes, const std::string& label,
                                                std::string& error);
};

}  // namespace zv
