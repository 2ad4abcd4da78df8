/*
 * Turns texture assets into GL textures on first request and hands out their GL names from then
 * on. ByName finds the asset and passes it to Get, which looks it up by address and calls Make
 * when there is no valid entry. Make returns 0 on failure, and Get then stores the shared white
 * texture in the entry, so callers still have something to draw with and the attempt is not
 * repeated while that entry stands. Sizes are kept by GL name.
 */
#include "platform/desktop/GlTextureCache.h"

#include "platform/data/AssetDatabase.h"
#include "platform/desktop/PngFile.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

#include "platform/desktop/Gl.h"

#include <algorithm>

namespace zv {

GlTextureCache::GlTextureCache() {
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    white = Upload(4, 4, pixels.data(), false, false, false);
    sizes[white] = {4, 4};
}

GlTextureCache::~GlTextureCache() {
    // Entries of failed textures share the white texture's name, which is deleted once, after the
    // loop.
    for (auto& [key, e] : entries)
        if (e.id != white) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white);
}

unsigned GlTextureCache::UploadWithLevels(int width, int height, const uint8_t* pixels,
                                          const std::vector<std::vector<uint8_t>>& levels, bool bilinear, bool repeat) {
    const unsigned id = Upload(width, height, pixels, bilinear, repeat, false);
    int w = width, h = height, level = 0;
    for (const auto& p : levels) {
        // Each side halves but stays at 1 or more: an 8 x 2 image expects levels of 4 x 1, 2 x 1
        // and 1 x 1.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    }
    // Tells GL where the chain ends; with a mipmap filter, a texture lacking levels it expects
    // counts as incomplete. This and the filter below act on the texture Upload left bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    level == 0 ? (bilinear ? GL_LINEAR : GL_NEAREST)
                               : (bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST));
    return id;
}

unsigned GlTextureCache::Upload(int width, int height, const uint8_t* pixels, bool bilinear, bool repeat,
                                bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps matter only when shrinking, so the magnification filter has no mipmap form.
    GLint mag = bilinear ? GL_LINEAR : GL_NEAREST;
    GLint min = mipmaps ? (bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// Width and height are written only on success; 0 tells Get to fall back to white.
unsigned GlTextureCache::Make(const Texture& texture, int& width, int& height) {
    const bool bilinear = texture.filter == Texture::Filter::Bilinear;
    const bool repeat = texture.wrap == Texture::Wrap::Repeat;
    if (texture.procedural != Texture::Procedural::None) {
        std::vector<uint8_t> pixels = texture.Pixels();
        if (pixels.empty()) return 0;
        width = texture.width;
        height = texture.height;
        return Upload(width, height, pixels.data(), bilinear, repeat, texture.mipmaps);
    }
    PngFile::Image image;
    std::string error;
    if (!PngFile::Read(texture.file, image, error)) {
        Log::Error("Texture {0}: {1}; drawn white", texture.Name(), error);
        return 0;
    }
    width = image.width;
    height = image.height;
    return Upload(width, height, image.pixels.data(), bilinear, repeat, texture.mipmaps);
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white;
    auto it = entries.find(texture.get());
    // A freed texture's address can come back for a new one: the weak pointer tells them apart.
    if (it != entries.end() && it->second.source.lock() == texture) return it->second.id;
    // An entry that reaches this point belongs to another texture that once had this address. Its
    // GL texture goes with it, unless it is the shared white one.
    if (it != entries.end()) {
        if (it->second.id != white) glDeleteTextures(1, &it->second.id);
        entries.erase(it);
    }
    Entry e;
    // Held weakly, so the cache does not keep the asset alive.
    e.source = texture;
    e.id = Make(*texture, e.width, e.height);
    if (e.id == 0) {
        e.id = white;
        e.width = e.height = 4;
    }
    // GL may hand out the name of a deleted texture again, so this overwrites any size still
    // stored under it.
    sizes[e.id] = {e.width, e.height};
    return entries.emplace(texture.get(), e).first->second.id;
}

unsigned GlTextureCache::ByName(const std::string& name) {
    if (name.empty() || name == Sprite::kWhiteTexture) return white;
    auto texture = AssetDatabase::Instance().Find<Texture>(name);
    // A missing name is not cached as white, only its report is: the error appears once, yet the
    // texture is found if it is loaded later.
    if (!texture) {
        if (!reportedNames[name]) Log::Error("Sprite texture {0} is not loaded; drawn white", name);
        reportedNames[name] = true;
        return white;
    }
    return Get(texture);
}

void GlTextureCache::SizeOf(unsigned glTexture, int& width, int& height) const {
    auto it = sizes.find(glTexture);
    // Unknown names give 1 x 1 rather than zero, so a caller can divide by the size.
    width = it != sizes.end() ? it->second.first : 1;
    height = it != sizes.end() ? it->second.second : 1;
}

}  // namespace zv
