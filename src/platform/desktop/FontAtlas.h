#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// A font rasterised once into an alpha atlas, with its metrics. Sizes are per unit of font size
// (a font size of 1 is the distance from the lowest descender to the highest ascender), so text
// of any size scales the same glyphs. Characters the atlas lacks draw as '?'.
class FontAtlas {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr float kBakePixels = 48;
    static constexpr int kAtlasSize = 1024;

    struct Glyph {
        // The quad relative to the pen on the baseline, y up.
        Vec2 min{0, 0}, max{0, 0};
        // Atlas coordinates, t from the atlas's first row.
        Vec2 uvMin{0, 0}, uvMax{0, 0};
        float advance = 0;
    };

    // The font file fontconfig picks for a family (it falls back to a similar installed font);
    // empty when fontconfig finds nothing at all.
    static std::string FindFontFile(const std::string& family = kDefaultFamily);
    // Null, with `error` set, when the file cannot be read or is not a font.
    static std::unique_ptr<FontAtlas> Load(const std::string& file, std::string& error);

    const Glyph& GlyphFor(char32_t c) const;
    bool HasGlyph(char32_t c) const;
    float Ascent() const { return ascent; }
    float LineHeight() const { return lineHeight; }
    // Widest line by the glyph advances, and the line count times the line height.
    Vec2 Measure(std::u32string_view characters, float fontSize) const;
    float LineWidth(std::u32string_view line, float fontSize) const;

    const std::string& File() const { return file; }
    // Coverage as RGBA8 (white, alpha = coverage), first row first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The smaller levels of a mipmap chain below Pixels(), halving down to 1x1, each a 2x2 box
    // filter of the level above: made once with the atlas (a driver doing it on a software
    // renderer took longer than the rest of start-up).
    const std::vector<std::vector<uint8_t>>& MipLevels() const { return mips; }
    int Width() const { return kAtlasSize; }
    int Height() const { return kAtlasSize; }

private:
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {{32, 126}, {160, 255}};

    std::string file;
    std::vector<uint8_t> pixels;
    std::vector<std::vector<uint8_t>> mips;
    std::vector<Glyph> glyphs;  // by range, then code point
    float ascent = 0;
    float lineHeight = 1.2f;
};

}  // namespace zv
