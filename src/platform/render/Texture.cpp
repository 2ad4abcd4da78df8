/*
 * Creates textures from PNG files or JSON descriptions and generates the pixels of procedural
 * ones. The loaders do not decode images: they read the size from the PNG header and keep the
 * path. Both return null with an error text on failure. Pixels gives data only for procedural
 * textures and computes it anew on each call.
 */
#include "platform/render/Texture.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace zv {

void Texture::DescribeFields(FieldTable<Texture>& t) {
    t.Add("file", &Texture::file)
        .Add("width", &Texture::width)
        .Add("height", &Texture::height)
        .Add("procedural", &Texture::procedural)
        .Add("cells", &Texture::cells)
        .Add("colorA", &Texture::colorA)
        .Add("colorB", &Texture::colorB)
        .Add("filter", &Texture::filter)
        .Add("wrap", &Texture::wrap)
        .Add("mipmaps", &Texture::mipmaps);
}

// The result has four bytes per pixel in the order red, green, blue, alpha, row by row with no
// padding. A texture without a pattern or without a positive size gives an empty vector.
std::vector<uint8_t> Texture::Pixels() const {
    if (procedural == Procedural::None || width <= 0 || height <= 0) return {};
    // Adding 0.5 rounds to the nearest value instead of cutting off: 0.5 becomes 128. Clamping
    // first keeps the result within a byte.
    auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    // The cast comes first so that the whole product is computed as size_t rather than int.
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    // At least one cell, so a zero or negative count gives a single colour.
    const int n = cells > 0 ? cells : 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an 8 x 8 texture and 2 cells, pixel (5, 1) lies in column 1 and row 0; the sum
            // is odd, so it gets colorB. Multiplying before dividing spreads the cells over sizes
            // that are not a multiple of the count. Patterns other than Checker are filled with
            // colorA.
            bool second = procedural == Procedural::Checker && ((x * n / width + y * n / height) % 2 == 1);
            const Color& c = second ? colorB : colorA;
            uint8_t* p = &out[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    return out;
}

std::shared_ptr<Texture> Texture::Checker(int width, int height, int cells) {
    auto t = std::make_shared<Texture>();
    t->SetName("Checker");
    t->procedural = Procedural::Checker;
    t->width = width;
    t->height = height;
    t->cells = cells;
    return t;
}

// Checks just the first 24 bytes, which hold the signature, the header chunk's length and name,
// and then width and height. Damage further on in the image is not noticed here.
bool Texture::ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    // A file shorter than 24 bytes fails the read and is reported like one that cannot be opened.
    if (!in || !in.read(reinterpret_cast<char*>(h), sizeof h)) {
        error = path + ": cannot be read as an image";
        return false;
    }
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, signature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        error = path + ": not a PNG image";
        return false;
    }
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 0 make 256. Assembling
    // them by shifts gives the same result on any machine.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    width = be(16);
    height = be(20);
    if (width <= 0 || height <= 0) {
        error = path + ": PNG header gives a size of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::LoadImageFile(const std::string& path, std::string& error) {
    auto t = std::make_shared<Texture>();
    if (!ReadPngSize(path, t->width, t->height, error)) return nullptr;
    t->file = path;
    return t;
}

std::shared_ptr<Texture> Texture::LoadDescription(const std::string& path, std::string& error) {
    std::string text;
    Json doc;
    if (!SceneLoader::ReadFile(path, text, error) || !SceneLoader::ParseJson(text, path, doc, error)) return nullptr;
    ReadContext ctx(path, &AssetDatabase::Instance());
    auto t = std::make_shared<Texture>();
    if (!FieldCodec<Texture>::Read(*t, doc, ctx)) {
        // Only the first field error is passed on; the general text covers a failed read that left
        // none.
        error = ctx.Errors().empty() ? path + ": not a texture description" : ctx.Errors().front();
        return nullptr;
    }
    if (t->procedural == Procedural::None) {
        if (t->file.empty()) {
            error = path + ": a texture needs a \"file\" or a \"procedural\" pattern";
            return nullptr;
        }
        namespace fs = std::filesystem;
        // The file name is relative to the description's own folder, so textures/wall.json naming
        // wall.png leads to textures/wall.png. An absolute path replaces the folder altogether.
        fs::path image = fs::path(path).parent_path() / t->file;
        int w = 0, h = 0;
        // The header is read even when the description gives both dimensions, so a missing or
        // wrong image fails at load time.
        if (!ReadPngSize(image.string(), w, h, error)) {
            error = path + ": file: " + error;
            return nullptr;
        }
        t->file = image.string();
        // A positive size in the description wins, each dimension by itself: width 64 with no
        // height and a 128 x 128 image gives 64 x 128.
        if (t->width <= 0) t->width = w;
        if (t->height <= 0) t->height = h;
    } else if (t->width <= 0 || t->height <= 0) {
        // A pattern has no image to take a size from, and Pixels would return nothing for it.
        error = path + ": a procedural texture needs a positive width and height, got " + std::to_string(t->width) +
                " x " + std::to_string(t->height);
        return nullptr;
    }
    return t;
}

}  // namespace zv
