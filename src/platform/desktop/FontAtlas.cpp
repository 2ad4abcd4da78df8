/*
 * Finds a font file, bakes its glyphs into one square bitmap and answers layout questions from the
 * result. Load packs each range with stb_truetype, converts the metrics to units of font size, and
 * builds the RGBA pixels with their mip chain. Glyphs are stored in the order of kRanges, and
 * GlyphFor depends on that order to compute its index. Measuring uses the same glyph advances,
 * scaled by the font size.
 */
#include "platform/desktop/FontAtlas.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zv {

#ifdef __EMSCRIPTEN__
// The page's file package carries the one font the game draws with.
std::string FontAtlas::FindFontFile(const std::string&) { return "/fonts/DejaVuSans.ttf"; }
#else
std::string FontAtlas::FindFontFile(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        // Both substitutions must come before the match: they apply the user's configuration and
        // fill in the defaults that matching expects.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &outcome);
        FcChar8* path = nullptr;
        // The path belongs to the matched pattern, so it is copied into the result before that
        // pattern is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            result = reinterpret_cast<const char*>(path);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}
#endif

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the font file cannot be read";
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (data.empty() || offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->file = path;
    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the one pixel of padding keeps neighbouring glyphs
    // from bleeding into each other when filtered.
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = path + ": cannot start the glyph atlas";
        return nullptr;
    }
    std::vector<stbtt_packedchar> packed;
    bool ok = true;
    for (const Range& r : kRanges) {
        // Both ends are included: 32 to 126 gives 95 glyphs and 160 to 255 gives 96.
        const int count = static_cast<int>(r.last - r.first + 1);
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(count));
        // Once one range fails the later ones are not packed, and the whole atlas is given up
        // below.
        ok = ok && stbtt_PackFontRange(&pack, data.data(), offset, kBakePixels, static_cast<int>(r.first), count,
                                       chars.data());
        packed.insert(packed.end(), chars.begin(), chars.end());
    }
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = path + ": the glyphs do not fit the atlas";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Dividing by the bake size leaves a factor from font units to a font size of 1. With ascent
    // 1800 and descent -600 it is 1/2400, so the ascent becomes 0.75; descent is negative, so
    // subtracting it adds to the line height.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels) / kBakePixels;
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    const float inv = 1.0f / kBakePixels;
    for (const stbtt_packedchar& c : packed) {
        Glyph g;
        // stb measures y downwards and glyphs here go upwards, so the signs flip and top and
        // bottom trade places: yoff -36 and yoff2 0 give a quad from 0 to 0.75. The texture rows
        // swap likewise, with uvMin taking the lower edge y1.
        g.min = {c.xoff * inv, -c.yoff2 * inv};
        g.max = {c.xoff2 * inv, -c.yoff * inv};
        g.uvMin = {static_cast<float>(c.x0) / kAtlasSize, static_cast<float>(c.y1) / kAtlasSize};
        g.uvMax = {static_cast<float>(c.x1) / kAtlasSize, static_cast<float>(c.y0) / kAtlasSize};
        g.advance = c.xadvance * inv;
        atlas->glyphs.push_back(g);
    }
    auto toRgba = [](const std::vector<unsigned char>& a) {
        std::vector<uint8_t> rgba(a.size() * 4, 255);
        for (size_t i = 0; i < a.size(); ++i) rgba[i * 4 + 3] = a[i];
        return rgba;
    };
    atlas->pixels = toRgba(alpha);
    // Colour is white throughout, so only coverage needs filtering.
    for (int size = kAtlasSize; size > 1; size /= 2) {
        // Sizes run from 512 down to 1, ten levels in all. The added 2 rounds to nearest:
        // coverages 255, 255, 0 and 0 average to 128, not 127.
        const int half = size / 2;
        std::vector<unsigned char> next(static_cast<size_t>(half) * half);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x) {
                const size_t i = static_cast<size_t>(2 * y) * size + 2 * x;
                next[static_cast<size_t>(y) * half + x] = static_cast<unsigned char>(
                    (alpha[i] + alpha[i + 1] + alpha[i + size] + alpha[i + size + 1] + 2) / 4);
            }
        alpha.swap(next);
        atlas->mips.push_back(toRgba(alpha));
    }
    return atlas;
}

bool FontAtlas::HasGlyph(char32_t c) const {
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// Skips the sizes of earlier ranges, then adds the offset within the matching one: code point 233
// is at 95 + 73 = 168. The fallback needs '?' to stay in the first range, where it has index 31.
const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t c) const {
    size_t base = 0;
    for (const Range& r : kRanges) {
        if (c >= r.first && c <= r.last) return glyphs[base + (c - r.first)];
        base += r.last - r.first + 1;
    }
    return glyphs['?' - kRanges[0].first];
}

// Adds advances only, without kerning. A newline would be counted as a '?', so Measure splits the
// lines first.
float FontAtlas::LineWidth(std::u32string_view line, float fontSize) const {
    float w = 0;
    for (char32_t c : line) w += GlyphFor(c).advance;
    return w * fontSize;
}

Vec2 FontAtlas::Measure(std::u32string_view chars, float fontSize) const {
    if (chars.empty()) return {0, 0};
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The comparison includes the end so that a trailing newline opens one more empty line: "a\n"
    // measures two lines high.
    while (start <= chars.size()) {
        size_t end = chars.find(U'\n', start);
        if (end == std::u32string_view::npos) end = chars.size();
        widest = std::max(widest, LineWidth(chars.substr(start, end - start), fontSize));
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight * fontSize};
}

}  // namespace zv
