/*
 * Checks which interface graphics a screen point hits, and in what order. The fixture stacks four
 * overlapping images on one canvas, and the tests probe points with Hits, which yields object
 * names from topmost to lowest. They then change sort orders, enabled states, canvas groups,
 * nesting and rotation and probe again, so a result depends on the steps before it within the same
 * test.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InterfaceRaycast : public UiFixture {
protected:
    InterfaceRaycast() {
        canvas = MakeCanvas("Canvas");
        // Positions are relative to the parent's lower-left corner. On screen Back covers 0..400,
        // Panel 50..250 and Front 80..180 on both axes, so (90, 90) lies inside all four images
        // and (70, 70) misses only Front.
        back = MakeImage("Back", canvas->Owner(), {0, 0}, {400, 400});
        panel = MakeImage("Panel", canvas->Owner(), {50, 50}, {200, 200});
        icon = MakeImage("Icon", panel->Owner(), {10, 10}, {50, 50});  // (60..110) on screen
        front = MakeImage("Front", canvas->Owner(), {80, 80}, {100, 100});
    }

    Canvas* canvas;
    Image *back, *panel, *icon, *front;
};

TEST_F(InterfaceRaycast, ReturnsEveryHitTopmostFirst) {
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Front", "Icon", "Panel", "Back"));
    EXPECT_THAT(Hits({70, 70}), ElementsAre("Icon", "Panel", "Back")) << "a child draws over its parent";
    EXPECT_THAT(Hits({300, 300}), ElementsAre("Back"));
    EXPECT_THAT(Hits({500, 500}), IsEmpty());
    EXPECT_TRUE(IsPointerOverInterface({300, 300}));
    EXPECT_FALSE(IsPointerOverInterface({500, 500}));
}

TEST_F(InterfaceRaycast, HigherSortOrderComesFirstWhateverTheCreationOrder) {
    Canvas* popup = MakeCanvas("Popup", 10);
    MakeImage("Toast", popup->Owner(), {0, 0}, {100, 100});
    Canvas* under = MakeCanvas("Under", -1);
    MakeImage("Floor", under->Owner(), {0, 0}, {100, 100});
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Toast", "Front", "Icon", "Panel", "Back", "Floor"));
    // -5 is below Under's -1, so Toast drops from first to last; the new order counts at the next
    // probe without recreating the canvas.
    popup->sortOrder = -5;
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Front", "Icon", "Panel", "Back", "Floor", "Toast"));
}

TEST_F(InterfaceRaycast, EqualSortOrdersHitInTheReverseOfTheirDrawingOrder) {
    Canvas* twin = MakeCanvas("Twin");
    MakeImage("Sheet", twin->Owner(), {0, 0}, {100, 100});
    auto drawn = [] {
        std::vector<std::string> names;
        for (Canvas* c : Canvas::ActiveCanvases()) names.push_back(c->Owner()->Name());
        return names;
    };
    EXPECT_THAT(drawn(), ElementsAre("Canvas", "Twin"));
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Sheet", "Front", "Icon", "Panel", "Back"));
    // Re-enabling puts the canvas at the end of the active list, so it is now drawn last and wins
    // the tie over Twin.
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    EXPECT_THAT(drawn(), ElementsAre("Twin", "Canvas"));
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Front", "Icon", "Panel", "Back", "Sheet"));
}

TEST_F(InterfaceRaycast, SkipsHiddenDisabledNonTargetAndLetThroughGraphics) {
    const Vec2 p{90, 90};
    front->Owner()->SetActive(false);
    EXPECT_THAT(Hits(p), ElementsAre("Icon", "Panel", "Back")) << "inactive object";
    icon->SetEnabled(false);
    EXPECT_THAT(Hits(p), ElementsAre("Panel", "Back")) << "disabled component";
    back->raycastTarget = false;
    EXPECT_THAT(Hits(p), ElementsAre("Panel")) << "not a ray cast target";
    // Only Icon comes back. Front stays inactive and Back stays a non-target, so the group checks
    // below see just Panel and its child Icon.
    icon->SetEnabled(true);

    auto* group = panel->Owner()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_THAT(Hits(p), IsEmpty()) << "the group lets its whole branch through";
    auto* inner = icon->Owner()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_THAT(Hits(p), ElementsAre("Icon")) << "a group that ignores its parents";
    group->SetEnabled(false);
    EXPECT_THAT(Hits(p), ElementsAre("Icon", "Panel")) << "a disabled group does nothing";

    group->SetEnabled(true);
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_THAT(Hits(p), ElementsAre("Icon", "Panel")) << "a faded group still takes presses";
    EXPECT_EQ(panel->DrawColor().a, 0);
    EXPECT_EQ(icon->DrawColor().a, 1) << "ignoring its parents also ignores their alpha";
}

TEST_F(InterfaceRaycast, CanvasesWithoutARaycasterOrDisabledAreNotHit) {
    SceneObject* plain = Make("Plain");
    plain->AddComponent<Canvas>()->sortOrder = 50;
    // (450, 450) is inside Decor but beyond Back's edge at 400, so an empty result shows that
    // Decor is passed over in spite of sort order 50.
    MakeImage("Decor", plain, {0, 0}, {500, 500});
    EXPECT_THAT(Hits({450, 450}), IsEmpty());
    canvas->SetEnabled(false);
    EXPECT_THAT(Hits({90, 90}), IsEmpty());
    canvas->SetEnabled(true);
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_THAT(Hits({90, 90}), IsEmpty());
}

TEST_F(InterfaceRaycast, NestedCanvasSortsAsItsOwnLayer) {
    SceneObject* sub = Make("Sub", panel->Owner());
    auto* subRect = sub->AddComponent<RectTransform>();
    subRect->anchorMin = {0, 0};
    subRect->anchorMax = {1, 1};
    subRect->sizeDelta = {0, 0};
    sub->AddComponent<Canvas>()->sortOrder = 5;
    sub->AddComponent<GraphicRaycaster>();
    MakeImage("Badge", sub, {0, 0}, {100, 100});  // (50..150) on screen, laid out in the panel
    // Sub's branch lies under Front in the hierarchy, yet order 5 lifts Badge above it. At (160,
    // 160) Badge, which ends at 150, and Icon, which ends at 110, are both missed.
    EXPECT_THAT(Hits({90, 90}), ElementsAre("Badge", "Front", "Icon", "Panel", "Back"));
    EXPECT_THAT(Hits({160, 160}), ElementsAre("Front", "Panel", "Back"));
}

TEST_F(InterfaceRaycast, TurnedElementsAreHitWhereTheyAreDrawn) {
    Image* bar = MakeImage("Bar", canvas->Owner(), {500, 500}, {200, 20});
    auto* rect = bar->GetComponent<RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    // With a centred pivot Bar spans 500..700 by 590..610; the quarter turn swaps the two ranges,
    // so the point 90 to the right misses and the one 90 above hits.
    rect->anchoredPosition = {600, 600};
    EXPECT_THAT(Hits({690, 600}), ElementsAre("Bar"));
    bar->Owner()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_THAT(Hits({690, 600}), IsEmpty());
    EXPECT_THAT(Hits({600, 690}), ElementsAre("Bar"));
}

TEST_F(InterfaceRaycast, TextLabelsAreTargetsToo) {
    auto* label = Make("Label", front->Owner())->AddComponent<Text>();
    label->SetText("Tap to Zap Aliens");
    EXPECT_THAT(Hits({130, 130}), ElementsAre("Label", "Front", "Panel", "Back"))
        << "default rect: 100 x 100 centred on Front";
    label->raycastTarget = false;
    EXPECT_THAT(Hits({130, 130}), ElementsAre("Front", "Panel", "Back"));
}
