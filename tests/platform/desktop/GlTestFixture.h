#pragma once

#include "support/EngineFixture.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zv::test {

// An engine plus an offscreen GL window and renderer. Machines where no offscreen context can be
// made skip these tests, saying why; they never pass without drawing.
class GlTestFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        DesktopWindow::Options o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        std::string error;
        {
            LogCapture quiet;  // the skip message says it; the failure log is expected there
            window = DesktopWindow::Open(o, &error);
        }
        if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context with a stencil buffer: " << error;
        renderer = GlRenderer::Create(&error);
        ASSERT_TRUE(renderer) << error;
        Input::SetScreenSize(kWidth, kHeight);
    }

    void TearDown() override {
        engine.Scenes().UnloadAll();
        renderer.reset();
        window.reset();
    }

    // One frame stepped and drawn; the pixels of what the window shows.
    void Render() {
        Step();
        renderer->RenderFrame(kWidth, kHeight);
        pixels = window->ReadPixels();
    }

    struct Rgb {
        int r, g, b;
    };
    // Pixels from the bottom-left, y up, as the screen points of Input.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool Near(Rgb a, Color c, int tolerance = 3) {
        auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return std::abs(a.r - ch(c.r)) <= tolerance && std::abs(a.g - ch(c.g)) <= tolerance &&
               std::abs(a.b - ch(c.b)) <= tolerance;
    }

    // An orthographic camera looking along +z: 12 pixels per world unit, the origin mid-screen.
    Camera* MakeCamera(const Color& background = {0.1f, 0.1f, 0.1f, 1}, const std::string& name = "Camera") {
        SceneObject* o = Make(name);
        o->SetPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 5;
        c->clearFlags = Camera::ClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    static int Px(float worldX) { return static_cast<int>(kWidth / 2 + worldX * 12); }
    static int Py(float worldY) { return static_cast<int>(kHeight / 2 + worldY * 12); }

    static AssetRef<Material> Flat(const Color& c, Material::Shader shader = Material::Shader::Unlit) {
        auto m = std::make_shared<Material>();
        m->shader = shader;
        m->color = c;
        return AssetRef<Material>(m);
    }

    MeshRenderer* Box(const std::string& name, int layer, Vec3 position, Vec3 size, const Color& color,
                      Material::Shader shader = Material::Shader::Unlit) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Box;
        r->size = size;
        r->SetSharedMaterial(0, Flat(color, shader));
        return r;
    }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

}  // namespace zv::test
