/*
 * Moves RGBA8 images between memory and PNG files through stb, reversing the row order both ways
 * so that callers deal only with bottom-row-first pixels. Failures come back as false, with a
 * message that starts with the path.
 */
#include "platform/desktop/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace zv {
namespace {

// stb works top row first; the rest of the backend bottom row first.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[row * static_cast<size_t>(height - 1 - y)], pixels + row * y, row);
    return out;
}

}  // namespace

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                    std::string& error) {
    // The signs are tested before the sizes are multiplied as size_t, where a negative width would
    // turn huge. A 2 by 3 image must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        error = path + ": no image to write";
        return false;
    }
    std::vector<uint8_t> top = FlipRows(pixels.data(), width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, top.data(), width * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand whatever the file holds to four channels, the layout FlipRows
    // copies; out stays untouched when decoding fails.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = path + ": cannot be decoded as PNG (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels = FlipRows(data, w, h);
    stbi_image_free(data);
    return true;
}

}  // namespace zv
