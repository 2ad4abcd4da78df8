/*
 * Checks how anchors, pivot, anchored position and size delta become pixel rectangles, with the
 * origin at the lower left and y upwards. A table of layouts is evaluated on two screen sizes
 * through one scaled canvas, and ComputeScaleFactor is tested alone with its own table. The
 * remaining tests follow scale and rotation down to a child, map screen points back into a rect,
 * and solve the size delta for a wanted size.
 */
#include "UiFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace zv;
using namespace zv::test;

namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect onReference;  // 800 x 600: one canvas unit per pixel
    UiRect onWide;       // 2000 x 1200, height matched: 2 pixels per unit, the canvas 1000 units wide
};

// Size is the anchor span times the parent's size, plus sizeDelta; the pivot then lands
// anchoredPosition away from the spot at the pivot's fraction between the anchors. For the last
// row at 800 x 600 the width is 0.5 * 800 + 0 = 400, the pivot is at x = 400 + 10 = 410, and the
// left edge is 410 - 0.5 * 400 = 210.
const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}, {900, 550, 200, 100}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {20, 40, 200, 100}},
    {"top-right corner, inset",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {690, 540, 100, 50},
     {1780, 1080, 200, 100}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {10, 20, 780, 560},
     {20, 40, 1960, 1120}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 800, 30}, {0, 10, 2000, 60}},
    {"pivot at its lower right",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 0},
     {0, 0},
     {100, 50},
     {300, 300, 100, 50},
     {800, 600, 200, 100}},
    {"stretched by anchors, offset",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0.5f, 0.5f},
     {10, 0},
     {0, 40},
     {210, 280, 400, 40},
     {520, 560, 1000, 80}},
};

void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AnchorsAndPivotsPlaceElementsOnTwoScreens) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    // 1 takes the scale from the height alone: 1200 / 600 = 2 on the wide screen, where the width
    // would have given 2000 / 800 = 2.5.
    canvas->matchWidthOrHeight = 1;
    std::vector<RectTransform*> rects;
    for (const auto& c : kRectCases) {
        auto* r = Make(c.name, canvas->Owner())->AddComponent<RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        rects.push_back(r);
    }
    Input::SetScreenSize(800, 600);
    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->ScreenRect(), kRectCases[i].onReference, kRectCases[i].name);
    EXPECT_EQ(canvas->CanvasSize(), Vec2(800, 600));

    // The same objects are read again without being touched, so ScreenRect must reflect the
    // current screen size and not an earlier one.
    Input::SetScreenSize(2000, 1200);
    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->ScreenRect(), kRectCases[i].onWide, kRectCases[i].name);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(canvas->CanvasSize(), Vec2(1000, 600));
    // A screen corner maps to the canvas corner whatever the resolution.
    EXPECT_EQ(canvas->ScreenToCanvasPoint({2000, 1200}), canvas->CanvasSize());
}

TEST_F(RectLayout, ScaleFactorFollowsWidthHeightOrTheirLogBlend) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        Vec2 screen;
        float factor;
        bool keepWidth = false;
    };
    // The reference is 800 x 600. On 1600 x 600 the ratios are 2 and 1, and match 0.5 blends their
    // logarithms: 2^0.5 * 1^0.5 = sqrt(2). On 800 x 1200 keepWidth gives 800 / 800 = 1, and on 400
    // x 600 it gives 0.5 although match 1 alone would give 1.
    const Case cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, {1600, 600}, 2},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, {1600, 600}, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {1600, 600}, std::sqrt(2.0f)},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {1600, 300}, 1},  // one side doubled, the other halved
        {Canvas::ScaleMode::ConstantPixelSize, 1, {1600, 300}, 1.5f},
        // Keeping the reference width: a screen of a narrower shape scales by its width, wider ones as before.
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {800, 1200}, 1, true},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {800, 1200}, std::sqrt(2.0f), false},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {1600, 600}, std::sqrt(2.0f), true},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, {400, 600}, 0.5f, true},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.mode, 1.5f, {800, 600}, c.match, c.screen, c.keepWidth), c.factor,
                    1e-5f)
            << "match " << c.match << " on " << c.screen.x << " x " << c.screen.y
            << (c.keepWidth ? ", width kept" : "");
}

TEST_F(RectLayout, NestedRectsTakeTheParentsScaleAndRotationAboutItsPivot) {
    Input::SetScreenSize(800, 600);
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* panel = Make("Panel", canvas->Owner());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->sizeDelta = {200, 100};  // centred on (400, 300)
    auto* child = Make("Child", panel)->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};
    child->pivot = {0, 0};
    child->sizeDelta = {0, 0};  // the panel's left half
    ExpectRect(child->ScreenRect(), {300, 250, 100, 100}, "unscaled");

    // The panel spans (300, 250) to (500, 350), and scaling by 2 about its pivot (400, 300) moves
    // the child's lower-left corner from (300, 250) to (200, 200).
    panel->SetLocalScale({2, 2, 1});
    ExpectRect(child->ScreenRect(), {200, 200, 200, 200}, "panel scaled about its centre");
    EXPECT_EQ(child->Size(), Vec2(100, 100)) << "the size in canvas units is unchanged";

    panel->SetLocalScale({1, 1, 1});
    panel->SetLocalEulerAngles({0, 0, 90});
    // A positive quarter turn is anticlockwise on the screen: the left half swings below the centre.
    ExpectRect(child->ScreenRect(), {350, 200, 100, 100}, "panel turned");
    auto corners = child->ScreenCorners();
    EXPECT_TRUE(child->ContainsScreenPoint((corners[0] + corners[2]) * 0.5f));
    EXPECT_FALSE(child->ContainsScreenPoint({300, 300})) << "where the half was before the turn";
    Vec2 local;
    // Local coordinates ignore the turn and start at the child's own pivot, its lower-left corner,
    // so the opposite corner maps to its full size (100, 100).
    ASSERT_TRUE(child->ScreenPointToLocal(corners[2], local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 100, 1e-3f);
}

TEST_F(RectLayout, FlattenedOrInvertedRectsAreNeverHit) {
    Input::SetScreenSize(800, 600);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* r = Make("Flat", canvas->Owner())->AddComponent<RectTransform>();
    // A zero x scale squashes the rect to a line, so screen points cannot be mapped back and the
    // conversion reports false.
    r->Owner()->SetLocalScale({0, 1, 1});
    Vec2 local;
    EXPECT_FALSE(r->ScreenPointToLocal({400, 300}, local));
    EXPECT_FALSE(r->ContainsScreenPoint({400, 300}));
    r->Owner()->SetLocalScale({1, 1, 1});
    // The scale is normal again, so here it is the negative width that rules out a hit at the
    // rect's centre.
    r->sizeDelta = {-10, 50};
    EXPECT_FALSE(r->ContainsScreenPoint({400, 300}));
}

TEST_F(RectLayout, SetSizeKeepsTheAnchorsAndSolvesTheSizeDelta) {
    Input::SetScreenSize(800, 600);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* r = Make("Bar", canvas->Owner())->AddComponent<RectTransform>();
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {0.5f, 0.5f};
    // The horizontal anchors span 0.5 * 800 = 400 units, so a width of 46 needs a delta of -354;
    // the vertical anchors coincide, so the height is the delta itself.
    r->SetSize({46, 80});
    EXPECT_EQ(r->Size(), Vec2(46, 80));
    EXPECT_EQ(r->sizeDelta, Vec2(46 - 400, 80));
}
