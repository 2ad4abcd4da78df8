#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv {

class Texture;

// GPU copies of texture assets, made on first use: procedural ones from their pixels, image files
// decoded here. A texture that cannot be made is reported once and drawn as plain white.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    unsigned Get(const std::shared_ptr<Texture>& texture);
    // A sprite's texture by asset name; "white" is the backend's own.
    unsigned ByName(const std::string& name);
    unsigned White() const { return white; }
    // Width and height of what Get or ByName uploaded (the white texture is 4 x 4).
    void SizeOf(unsigned glTexture, int& width, int& height) const;
    int Count() const { return static_cast<int>(entries.size()); }

    // RGBA8, bottom row first.
    static unsigned Upload(int width, int height, const uint8_t* pixels, bool bilinear, bool repeat, bool mipmaps);
    // With a mipmap chain made beforehand (each level half the one above, to 1x1), so the driver makes none.
    static unsigned UploadWithLevels(int width, int height, const uint8_t* pixels,
                                     const std::vector<std::vector<uint8_t>>& levels, bool bilinear, bool repeat);

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        int width = 0;
        int height = 0;
    };
    unsigned Make(const Texture& texture, int& width, int& height);

    unsigned white = 0;
    std::unordered_map<const Texture*, Entry> entries;
    std::unordered_map<unsigned, std::pair<int, int>> sizes;
    std::unordered_map<std::string, bool> reportedNames;
};

}  // namespace zv
