/*
 * Draws small scenes into an offscreen window and checks single pixels, pixel counts and the
 * renderer's frame statistics. A test builds its scene from cameras, boxes, windows and canvases,
 * calls Render to step and draw one frame, and then reads the stored pixels through At, with Px
 * and Py turning world positions into screen ones. With the orthographic camera a world unit is 12
 * pixels and the origin is pixel (80, 60), which is where the expected positions come from. Tests
 * that compare two pictures copy the pixels first, because the next Render replaces them. Two
 * suites need no window: they check the fog terms and the choice of segment counts by arithmetic
 * alone.
 */
#include "GlTestFixture.h"

#include "platform/desktop/PngFile.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/ShapeLod.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SceneText.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

namespace zv::test {
namespace {

// The same grey as MakeCamera's default, so a pixel of this colour means that nothing was drawn
// there.
const Color kBackground{0.1f, 0.1f, 0.1f, 1};
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kYellow{1, 1, 0, 1};
const Color kCyan{0, 1, 1, 1}, kMagenta{1, 0, 1, 1};

class RenderTest : public GlTestFixture {
protected:
    // The window of the scanner: a quad over the left part of the screen (x from -5.5 to -1.5).
    MeshRenderer* LeftWindow() {
        // On screen the window spans columns 14 to 62. It is 10 units high, the whole height of
        // the orthographic view, so only its left and right edges matter to the tests.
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
        // Both boxes cover x from -6 to 6 and y from -1 to 1 at the same depth, so depth cannot
        // choose between them: the window decides by layer, showing 6 inside it and 7 outside it.
        Box("Disguise", 7, {0, 0, 0}, {12, 2, 1}, kRed);
        Box("True body", 6, {0, 0, 0}, {12, 2, 1}, kGreen);
    }
    SceneObject* MakeCanvas() {
        SceneObject* o = Make("Canvas");
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>();
        return o;
    }
    // Adds an element pinned to one point of its canvas. With both anchors and the pivot equal,
    // sizeDelta is the element's whole size and the anchor also says which of its edges touches
    // the canvas: anchor {1, 0.5} with size {30, 20} lies against the right edge at mid-height,
    // columns 130 to 160.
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
    // Spans x from -2.5 to -0.5, across the window's right edge at -1.5, so one box shows that
    // layer 0 is drawn on both sides of it.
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
    // Column 10 lies between the body's left end at 8 and the window's left edge at 14.
    EXPECT_TRUE(Near(At(Px(-5.8f), Py(0)), kRed)) << "left of the window is outside it too";
    // At y = 2 the point is inside the window but above the bodies, which end at y = 1.
    EXPECT_TRUE(Near(At(Px(-3.5f), Py(2)), kBackground)) << "the window itself is not drawn";
    for (float x : {-4.0f, -2.0f, 0.0f, 3.0f}) EXPECT_TRUE(Near(At(Px(x), Py(-3)), kBackground)) << "layer 12 at " << x;
    EXPECT_TRUE(Near(At(Px(-2.0f), Py(3)), kWhite)) << "layer 0 inside the window";
    EXPECT_TRUE(Near(At(Px(-1.0f), Py(3)), kWhite)) << "layer 0 outside the window";
    EXPECT_TRUE(Near(At(kWidth - 5, kHeight / 2), kYellow)) << "the canvas covers the disguise";

    // Characters: somewhere in the first glyph's span is cyan and nothing magenta, and the reverse.
    const FontAtlas* font = renderer->Font();
    ASSERT_NE(font, nullptr) << "fontconfig should find DejaVu";
    // The glyph's advance is per unit of font size, so times 24 it gives the column where A ends
    // and B begins. The label is pinned to the top left corner, so its text starts at column 0.
    const int split = static_cast<int>(font->GlyphFor(U'A').advance * 24);
    const int right = static_cast<int>(font->LineWidth(U"AB", 24));
    // Counts the pixels near a colour in the top 30 rows, the label's height. The wide tolerance
    // of 40 takes in glyph edges that are partly blended with the background.
    auto count = [&](int x0, int x1, Color c) {
        int n = 0;
        for (int y = kHeight - 30; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), c, 40) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(0, split, kCyan), 10);
    EXPECT_EQ(count(0, split, kMagenta), 0);
    // Two columns past the measured width leave room for an edge that spills over.
    EXPECT_GT(count(split, right + 2, kMagenta), 10);
    EXPECT_EQ(count(split, right + 2, kCyan), 0);

    // The same frame through the screenshot file.
    const auto path = std::filesystem::path(::testing::TempDir()) / "scanner_scene.png";
    std::string error;
    // The pixels must come back byte for byte, so a change in row order, channel order or alpha
    // would show here.
    ASSERT_TRUE(PngFile::Write(path.string(), kWidth, kHeight, pixels, error)) << error;
    PngFile::Image back;
    ASSERT_TRUE(PngFile::Read(path.string(), back, error)) << error;
    EXPECT_EQ(back.pixels, pixels);
}

// Any kind of renderer can be a window: each opens a window mid-screen.
TEST_F(RenderTest, EveryRendererKindWritesWindows) {
    struct Case {
        const char* name;
        // Receives an object at the origin and must leave it as a window reaching one unit to each
        // side, since the same three points are probed for all the cases.
        std::function<void(SceneObject*)> build;
    };
    const std::vector<Case> cases = {
        {"mesh",
         [](SceneObject* o) {
             auto* r = o->AddComponent<MeshRenderer>();
             r->shape = ProceduralMesh::Shape::Quad;
             r->size = {2, 2, 1};
             r->windowWriter = true;
         }},
        {"line",
         [](SceneObject* o) {
             auto* r = o->AddComponent<LineRenderer>();
             r->SetPositions({{-1, 0, 0}, {1, 0, 0}});
             r->startWidth = r->endWidth = 2;
             r->windowWriter = true;
         }},
        {"trail",
         [](SceneObject* o) {
             auto* r = o->AddComponent<TrailRenderer>();
             // The long time keeps both points alive through the frame. With emitting off, the
             // trail consists of just the two points added by hand.
             r->time = 100;
             r->widthMultiplier = 2;
             r->emitting = false;
             r->AddPosition({-1, 0, 0});
             r->AddPosition({1, 0, 0});
             r->windowWriter = true;
         }},
        {"skinned",
         [](SceneObject* o) {
             // Drawn 3 units left of where the window must be; its blend shape moves it there.
             auto mesh = ProceduralMesh::Build(ProceduralMesh::Shape::Quad, {2, 2, 1});
             // The shape adds 3 to x at each vertex and the next line takes 3 away, so at the full
             // weight of 100 the quad is back at the origin. If blend shapes were ignored while
             // writing windows, the middle probe would show red.
             Mesh::BlendShape shift{"Shift", std::vector<Vec3>(mesh->vertices.size(), Vec3(3, 0, 0)), {}};
             for (auto& v : mesh->vertices) v.position.x -= 3;
             mesh->blendShapes.push_back(shift);
             mesh->RecalculateBounds();
             // The bounds were just computed from the unblended vertices around x = -3. They are
             // widened to take in the place where the blended quad is drawn.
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
        // The scene of the case before goes first, or its window would still be open and could
        // hide a failure. The fixture's scene is then set to the new one.
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Case");
        MakeCamera(kBackground);
        BodyPair();
        c.build(Make("Window"));
        Render();
        EXPECT_TRUE(Near(At(Px(0), Py(0)), kGreen)) << "inside the window";
        // The window ends at x = -1 and 1 and the bodies at -6 and 6, so both outer probes hit the
        // bodies well clear of its edge.
        EXPECT_TRUE(Near(At(Px(-3), Py(0)), kRed)) << "outside the window";
        EXPECT_TRUE(Near(At(Px(3), Py(0)), kRed)) << "outside the window";
    }
}

// The shader's fill follows the image's own rule, pixel by pixel away from the sweep's edges.
TEST_F(RenderTest, FilledImagesDrawWhatTheFillRuleCovers) {
    struct Case {
        Image::FillMethod method;
        // Its meaning depends on the method: a starting side for the radial fill, one of two ends
        // for the straight ones.
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, true, 0.3f}, {Image::FillMethod::Radial360, 1, false, 0.62f},
        {Image::FillMethod::Radial360, 2, true, 0.9f}, {Image::FillMethod::Horizontal, 1, true, 0.4f},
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
        // The image covers columns 30 to 130 and rows 10 to 110. The grid starts 2 pixels inside
        // it and takes every third pixel, 32 by 32 or 1024 points, so background seen here comes
        // from the fill and not from missing the image.
        for (int y = 12; y < 108; y += 3)
            for (int x = 32; x < 128; x += 3) {
                // The rule is asked at the middle of the pixel, half a pixel in from its corner,
                // where the rasterizer samples too.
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
        // Guards against a pass without evidence: if nearly all the points were skipped as edges,
        // zero wrong ones would say nothing.
        EXPECT_GT(checked, 500);
        EXPECT_EQ(wrong, 0);
    }
}

// The overlay camera's showcase object lands over the canvas; the main camera does not draw it.
TEST_F(RenderTest, OverlayCameraDrawsOverTheCanvas) {
    constexpr int kShowcase = 20;
    Camera* main = MakeCamera(kBackground);
    // The mask has a bit for each layer. Clearing bit 20 leaves the showcase to the overlay
    // camera, whose mask below has only that bit.
    main->cullingMask = ~(1 << kShowcase);
    Camera* overlay = MakeCamera(kBackground, "Overlay camera");
    overlay->isOverlay = true;
    // Clears depth but keeps the colours already on screen; a solid colour would wipe out the
    // canvas and the main view beneath.
    overlay->clearFlags = Camera::ClearFlags::DepthOnly;
    overlay->cullingMask = 1 << kShowcase;
    SceneObject* canvas = MakeCanvas();
    // Larger than the 160 by 120 screen, so the canvas hides all that the main camera drew, the
    // red box included.
    Element<Image>(canvas, {0.5f, 0.5f}, {200, 200})->color = kYellow;
    Box("Showcase", kShowcase, {0, 0, 0}, {2, 2, 1}, kBlue);
    Box("Behind the canvas", 0, {3, 0, 0}, {2, 2, 1}, kRed);
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kBlue));
    EXPECT_TRUE(Near(At(Px(3), Py(0)), kYellow));
}

// A world canvas seen through the overlay camera labels its showcase: drawn over the showcase's model, where the
// screen's canvas stays under it.
TEST_F(RenderTest, AWorldCanvasOfTheOverlayCameraDrawsOverItsShowcase) {
    constexpr int kShowcase = 20;
    Camera* main = MakeCamera(kBackground);
    main->cullingMask = ~(1 << kShowcase);
    Camera* overlay = MakeCamera(kBackground, "Overlay camera");
    overlay->isOverlay = true;
    overlay->clearFlags = Camera::ClearFlags::DepthOnly;
    overlay->cullingMask = 1 << kShowcase;
    SceneObject* screen = MakeCanvas();
    Element<Image>(screen, {0.5f, 0.5f}, {400, 400})->color = kYellow;
    Box("Showcase", kShowcase, {0, 0, 0}, {6, 2, 1}, kBlue);
    SceneObject* label = MakeCanvas();
    // The label is 100 canvas units wide at a scale of 0.01, one world unit, so it spans x from
    // 1.5 to 2.5. Its plane at z = 0 lies inside the showcase, whose front face is at z = -0.5, so
    // a plain depth test would hide it. The probe at x = -2 meets the showcase alone.
    label->SetPosition({2, 0, 0});
    label->SetLocalScale(Vec3(0.01f));
    auto* world = label->GetComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    world->worldCamera = overlay;
    label->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    Element<Image>(label, {0.5f, 0.5f}, {100, 100})->color = kGreen;
    Render();
    EXPECT_TRUE(Near(At(Px(2), Py(0)), kGreen)) << "the label over the showcase";
    EXPECT_TRUE(Near(At(Px(-2), Py(0)), kBlue)) << "the showcase over the screen's canvas";
    // Seen through the main camera the same canvas is drawn with the others, under the showcase.
    world->worldCamera = main;
    Render();
    EXPECT_TRUE(Near(At(Px(2), Py(0)), kBlue));
}

TEST_F(RenderTest, TransparentItemsBlendAndKeepTheirLayerRule) {
    MakeCamera({0, 0, 0, 1});
    LeftWindow();
    // 14 by 10 units is more than the view's 13.3 by 10, so there is white behind the glass at all
    // the probes.
    Box("Wall", 0, {0, 0, 2}, {14, 10, 1}, kWhite);
    MeshRenderer* glass = Box("Glass", 7, {0, 0, 0}, {14, 2, 1}, {1, 0, 0, 0.5f}, Material::Shader::UnlitTransparent);
    (void)glass;
    Render();
    // Red at alpha 0.5 over white: red stays 0.5 + 0.5 = 1, while green and blue become 0 + 0.5 =
    // 0.5.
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
    // No scene here has a Light, so a white surface shows the ambient colour itself.
    const std::vector<Case> cases = {
        {"flat ambient",
         [](LightingSettings& l) {
             l.ambientColor = {0.5f, 0.25f, 0, 1};
         },
         {0.5f, 0.25f, 0, 1}},
        {"trilight from the side",
         [](LightingSettings& l) {
             // The face turned to the camera has a level normal, neither up nor down, so only the
             // equator colour should count.
             l.ambientMode = LightingSettings::AmbientMode::Trilight;
             l.ambientEquatorColor = {0, 0.5f, 0.5f, 1};
         },
         {0, 0.5f, 0.5f, 1}},
        {"linear fog",
         [](LightingSettings& l) {
             // The camera is at z = -10 and the face at z = -0.5, a distance of 9.5. That is far
             // past the fog's end at 1, so only the fog colour is left.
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

// Ambient and directional light are summed per vertex: on a flat face that is exact.
TEST_F(RenderTest, DirectionalLightsShadeFacesByTheirAngle) {
    for (float degrees : {0.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        engine.Scenes().UnloadAll();
        scene = engine.Scenes().CreateScene("Case");
        MakeCamera(kBackground);
        Make("Lighting")->AddComponent<LightingSettings>()->ambientColor = {0.1f, 0.1f, 0.1f, 1};
        // The type is left at its default, which the expected value takes to be directional: it
        // has an angle and no distance.
        auto* sun = Make("Sun")->AddComponent<Light>();
        sun->intensity = 0.8f;
        sun->Owner()->SetEulerAngles({0, degrees, 0});  // shining along +z, turned about y
        Box("Lit", 0, {0, 0, 0}, {4, 4, 1}, kWhite, Material::Shader::Lit);
        Render();
        // Ambient plus intensity times the cosine of the angle to the face: 0.1 + 0.8 = 0.9
        // straight on, and 0.1 + 0.8 * 0.5 = 0.5 at 60 degrees.
        const float v = 0.1f + 0.8f * std::cos(degrees * math::kDeg2Rad);
        EXPECT_TRUE(Near(At(Px(0), Py(0)), {v, v, v, 1}));
    }
}

// Point lights change across a face, so they are lit per pixel: a face much larger than the
// light's reach still shows its pool of light.
TEST_F(RenderTest, PointLightsLightTheMiddleOfALargeFace) {
    MakeCamera(kBackground);
    Make("Lighting")->AddComponent<LightingSettings>()->ambientColor = {0, 0, 0, 1};
    auto* lamp = Make("Lamp")->AddComponent<Light>();
    lamp->type = Light::Type::Point;
    lamp->range = 3;
    // Half a unit in front of the wall. The wall's corners are more than 7 units away, beyond the
    // range of 3, so light computed at the vertices alone would leave the whole face black.
    lamp->Owner()->SetPosition({0, 0, -1});
    Box("Wall", 0, {0, 0, 0}, {12, 10, 1}, kWhite, Material::Shader::Lit);  // front face at z = -0.5
    Render();
    // The expected falloff is the square of one minus distance over range: 1 - 0.5 / 3 is about
    // 0.833, and its square about 0.694.
    const float f = 1.0f - 0.5f / 3.0f;
    EXPECT_TRUE(Near(At(Px(0), Py(0)), {f * f, f * f, f * f, 1})) << "straight in front of the lamp";
    EXPECT_TRUE(Near(At(Px(4.5f), Py(0)), {0, 0, 0, 1})) << "beyond its range";
    // About 1.58 units from the lamp, so lit but dimmer than the middle. This checks that the
    // light fades gradually and does not end in a flat disc.
    const Rgb between = At(Px(1.5f), Py(0));
    EXPECT_GT(between.r, 5);
    EXPECT_LT(between.r, At(Px(0), Py(0)).r);
}

// The shaders' fog has no branches; its terms must give the reference visibility.
TEST(SceneFogTest, FogTermsGiveTheReferenceVisibility) {
    struct Case {
        const char* name;
        LightingSettings::FogMode mode;
        float start, end, density;
    };
    const Case cases[] = {
        {"linear", LightingSettings::FogMode::Linear, 20, 80, 0},
        {"linear from the eye", LightingSettings::FogMode::Linear, 0, 1, 0},
        {"a step where start meets end", LightingSettings::FogMode::Linear, 30, 30, 0},
        {"exponential", LightingSettings::FogMode::Exponential, 0, 0, 0.05f},
        {"exponential squared", LightingSettings::FogMode::ExponentialSquared, 0, 0, 0.03f},
    };
    // The same sum as in the shaders, a clamped line times a power of two. With z and w zero the
    // power is 1 and only the line counts; with x = 1 and y = 0 the line is 1 and only the power
    // counts. One formula thus serves all the modes.
    auto shaded = [](const Vec4& t, float d) {
        return std::clamp(t.x + t.y * d, 0.0f, 1.0f) * std::exp2(d * (t.z + t.w * d));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightingSettings l;
        l.fog = true;
        l.fogMode = c.mode;
        l.fogStart = c.start;
        l.fogEnd = c.end;
        l.fogDensity = c.density;
        const Vec4 terms = SceneRenderer::FogTerms(&l);
        // 29 and 31 lie just either side of the step at 30, where start equals end and dividing by
        // their difference would be dividing by zero. The step itself is not probed, as rounding
        // could decide it either way.
        for (float d : {0.0f, 0.5f, 10.0f, 29.0f, 31.0f, 50.0f, 79.0f, 120.0f})
            EXPECT_NEAR(shaded(terms, d), l.FogVisibility(d), 1e-4f) << "at " << d;
        l.fog = false;
        EXPECT_EQ(shaded(SceneRenderer::FogTerms(&l), 50), 1.0f) << "fog off";
    }
    // Null settings are allowed and mean no fog, so a scene without a LightingSettings keeps its
    // colours.
    EXPECT_EQ(shaded(SceneRenderer::FogTerms(nullptr), 50), 1.0f) << "no settings";
}

TEST(ShapeLodTest, SegmentsKeepTheOutlineWithinHalfAPixel) {
    struct Case {
        float pixelRadius;
        int segments;
    };
    // A radius of 3.5 with 6 segments falls short by 3.5 * (1 - cos 30°), about 0.47 pixels, which
    // is allowed; at 4 it would be 0.54, so 8 segments are used. Huge radii and NaN must end at
    // the built-in 24.
    const Case cases[] = {{0, 6}, {3.5f, 6}, {4, 8}, {10, 12}, {20, 16}, {30, 24}, {500, 24}, {1e30f, 24}, {NAN, 24}};
    for (const Case& c : cases) EXPECT_EQ(ShapeLod::SegmentsFor(c.pixelRadius), c.segments) << c.pixelRadius;
    // The fewest segments the tolerance allows, the built-in shape's own when none does.
    auto shortfall = [](float r, int n) { return r * (1 - std::cos(math::kPi / static_cast<float>(n))); };
    // Grows the radius by a tenth each turn, so small radii, where the levels change, are tested
    // closely.
    for (float r = 0.25f; r < 200; r *= 1.1f) {
        const int n = ShapeLod::SegmentsFor(r);
        const auto level = std::find(std::begin(ShapeLod::kLevels), std::end(ShapeLod::kLevels), n);
        ASSERT_NE(level, std::end(ShapeLod::kLevels)) << r;
        // The built-in count is also the answer when no level is good enough, so the tolerance
        // cannot be demanded of it: at radius 200 even 24 segments fall short by about 1.7 pixels.
        if (n != ProceduralMesh::kSegments) {
            EXPECT_LE(shortfall(r, n), ShapeLod::kTolerancePixels) << r;
        }
        // The levels run from fine to coarse, so the next entry has fewer segments. It must miss
        // the tolerance, or the choice was finer than needed.
        if (level + 1 != std::end(ShapeLod::kLevels)) {
            EXPECT_GT(shortfall(r, level[1]), ShapeLod::kTolerancePixels) << r;
        }
    }
    EXPECT_EQ(ShapeLod::kLevels[0], ProceduralMesh::kSegments);
    ShapeLod lod;
    // The mesh belongs to the ShapeLod and a second request returns the same pointer. A box has no
    // round outline to simplify, so null is returned for it.
    const Mesh* coarse = lod.Get(ProceduralMesh::Shape::Capsule, 8);
    ASSERT_NE(coarse, nullptr);
    EXPECT_LT(coarse->indices.size(), ProceduralMesh::Capsule().indices.size());
    EXPECT_EQ(lod.Get(ProceduralMesh::Shape::Capsule, 8), coarse) << "made once";
    EXPECT_EQ(lod.Get(ProceduralMesh::Shape::Box, 8), nullptr);
}

TEST_F(RenderTest, GradientSkyFillsSkyboxCameras) {
    Camera* camera = MakeCamera();
    // In perspective the viewing direction changes from row to row; with an orthographic camera it
    // would be the same for the whole picture and show no gradient.
    camera->orthographic = false;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    auto* l = Make("Lighting")->AddComponent<LightingSettings>();
    l->skyTopColor = kBlue;
    l->skyHorizonColor = kWhite;
    l->skyBottomColor = kRed;
    // The sky fills only what nothing else covers.
    Box("In front of the sky", 0, {0, 0, 0}, {1, 1, 1}, kGreen);
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kGreen));
    // The middle probe is 20 pixels to the side, clear of the green box. White and blue share full
    // blue, and white and red share full red, so those channels must be 255 at the top and bottom
    // while the others fall away from the horizon.
    const Rgb top = At(kWidth / 2, kHeight - 1), middle = At(kWidth / 2 + 20, kHeight / 2), bottom = At(kWidth / 2, 0);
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
    // The box ends at column 104 and the ring is about 6.7 pixels wide, so 3 pixels out is on the
    // ring and 12 pixels out is past it.
    EXPECT_TRUE(Near(At(Px(2) + 3, Py(0)), kYellow));
    EXPECT_TRUE(Near(At(Px(0), Py(-2) - 3), kYellow));
    EXPECT_TRUE(Near(At(Px(2) + 12, Py(0)), kBackground));
}

// A crowd sharing a mesh is a handful of draws, and every member keeps its own colour.
TEST_F(RenderTest, CrowdsAreInstancedWithTheirOwnColours) {
    MakeCamera(kBackground);
    // One material for the whole crowd lets the items share a draw. The colours are set as
    // properties of the renderers, because writing them to the material would give everyone the
    // last one.
    auto shared = Flat(kWhite);
    std::vector<MeshRenderer*> crowd;
    // Twelve columns by five rows. Person 13 is in column 1, row 1, so it stands at (-5, -2) with
    // red 1/11 and blue 1/4.
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = Make("Person");
        o->SetPosition({-6.0f + static_cast<float>(i % 12), -4.0f + static_cast<float>(i / 12) * 2, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Box;
        r->size = {0.5f, 0.5f, 0.5f};
        r->SetSharedMaterial(0, shared);
        r->Properties().SetColor(Material::Ids::Color,
                                 {static_cast<float>(i % 12) / 11.0f, 0, static_cast<float>(i / 12) / 4.0f, 1});
        crowd.push_back(r);
    }
    Render();
    const auto& stats = renderer->LastFrame();
    EXPECT_EQ(stats.items, 60);
    // Drawn one by one, the crowd would take 60 calls. The triangle count, 12 for each box, shows
    // that none was dropped to get there.
    EXPECT_LE(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 60 * 12);
    for (int i : {0, 7, 13, 42, 59}) {
        const Vec3 p = crowd[static_cast<size_t>(i)]->Owner()->Position();
        EXPECT_TRUE(
            Near(At(Px(p.x), Py(p.y)), {static_cast<float>(i % 12) / 11.0f, 0, static_cast<float>(i / 12) / 4.0f, 1}))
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
    // This first frame makes the renderer upload the mesh; without it the second frame would be a
    // first upload and prove nothing.
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kWhite));
    for (auto& v : mesh->vertices) v.color = kGreen;
    // Tells the renderer that the vertices were edited in place. The material is white, so the new
    // vertex colour shows unchanged.
    mesh->Changed();
    Render();
    EXPECT_TRUE(Near(At(Px(0), Py(0)), kGreen));
}

TEST_F(RenderTest, TextsAreMeasuredWithTheRealFont) {
    SceneObject* canvas = MakeCanvas();
    auto* text = Element<Text>(canvas, {0.5f, 0.5f}, {100, 30});
    // Both texts have three characters, so a difference in width can only come from the glyphs. No
    // frame is drawn: the renderer made in SetUp already supplies the measuring.
    text->SetText("WWW");
    const float wide = text->PreferredSize().x;
    text->SetText("iii");
    const float narrow = text->PreferredSize().x;
    EXPECT_GT(wide, narrow * 2) << "the estimate would make them equal";
    // Text must stop using the renderer's font once the renderer is gone. TearDown's own reset
    // then finds nothing left to do.
    renderer.reset();
    EXPECT_FLOAT_EQ(text->PreferredSize().x, Text::EstimateSize(U"iii", text->fontSize).x) << "estimate restored";
}

// Small round shapes get fewer segments; near ones keep the built-in mesh; the picture barely moves.
TEST_F(RenderTest, DistantShapesAreDrawnCoarserAndLookTheSame) {
    Camera* camera = MakeCamera(kBackground);
    // Perspective is needed because only then does a shape shrink on screen with its distance.
    camera->orthographic = false;
    camera->Owner()->SetPosition({0, 0, 0});
    // Returns a copy of the pixels along with the triangle count, so the first picture outlives
    // the second Render.
    auto render = [&](bool lod) {
        renderer->Scene().SetShapeLod(lod);
        Render();
        return std::make_pair(pixels, renderer->LastFrame().triangles);
    };
    auto* near = Make("Near")->AddComponent<MeshRenderer>();
    near->shape = ProceduralMesh::Shape::Sphere;
    near->Owner()->SetPosition({-1.5f, 0, 2});
    near->SetSharedMaterial(0, Flat(kWhite));
    // The near sphere is still alone, so the frame's triangles are its own and can be compared
    // with the built-in mesh. The far shapes are added only after this.
    Render();
    EXPECT_EQ(renderer->LastFrame().triangles, static_cast<int>(ProceduralMesh::Sphere().indices.size() / 3))
        << "a sphere big on screen keeps every triangle";

    const ProceduralMesh::Shape shapes[] = {ProceduralMesh::Shape::Sphere, ProceduralMesh::Shape::Capsule,
                                            ProceduralMesh::Shape::Cylinder, ProceduralMesh::Shape::Cone};
    // The column picks the shape and the row the distance: 8, 14 and 20 units away, so the shapes
    // appear at several sizes.
    for (int i = 0; i < 12; ++i) {
        auto* r = Make("Far")->AddComponent<MeshRenderer>();
        r->shape = shapes[i % 4];
        r->size = {0.8f, 0.6f, 0.8f};
        r->Owner()->SetPosition({static_cast<float>(i % 4) * 1.5f - 1.0f, static_cast<float>(i / 4) * 1.5f - 1.5f,
                                 8.0f + 6.0f * static_cast<float>(i / 4)});
        r->SetSharedMaterial(0, Flat({static_cast<float>(i) / 12.0f, 0.5f, 1, 1}));
    }
    const auto [full, fullTriangles] = render(false);
    const auto [coarse, coarseTriangles] = render(true);
    // The count must fall by more than half, although the near sphere keeps its full share in both
    // frames.
    EXPECT_LT(coarseTriangles * 2, fullTriangles);
    // Flat colours: a pixel may change only on an outline, where a neighbour shows something else.
    auto rgb = [](const std::vector<uint8_t>& p, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return std::array<int, 3>{p[i], p[i + 1], p[i + 2]};
    };
    auto differ = [](std::array<int, 3> a, std::array<int, 3> b) {
        return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 3;
    };
    int moved = 0, inside = 0;
    // Leaves out the outermost pixels, so the 3 by 3 neighbourhood read below stays within the
    // picture.
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            if (!differ(rgb(full, x, y), rgb(coarse, x, y))) continue;
            ++moved;
            // A pixel counts as an edge when something in its neighbourhood of the full picture
            // has another colour. A change anywhere else is in the middle of a flat shape or of
            // the background, which a slightly different outline cannot explain.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || differ(rgb(full, x + dx, y + dy), rgb(full, x, y));
            inside += edge ? 0 : 1;
        }
    EXPECT_GT(moved, 0) << "the far shapes were drawn coarser";
    // Out of 18,644 pixels compared, so the outlines may shift only slightly.
    EXPECT_LT(moved, 150);
    EXPECT_EQ(inside, 0) << "only pixels along outlines may change";
}

// Items the stencil would reject whole are not sent, and the picture does not change: layer 6
// away from the window, layer 7 well inside it, under a turned window seen in perspective.
TEST_F(RenderTest, WindowCullingLeavesThePictureAlone) {
    Camera* camera = MakeCamera(kBackground);
    camera->orthographic = false;
    camera->Owner()->SetPosition({0, 0, -12});
    SceneObject* w = Make("Window");
    w->SetPosition({-1, 0, -2});
    // Turned about all three axes, the quad is no upright rectangle on screen; culling by its
    // bounding rectangle alone would take bodies near the corners for covered.
    w->SetEulerAngles({20, 25, 30});
    // This local hides the fixture's member of the same name. Render still reads the pixels from
    // the fixture's window.
    auto* window = w->AddComponent<MeshRenderer>();
    window->shape = ProceduralMesh::Shape::Quad;
    window->size = {3.5f, 2.5f, 1};
    window->windowWriter = true;
    // 48 places in eight columns and six rows, spread wider than the window. Bodies of both layers
    // therefore lie inside it, outside it and across its edges.
    for (int i = 0; i < 48; ++i) {
        const Vec3 at{static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) * 1.1f - 2.75f, 0};
        Box("Outside", 7, at, {0.4f, 0.4f, 0.4f}, {1, static_cast<float>(i % 8) / 8, 0, 1});
        Box("Inside", 6, at + Vec3(0.3f, 0.3f, -0.5f), {0.4f, 0.4f, 0.4f}, {0, static_cast<float>(i / 8) / 6, 1, 1});
    }
    renderer->Scene().SetWindowCulling(false);
    Render();
    // The reference picture is copied before the next Render replaces it.
    const std::vector<uint8_t> everything = pixels;
    EXPECT_EQ(renderer->LastFrame().skippedOutsideWindows + renderer->LastFrame().skippedUnderWindows, 0);
    renderer->Scene().SetWindowCulling(true);
    Render();
    const auto& stats = renderer->LastFrame();
    // The lower limits show that culling took place and the upper ones that it stayed cautious; 48
    // bodies of each layer are in the scene.
    EXPECT_GT(stats.skippedOutsideWindows, 10) << "inside bodies away from the window";
    EXPECT_LT(stats.skippedOutsideWindows, 40) << "those near it are drawn";
    EXPECT_GT(stats.skippedUnderWindows, 2) << "outside bodies well inside the window";
    EXPECT_LT(stats.skippedUnderWindows, 20) << "those across its edges are drawn";
    // Exact equality with no tolerance: an item may be skipped only if it would not have changed a
    // single pixel.
    EXPECT_EQ(pixels, everything);

    // A window that is not one quad (a box) still hides the inside bodies away from it.
    window->shape = ProceduralMesh::Shape::Box;
    window->size = {5, 4, 0.1f};
    renderer->Scene().SetWindowCulling(false);
    Render();
    const std::vector<uint8_t> boxed = pixels;
    renderer->Scene().SetWindowCulling(true);
    Render();
    EXPECT_GT(renderer->LastFrame().skippedOutsideWindows, 0);
    // Outside bodies may be skipped only where the window surely covers them whole, so with a box
    // they are all sent and the stencil sorts them out.
    EXPECT_EQ(renderer->LastFrame().skippedUnderWindows, 0) << "its exact cover is not known";
    EXPECT_EQ(pixels, boxed);
}

// Lighting is read each frame, so a trigger's change (an evening sky switched in) shows on the next one.
TEST_F(RenderTest, SkySwitchedWhilePlayingShowsOnTheNextFrame) {
    Camera* camera = MakeCamera();
    camera->orthographic = false;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    auto* l = Make("Lighting")->AddComponent<LightingSettings>();
    // All three colours are the same, so the first frame is blue in whatever direction a pixel
    // looks.
    l->skyTopColor = l->skyHorizonColor = l->skyBottomColor = kBlue;
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kBlue));
    LightingSettings::Sky evening;
    evening.skybox = LightingSettings::SkyboxMode::Color;
    evening.skyColor = kMagenta;
    // Changed between two frames on the component already in use, so settings kept from the first
    // frame would still show blue.
    l->SetSky(evening);
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kMagenta));
    // A corner as well as the middle, since the single sky colour must fill the whole view.
    EXPECT_TRUE(Near(At(5, kHeight - 5), kMagenta));
}

// A text standing in the scene is drawn where its object is, in its colour, and follows changes to both.
TEST_F(RenderTest, SceneTextsDrawTheirTextInTheirColour) {
    if (!renderer->Font()) GTEST_SKIP() << "no font on this machine";
    // Layer 12 is masked out from the start and comes into play only when the sign moves there at
    // the end.
    MakeCamera(kBackground)->cullingMask = ~(1 << 12);
    SceneObject* sign = Make("Sign");
    sign->SetPosition({-2, 0, 0});
    auto* text = sign->AddComponent<SceneText>();
    text->text = "MMMM";
    text->color = kRed;
    text->fontSize = 2;
    // Counts over the full height, again with the wide tolerance for blended glyph edges.
    auto count = [&](const Color& c, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), c, 40) ? 1 : 0;
        return n;
    };
    Render();
    EXPECT_GT(count(kRed, 0, kWidth / 2), 20) << "drawn on the left, where the sign stands";
    // The 10 columns right of the middle are left out, as the text may reach a little past it.
    EXPECT_EQ(count(kRed, kWidth / 2 + 10, kWidth), 0);
    text->SetColor(kGreen);
    Render();
    // No red may remain: the new colour replaces the old one and is not drawn over it.
    EXPECT_EQ(count(kRed, 0, kWidth), 0);
    EXPECT_GT(count(kGreen, 0, kWidth / 2), 20);
    text->SetText("");
    Render();
    EXPECT_EQ(count(kGreen, 0, kWidth), 0);
    // The text is put back before the layer changes, so its absence in the next frame can only
    // come from the layer.
    text->SetText("MMMM");
    sign->SetLayer(12);
    Render();
    EXPECT_EQ(count(kGreen, 0, kWidth), 0) << "a layer the camera does not draw";
}

}  // namespace
}  // namespace zv::test
