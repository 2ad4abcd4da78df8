#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// RGBA8 images to and from PNG files. Pixels are bottom row first, as GL reads and uploads them.
class PngFile {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                      std::string& error);
    static bool Read(const std::string& path, Image& out, std::string& error);
};

}  // namespace zv
