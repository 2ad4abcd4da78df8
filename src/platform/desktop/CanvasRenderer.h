#pragma once

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Canvas;
class Graphic;
class Image;
class Text;

// Draws interfaces over the 3D view: images (stretched, nine-sliced, or filled by the image's own
// fill rule in the shader) and texts from the font atlas with each character's colour. Quads are
// gathered in screen pixels and sent in one draw per texture change.
class CanvasRenderer {
public:
    // Needs a current GL context. Without a font (none found, or unreadable) texts are not drawn,
    // after one error; null only when the shaders do not build.
    static std::unique_ptr<CanvasRenderer> Create(GlTextureCache& textures, std::unique_ptr<FontAtlas> font,
                                                  std::string& error);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void Begin(int screenWidth, int screenHeight);
    void DrawCanvas(const Canvas& canvas);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    // Plain shapes for the backend's own overlays, in screen pixels.
    void DrawRect(const UiRect& rect, const Color& color);
    // One line centred in the rectangle.
    void DrawLabel(const std::string& utf8, const UiRect& rect, float fontSize, const Color& color);
    // Sends what is gathered; returns the draw calls made since Begin.
    int End();

    const FontAtlas* Font() const { return font.get(); }

private:
    // The canvas being drawn, kept for its storage.
    std::vector<Graphic*> graphics;
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
        Vec4 fill;
        Vec2 fillPoint;
    };
    struct Quad {
        std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        Vec2 uvMin, uvMax;
        Vec4 color;
        Vec4 fill{0, 0, 0, 0};
        Vec2 fillMin{0, 0}, fillMax{1, 1};
    };

    CanvasRenderer(GlTextureCache& textures, std::unique_ptr<FontAtlas> font);
    void Add(unsigned texture, const Quad& q);
    void Flush();

    GlTextureCache& textures;
    std::unique_ptr<FontAtlas> font;
    unsigned fontTexture = 0;
    GlProgram program;
    unsigned vertexArray = 0, vertexBuffer = 0;
    std::vector<Vertex> vertices;
    unsigned currentTexture = 0;
    int drawCalls = 0;
};

}  // namespace zv
