/*
 * Projects each enabled text's object through the main camera and hands its lines to the canvas as
 * labels. A second projected point gives the size, so it follows distance and perspective. The
 * canvas is begun at the first text that passes every test, so a frame with none leaves it
 * untouched and returns 0.
 */
#include "platform/desktop/SceneTextView.h"

#include "platform/desktop/CanvasRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneText.h"

#include <cmath>
#include <string>
#include <vector>

namespace zv {

int SceneTextView::Draw(CanvasRenderer& canvas, int width, int height) {
    Engine* engine = Engine::TryCurrent();
    const Camera* camera = Camera::Main();
    if (!engine || !camera) return 0;
    bool begun = false;
    for (const SceneText* t : engine->FindObjectsOfType<SceneText>()) {
        if (!t->IsActiveAndEnabled() || t->text.empty() || t->color.a <= 0) continue;
        const SceneObject* o = t->Owner();
        if (!camera->DrawsLayer(o->Layer())) continue;
        const Vec3 at = camera->WorldToScreenPoint(o->Position());
        if (at.z <= 0) continue;
        // Stepping fontSize along the camera's up and projecting again gives the line height:
        // screen heights of 300 and 324 make 24 pixels.
        const Vec3 above = camera->WorldToScreenPoint(o->Position() + camera->Owner()->Up() * t->fontSize);
        const float pixels = std::fabs(above.y - at.y);
        if (pixels < 1) continue;
        if (!begun) {
            canvas.Begin(width, height);
            begun = true;
        }
        // Line by line, the block centred on the object.
        std::vector<std::string> lines(1);
        for (char c : t->text) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        const float lineHeight = pixels;
        // Screen y grows upwards: two 20-pixel lines at y 100 give top 120 and rects at 100 and
        // 80.
        const float top = at.y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const UiRect rect{at.x - width, top - lineHeight * static_cast<float>(i + 1), 2.0f * width, lineHeight};
            canvas.DrawLabel(lines[i], rect, pixels, t->color);
        }
    }
    return begun ? canvas.End() : 0;
}

}  // namespace zv
