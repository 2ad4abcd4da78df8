#include "GlTestFixture.h"

#include "platform/desktop/PngFile.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <functional>

namespace zv::test {
namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kYellow{1, 1, 0, 1};
const Color kCyan{0, 1, 1, 1}, kMagenta{1, 0, 1, 1};

class RenderTest : public GlTestFixture {
protected:
    // The window of the scanner: a quad over the left part of the screen (x from -5.5 to -1.5).
    MeshRenderer* LeftWindow() {
        SceneObject* o = Make("Window");
        o->SetPosition({-3.5f, 0, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Quad;
        r->size = {4, 10, 1};
        r->windowWriter = true;
        return r;
    }
    // A disguised body across the screen and its true body in the same place.
    void BodyPair() {
        Box("Disguise", 7, {0, 0, 0}, {12, 2, 1}, kRed);
        Box("True body", 6, {0, 0, 0}, {12, 2, 1}, kGreen);
    }
    SceneObject* MakeCanvas() {
        SceneObject* o = Make("Canvas");
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>();
        return o;
    }
    template <typename G>
    G* Element(SceneObject* canvas, Vec2 anchor, Vec2 size) {
        SceneObject* o = Make("Element", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->sizeDelta = size;
        return o->AddComponent<G>();
    }
};

// The fixed scene: windows reveal the true body and hide the disguise, layer 12 never shows,
// the canvas covers the 3D view, and each character keeps its own colour.
TEST_F(RenderTest, ScannerSceneByPixels) {
    MakeCamera(kBackground);
    LeftWindow();
    BodyPair();
    Box("Hidden", 12, {0, -3, 0}, {12, 2, 1}, kBlue);
    Box("Plain", 0, {-1.5f, 3, 0}, {2, 2, 1}, kWhite);
    SceneObject* canvas = MakeCanvas();
    auto* panel = Element<Image>(canvas, {1, 0.5f}, {30, 20});
    panel->color = kYellow;
    auto* label = Element<Text>(canvas, {0, 1}, {80, 30});
    label->SetText("AB");
    label->fontSize = 24;
    label->SetCharacterColor(0, kCyan);
    label->SetCharacterColor(1, kMagenta);
    Render();

    EXPECT_TRUE(Near(At(Px(-3.5f), Py(0)), kGreen)) << "the true body shows under the window";
    EXPECT_TRUE(Near(At(Px(-3.0f), Py(0.8f)), kGreen));
    EXPECT_TRUE(Near(At(Px(2), Py(0)), kRed)) << "the disguise shows outside the window";
    EXPECT_TRUE(Near(At(Px(-5.8f), Py(0)), kRed)) << "left of the window is outside it too";
    EXPECT_TRUE(Near(At(Px(-3.5f), Py(2)), kBackground)) << "the window itself is not drawn";
    for (float x : {-4.0f, -2.0f, 0.0f, 3.0f}) EXPECT_TRUE(Near(At(Px(x), Py(-3)), kBackground)) << "layer 12 at " << x;
    EXPECT_TRUE(Near(At(Px(-2.0f), Py(3)), kWhite)) << "layer 0 inside the window";
    EXPECT_TRUE(Near(At(Px(-1.0f), Py(3)), kWhite)) << "layer 0 outside the window";
    EXPECT_TRUE(Near(At(kWidth - 5, kHeight / 2), kYellow)) << "the canvas covers the disguise";

    // Characters: somewhere in the first glyph's span is cyan and nothing magenta, and the reverse.
    const FontAtlas* font = renderer->Font();
    ASSERT_NE(font, nullptr) << "fontconfig should find DejaVu";
    const int split = static_cast<int>(font->GlyphFor(U'A').advance * 24);
    const int right = static_cast<int>(font->LineWidth(U"AB", 24));
    auto count = [&](int x0, int x1, Color c) {
        int n = 0;
        for (int y = kHeight - 30; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), c, 40) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(0, split, kCyan), 10);
    EXPECT_EQ(count(0, split, kMagenta), 0);
    EXPECT_GT(count(split, right + 2, kMagenta), 10);
    EXPECT_EQ(count(split, right + 2, kCyan), 0);

    // The same frame through the screenshot file.
    const auto path = std::filesystem::path(::testing::TempDir()) / "scanner_scene.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(path.string(), kWidth, kHeight, pixels, error)) << error;
    PngFile::Image back;
    ASSERT_TRUE(PngFile::Read(path.string(), back, error)) << error;
    EXPECT_EQ(back.pixels, pixels);
}

// Any kind of renderer can be a window: each opens a window mid-screen.
TEST_F(RenderTest, EveryRendererKindWritesWindows) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> build;
    };
    const std::vector<Case> cases = {
        {"mesh", [](SceneObject* o) {
             auto* r = o->AddComponent<MeshRenderer>();
             r->shape = ProceduralMesh::Shape::Quad;
             r->size = {2, 2, 1};
             r->windowWriter = true;
         }},
        {"line", [](SceneObject* o) {
             auto* r = o->AddComponent<LineRenderer>();
             r->SetPositions({{-1, 0, 0}, {1, 0, 0}});
             r->startWidth = r->endWidth = 2;
             r->windowWriter = true;
         }},
        {"trail", [](SceneObject* o) {
             auto* r = o->AddComponent<TrailRenderer>();
             r->time = 100;
             r->widthMultiplier = 2;
             r->emitting = false;
             r->AddPosition({-1, 0, 0});
             r->AddPosition({1, 0, 0});
             r->windowWriter = true;
         }},
        {"skinned", [](SceneObject* o) {
             // Drawn 3 units left of where the window must be; its blend shape moves it there.
             auto mesh = ProceduralMesh::Build(ProceduralMesh::Shape::Quad, {2, 2, 1});
             Mesh::BlendShape shift{"Shift", std::vector<Vec3>(mesh->vertices.size(), Vec3(3, 0, 0)), {}};
             for (auto& v : mesh->vertices) v.position.x -= 3;
             mesh->blendShapes.push_back(shift);
             mesh->RecalculateBounds();
             mesh->bounds.Expand(8);
             mesh->Changed();
             auto* r = o->AddComponent<SkinnedMeshRenderer>();
             r->mesh = AssetRef<Mesh>(mesh);
             r->SetBlendShapeWeight(0, 100);
             r->windowWriter = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Case");
        MakeCamera(kBackground);
        BodyPair();
        c.build(Make("Window"));
        Render();
        EXPECT_TRUE(Near(At(Px(0), Py(0)), kGreen)) << "inside the window";
        EXPECT_TRUE(Near(At(Px(-3), Py(0)), kRed)) << "outside the window";
        EXPECT_TRUE(Near(At(Px(3), Py(0)), kRed)) << "outside the window";
    }
}

// The shader's fill follows the image's own rule, pixel by pixel away from the sweep's edges.
TEST_F(RenderTest, FilledImagesDrawWhatTheFillRuleCovers) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, true, 0.3f},
        {Image::FillMethod::Radial360, 1, false, 0.62f},
        {Image::FillMethod::Radial360, 2, true, 0.9f},
        {Image::FillMethod::Horizontal, 1, true, 0.4f},
        {Image::FillMethod::Vertical, 0, true, 0.7f},
    };
    MakeCamera(kBackground);
    SceneObject* canvas = MakeCanvas();
    auto* image = Element<Image>(canvas, {0.5f, 0.5f}, {100, 100});
    image->color = kYellow;
    image->imageType = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Render();
        int checked = 0, wrong = 0;
        for (int y = 12; y < 108; y += 3)
            for (int x = 32; x < 128; x += 3) {
                const Vec2 centre(x + 0.5f, y + 0.5f);
                // Skip pixels whose neighbours disagree: they sit on an edge of the fill.
                bool covered = image->IsFilledAtScreenPoint(centre);
                bool edge = false;
                for (Vec2 d : {Vec2(2, 0), Vec2(-2, 0), Vec2(0, 2), Vec2(0, -2)})
                    edge = edge || image->IsFilledAtScreenPoint(centre + d) != covered;
                if (edge) continue;
                ++checked;
                wrong += Near(At(x, y), covered ? kYellow : kBackground) ? 0 : 1;
            }
        EXPECT_GT(checked, 500);
        EXPECT_EQ(wrong, 0);
    }
}

// The overlay camera's showcase object lands over the canvas; the main camera does not draw it.
TEST_F(RenderTest, OverlayCameraDrawsOverTheCanvas) {
    constexpr int kShowcase = 20;
    Camera* main = MakeCamera(kBackground);
    main->cullingMask = ~(1 << kShowcase);
    Camera* overlay = MakeCamera(kBackground, "Overlay camera");
    overlay->isOverlay = true;
    overlay->clearFlags = Camera::ClearFlags::DepthOnly;
    overlay->cullingMask = 1 << kShowcase;
    SceneObject* canvas = MakeCanvas();
    Element<Image>(canvas, {0.5f, 0.5f}, {200, 200})->color = kYellow;
    Box("Showcase", kShowcase, {0, 0, 0}, {2, 2, 1}, kBlue);
    Box("Behind the canvas", 0, {3, 0, 0}, {2, 2, 1}, kRed);
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kBlue));
    EXPECT_TRUE(Near(At(Px(3), Py(0)), kYellow));
}

TEST_F(RenderTest, TransparentItemsBlendAndKeepTheirLayerRule) {
    MakeCamera({0, 0, 0, 1});
    LeftWindow();
    Box("Wall", 0, {0, 0, 2}, {14, 10, 1}, kWhite);
    MeshRenderer* glass = Box("Glass", 7, {0, 0, 0}, {14, 2, 1}, {1, 0, 0, 0.5f}, Material::Shader::UnlitTransparent);
    (void)glass;
    Render();
    EXPECT_TRUE(Near(At(Px(2), Py(0)), {1, 0.5f, 0.5f, 1})) << "half red over white";
    EXPECT_TRUE(Near(At(Px(-3.5f), Py(0)), kWhite)) << "layer 7 glass is hidden under the window";
    EXPECT_TRUE(Near(At(Px(2), Py(3)), kWhite));
}

// Ambient, fog and sky come from the lighting settings.
TEST_F(RenderTest, LightingSettingsShadeLitSurfaces) {
    struct Case {
        const char* name;
        std::function<void(LightingSettings&)> set;
        Color expected;
    };
    const std::vector<Case> cases = {
        {"flat ambient", [](LightingSettings& l) { l.ambientColor = {0.5f, 0.25f, 0, 1}; }, {0.5f, 0.25f, 0, 1}},
        {"trilight from the side",
         [](LightingSettings& l) {
             l.ambientMode = LightingSettings::AmbientMode::Trilight;
             l.ambientEquatorColor = {0, 0.5f, 0.5f, 1};
         },
         {0, 0.5f, 0.5f, 1}},
        {"linear fog",
         [](LightingSettings& l) {
             l.fog = true;
             l.fogStart = 0;
             l.fogEnd = 1;
             l.fogColor = {0.2f, 0.4f, 0.6f, 1};
         },
         {0.2f, 0.4f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Case");
        MakeCamera(kBackground);
        c.set(*Make("Lighting")->AddComponent<LightingSettings>());
        Box("Lit", 0, {0, 0, 0}, {4, 4, 1}, kWhite, Material::Shader::Lit);
        Render();
        EXPECT_TRUE(Near(At(Px(0), Py(0)), c.expected));
    }
}

TEST_F(RenderTest, GradientSkyFillsSkyboxCameras) {
    Camera* camera = MakeCamera();
    camera->orthographic = false;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    auto* l = Make("Lighting")->AddComponent<LightingSettings>();
    l->skyTopColor = kBlue;
    l->skyHorizonColor = kWhite;
    l->skyBottomColor = kRed;
    Render();
    const Rgb top = At(kWidth / 2, kHeight - 1), middle = At(kWidth / 2, kHeight / 2), bottom = At(kWidth / 2, 0);
    EXPECT_TRUE(Near(middle, kWhite, 4)) << "the horizon is straight ahead";
    EXPECT_LT(top.r, middle.r);
    EXPECT_EQ(top.b, 255);
    EXPECT_LT(bottom.g, middle.g);
    EXPECT_EQ(bottom.r, 255);
}

TEST_F(RenderTest, OutlineRingsTheShapeAndLeavesItsInside) {
    MakeCamera(kBackground);
    MeshRenderer* box = Box("Target", 0, {0, 0, 0}, {4, 4, 1}, kBlue);
    auto* outline = box->Owner()->AddComponent<Outline>();
    outline->color = kYellow;
    outline->width = 60;  // 60 / 1080 of the screen height: about 6 pixels here
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kBlue));
    EXPECT_TRUE(Near(At(Px(2) + 3, Py(0)), kYellow));
    EXPECT_TRUE(Near(At(Px(0), Py(-2) - 3), kYellow));
    EXPECT_TRUE(Near(At(Px(2) + 12, Py(0)), kBackground));
}

// A crowd sharing a mesh is a handful of draws, and every member keeps its own colour.
TEST_F(RenderTest, CrowdsAreInstancedWithTheirOwnColours) {
    MakeCamera(kBackground);
    auto shared = Flat(kWhite);
    std::vector<MeshRenderer*> crowd;
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = Make("Person");
        o->SetPosition({-6.0f + static_cast<float>(i % 12), -4.0f + static_cast<float>(i / 12) * 2, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Box;
        r->size = {0.5f, 0.5f, 0.5f};
        r->SetSharedMaterial(0, shared);
        r->Properties().SetColor(Material::Ids::Color, {static_cast<float>(i % 12) / 11.0f, 0, static_cast<float>(i / 12) / 4.0f, 1});
        crowd.push_back(r);
    }
    Render();
    const auto& stats = renderer->LastFrame();
    EXPECT_EQ(stats.items, 60);
    EXPECT_LE(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 60 * 12);
    for (int i : {0, 7, 13, 42, 59}) {
        const Vec3 p = crowd[static_cast<size_t>(i)]->Owner()->Position();
        EXPECT_TRUE(Near(At(Px(p.x), Py(p.y)), {static_cast<float>(i % 12) / 11.0f, 0, static_cast<float>(i / 12) / 4.0f, 1}))
            << "person " << i;
    }
}

TEST_F(RenderTest, EditedMeshesAreUploadedAgain) {
    MakeCamera(kBackground);
    auto mesh = ProceduralMesh::Build(ProceduralMesh::Shape::Box, {4, 4, 1});
    SceneObject* o = Make("Edited");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = AssetRef<Mesh>(mesh);
    r->SetSharedMaterial(0, Flat(kWhite));
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kWhite));
    for (auto& v : mesh->vertices) v.color = kGreen;
    mesh->Changed();
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kGreen));
}

TEST_F(RenderTest, TextsAreMeasuredWithTheRealFont) {
    SceneObject* canvas = MakeCanvas();
    auto* text = Element<Text>(canvas, {0.5f, 0.5f}, {100, 30});
    text->SetText("WWW");
    const float wide = text->PreferredSize().x;
    text->SetText("iii");
    const float narrow = text->PreferredSize().x;
    EXPECT_GT(wide, narrow * 2) << "the estimate would make them equal";
    renderer.reset();
    EXPECT_FLOAT_EQ(text->PreferredSize().x, Text::EstimateSize(U"iii", text->fontSize).x) << "estimate restored";
}

}  // namespace
}  // namespace zv::test
