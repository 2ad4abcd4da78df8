/*
 * Draws canvases, plain rectangles and labels as textured quads, batched by texture. A frame is
 * Begin, then any draw calls, then End: Begin sets the GL state, each draw method turns its
 * content into quads for Add, and Flush sends the gathered vertices whenever the texture changes
 * and once more at the end. Depth testing is off, so later quads cover earlier ones and the order
 * of calls is the order on screen. Images and text go through their layout's matrix, while
 * DrawRect and DrawLabel take screen coordinates directly.
 */
#include "platform/desktop/CanvasRenderer.h"

#include "platform/desktop/GlShaders.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include "platform/desktop/Gl.h"

#include <algorithm>
#include <cstddef>

namespace zv {
namespace {

Vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Takes x and y without dividing by w, so the matrix must be free of perspective.
Vec2 ToScreen(const Mat4& m, float x, float y) {
    const Vec4 p = m * Vec4(x, y, 0, 1);
    return {p.x, p.y};
}

// Bottom left, top left, top right, bottom right. Add lists texture and fill coordinates in this
// same order, so changing one means changing the other.
std::array<Vec2, 4> Corners(const Mat4& m, float x0, float y0, float x1, float y1) {
    return {ToScreen(m, x0, y0), ToScreen(m, x0, y1), ToScreen(m, x1, y1), ToScreen(m, x1, y0)};
}

// Blank characters get no quad, but the text loops still advance the pen over them.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0x00A0 || c == 0x200B || c == 0x3000; }

}  // namespace

std::unique_ptr<CanvasRenderer> CanvasRenderer::Create(GlTextureCache& textures, std::unique_ptr<FontAtlas> font,
                                                       std::string& error) {
    // The constructor already makes GL calls, so a context must be current here. If the shader
    // fails to build, the destructor releases what was made and the caller gets null with the
    // error filled in.
    std::unique_ptr<CanvasRenderer> r(new CanvasRenderer(textures, std::move(font)));
    if (!r->program.Build("canvas", GlShaders::kCanvasVertex, GlShaders::kCanvasFragment, error)) return nullptr;
    return r;
}

CanvasRenderer::CanvasRenderer(GlTextureCache& textures, std::unique_ptr<FontAtlas> atlas)
    : textures(textures), font(std::move(atlas)) {
    // Without a font the renderer still works: images and rectangles are drawn, and both text
    // methods return early.
    if (font)
        fontTexture = GlTextureCache::UploadWithLevels(font->Width(), font->Height(), font->Pixels().data(),
                                                       font->MipLevels(), true, false);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Each pointer refers to the buffer bound at this moment, so the vertex buffer must be bound
    // first. The locations have to match the inputs of the canvas vertex shader.
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, fill));
    attribute(4, 2, offsetof(Vertex, fillPoint));
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    if (fontTexture) glDeleteTextures(1, &fontTexture);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
}

void CanvasRenderer::Begin(int screenWidth, int screenHeight) {
    drawCalls = 0;
    vertices.clear();
    currentTexture = 0;
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The program must be in use before its uniforms are set.
    program.Use();
    glUniform2f(program.Uniform("uScreenSize"), static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

// Quads of one texture share a draw call until another texture comes in: textures A, A, B, A cost
// three calls. Sorting them would save calls but break the overlap order.
void CanvasRenderer::Add(unsigned texture, const Quad& q) {
    if (texture != currentTexture) {
        Flush();
        currentTexture = texture;
    }
    const Vec2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}};
    const Vec2 fp[4] = {
        {q.fillMin.x, q.fillMin.y}, {q.fillMin.x, q.fillMax.y}, {q.fillMax.x, q.fillMax.y}, {q.fillMax.x, q.fillMin.y}};
    // Two triangles sharing the diagonal from bottom left to top right. Colour and fill are the
    // same at all six vertices, while the texture and fill points vary by corner.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({q.corners[i], uv[i], q.color, q.fill, fp[i]});
}

// An empty batch returns without counting a draw call, which covers the first texture change after
// Begin.
void CanvasRenderer::Flush() {
    if (vertices.empty()) return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Bound right before drawing, so textures bound elsewhere while the batch was gathered do not
    // matter.
    glBindTexture(GL_TEXTURE_2D, currentTexture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls;
    vertices.clear();
}

int CanvasRenderer::End() {
    // Without this the last batch of the frame would never be drawn.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return drawCalls;
}

void CanvasRenderer::DrawCanvas(const Canvas& canvas) {
    canvas.GraphicsInDrawOrder(graphics);
    // Graphics that are neither Image nor Text draw nothing.
    for (const Graphic* g : graphics) {
        if (const auto* image = dynamic_cast<const Image*>(g))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(g))
            DrawText(*text);
    }
}

void CanvasRenderer::DrawImage(const Image& image) {
    const RectTransform* rt = image.Rect();
    if (!rt) return;
    const Color color = image.DrawColor();
    if (color.a <= 0) return;
    const RectTransform::Layout layout = rt->ComputeLayout();
    const UiRect& r = layout.rect;
    const Sprite& sprite = image.SpriteOrWhite();
    const unsigned texture = textures.ByName(sprite.texture);
    int tw = 1, th = 1;
    textures.SizeOf(texture, tw, th);
    const Vec4 sr = sprite.rect;
    // The sprite rectangle is x, y, width, height in texels: x 32 and width 16 in a 64 wide
    // texture give u from 0.5 to 0.75.
    const Vec2 uvMin{sr.x / tw, sr.y / th}, uvMax{(sr.x + sr.z) / tw, (sr.y + sr.w) / th};

    Quad q;
    q.color = ToVec(color);
    if (image.imageType == Image::Type::Sliced && sprite.HasBorder()) {
        // Borders keep their size; when the rectangle is smaller they shrink together.
        const Vec4 b = sprite.border;  // left, bottom, right, top
        // Left and right borders of 10 in a width of 12 scale by 12 / 20 = 0.6 to 6 each, leaving
        // no middle. The small minimum avoids dividing by zero when an axis has no border.
        const float sx = std::min(1.0f, r.width / std::max(b.x + b.z, 1e-6f));
        const float sy = std::min(1.0f, r.height / std::max(b.y + b.w, 1e-6f));
        const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
        // Texture cuts use the unscaled borders, so a shrunken border shows its whole artwork
        // squeezed.
        const float us[4] = {uvMin.x, (sr.x + b.x) / tw, (sr.x + sr.z - b.z) / tw, uvMax.x};
        const float vs[4] = {uvMin.y, (sr.y + b.y) / th, (sr.y + sr.w - b.w) / th, uvMax.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Skips cells with no area, such as a missing border or a middle squeezed out.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                q.corners = Corners(layout.toScreen, xs[i], ys[j], xs[i + 1], ys[j + 1]);
                q.uvMin = {us[i], vs[j]};
                q.uvMax = {us[i + 1], vs[j + 1]};
                Add(texture, q);
            }
        return;
    }
    q.corners = Corners(layout.toScreen, r.x, r.y, r.x + r.width, r.y + r.height);
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    if (image.imageType == Image::Type::Filled) {
        // Written as a negation so that NaN is skipped along with zero and negative amounts.
        if (!(image.fillAmount > 0)) return;
        int origin = image.fillOrigin;
        // An origin outside the range of the current fill method falls back to the first one.
        if (origin < 0 || origin >= Image::OriginCount(image.fillMethod)) origin = 0;
        // The method is sent plus one, so a method of value 0 arrives as 1.
        q.fill = {static_cast<float>(image.fillMethod) + 1.0f, static_cast<float>(origin),
                  image.fillClockwise ? 1.0f : 0.0f, image.fillAmount};
    }
    Add(texture, q);
}

void CanvasRenderer::DrawText(const Text& text) {
    const RectTransform* rt = text.Rect();
    if (!rt || !font) return;
    const std::u32string chars = text.Characters();
    if (chars.empty()) return;
    const std::vector<Color> colors = text.CharacterColors();
    const RectTransform::Layout layout = rt->ComputeLayout();
    const UiRect& r = layout.rect;
    const float size = text.fontSize;
    const float lineHeight = font->LineHeight() * size;

    // Empty lines are kept and count towards the block height: "ab\n" gives (0, 2) and (3, 0).
    std::vector<std::pair<size_t, size_t>> lines;  // start, length
    for (size_t start = 0;;) {
        size_t end = chars.find(U'\n', start);
        if (end == std::u32string::npos) {
            lines.push_back({start, chars.size() - start});
            break;
        }
        lines.push_back({start, end - start});
        start = end + 1;
    }
    const int a = static_cast<int>(text.alignment);
    // Alignment runs row by row, three to a row: 5 gives column 2 and row 1, so right and middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = r.y + r.height;
    // In a rectangle 100 high at y 0, a block of 40 starts at 70 and ends at 30, equal space on
    // both sides.
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    if (row == 2) top = r.y + blockHeight;

    Quad q;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto [start, length] = lines[l];
        const float width = font->LineWidth(std::u32string_view(chars).substr(start, length), size);
        float pen = r.x;
        if (column == 1) pen = r.x + (r.width - width) * 0.5f;
        if (column == 2) pen = r.x + r.width - width;
        const float baseline = top - lineHeight * static_cast<float>(l) - font->Ascent() * size;
        // The index counts through the whole text, not the line, because colours are looked up by
        // it. Characters beyond the colour list take the text's own colour.
        for (size_t i = start; i < start + length; ++i) {
            const FontAtlas::Glyph& g = font->GlyphFor(chars[i]);
            if (!IsBlank(chars[i])) {
                const Color c = text.Modulate(i < colors.size() ? colors[i] : text.color);
                if (c.a > 0) {
                    q.corners = Corners(layout.toScreen, pen + g.min.x * size, baseline + g.min.y * size,
                                        pen + g.max.x * size, baseline + g.max.y * size);
                    q.uvMin = g.uvMin;
                    q.uvMax = g.uvMax;
                    q.color = ToVec(c);
                    Add(fontTexture, q);
                }
            }
            // Advances for blank and fully transparent characters too, so hiding a character does
            // not shift the rest.
            pen += g.advance * size;
        }
    }
}

void CanvasRenderer::DrawRect(const UiRect& rect, const Color& color) {
    Quad q;
    q.corners = {Vec2(rect.x, rect.y), Vec2(rect.x, rect.y + rect.height),
                 Vec2(rect.x + rect.width, rect.y + rect.height), Vec2(rect.x + rect.width, rect.y)};
    q.uvMin = {0, 0};
    q.uvMax = {1, 1};
    q.color = ToVec(color);
    // The white texture leaves the given colour unchanged, and sharing it lets neighbouring
    // rectangles batch together.
    Add(textures.White(), q);
}

// Centres a single line both ways, with no splitting at line breaks and no shrinking, so a long
// label runs past both sides of the rectangle.
void CanvasRenderer::DrawLabel(const std::string& utf8, const UiRect& rect, float fontSize, const Color& color) {
    if (!font) return;
    const std::u32string chars = utf8::Decode(utf8);
    const float width = font->LineWidth(chars, fontSize);
    const float lineHeight = font->LineHeight() * fontSize;
    float pen = rect.x + (rect.width - width) * 0.5f;
    const float baseline = rect.y + (rect.height + lineHeight) * 0.5f - font->Ascent() * fontSize;
    Quad q;
    q.color = ToVec(color);
    for (char32_t c : chars) {
        const FontAtlas::Glyph& g = font->GlyphFor(c);
        if (!IsBlank(c)) {
            const float x0 = pen + g.min.x * fontSize, y0 = baseline + g.min.y * fontSize;
            const float x1 = pen + g.max.x * fontSize, y1 = baseline + g.max.y * fontSize;
            q.corners = {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y1), Vec2(x1, y0)};
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            Add(fontTexture, q);
        }
        pen += g.advance * fontSize;
    }
}

}  // namespace zv
