/*
 * Checks small widgets that mostly run on their own once enabled: a progress marker, a bouncing
 * number, a pulsing text, a hopping arrow, a scan ring and the rescue counter's trigger. Each test
 * builds its widget, steps frames, and compares what is drawn with a value worked out from elapsed
 * time or the widget's own sample position. No test needs a level; the widgets' fields are simply
 * set by hand.
 */
#include "UiFixture.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ArrowBounce.h"
#include "ui/BouncyNumberUpdate.h"
#include "ui/PulseText.h"
#include "ui/ScanningForGemsImage.h"
#include "ui/StartRescueUI.h"
#include "ui/UIControl.h"
#include "ui/UIProgressIndicator.h"

using namespace zv;
using namespace zv::test;

class DecorativeWidgetsTest : public UiFixture {};

// The color is only a label for the trace; the expected colour is worked out from the position.
struct MarkerCase {
    int current;
    bool expanded;
    const char* color;
    bool skull;
};

TEST_F(DecorativeWidgetsTest, ProgressMarkerRedrawsForWhereThePlayerIs) {
    // The marker stands for level 2 of the zone.
    const MarkerCase cases[] = {
        {2, true, "current", false}, {0, false, "incomplete", true}, {4, false, "completed", false}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.color);
        SceneObject* o = Make("Marker");
        // Kept inactive while its fields are filled in, because the marker draws itself at the
        // moment it is enabled.
        o->SetActive(false);
        auto* r = o->AddComponent<RectTransform>();
        auto* image = o->AddComponent<Image>();
        auto* marker = o->AddComponent<UIProgressIndicator>();
        UITransition* skull = Element("Skull", 0.1f, o);
        marker->myPosition = 2;
        marker->Skull = skull;
        marker->currentPosition = c.current;
        o->SetActive(true);
        // The skull's 0.1 s transition takes 6 frames, so it has settled by now.
        Step(10);
        EXPECT_EQ(r->Size(), c.expanded ? marker->expandedSize : marker->normalSize);
        // The marker stands at 2: a player at 0 has yet to reach it, and a player at 4 has passed
        // it.
        const Color want =
            c.current == 2 ? marker->currentColor : (c.current < 2 ? marker->inCompleteColor : marker->completedColor);
        EXPECT_EQ(image->color, want);
        EXPECT_EQ(skull->Owner()->ActiveSelf(), c.skull);

        // A new position is drawn the next time the marker is enabled, not before.
        marker->currentPosition = 2;
        EXPECT_EQ(image->color, want);
        o->SetActive(false);
        o->SetActive(true);
        EXPECT_EQ(image->color, marker->currentColor);
        Component::Destroy(o);
        Step();
    }
    // This object is active from the start, so the warnings come while the component is added,
    // without a Step.
    SceneObject* bare = Make("Bare");
    bare->AddComponent<UIProgressIndicator>();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Rect missing on Bare"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Image missing on Bare"));
}

TEST_F(DecorativeWidgetsTest, BouncyNumberJumpsOnAChangeAndSettles) {
    SceneObject* o = Make("Progress");
    o->AddComponent<RectTransform>();
    auto* text = o->AddComponent<Text>();
    auto* bouncy = o->AddComponent<BouncyNumberUpdate>();
    bouncy->number = text;
    // Starting from zero shows that the jump sets the scale outright and doesn't add to the old
    // one.
    o->SetLocalScale(Vec3(0));

    bouncy->UpdateNumber(100);  // the number it already shows: nothing happens
    EXPECT_FALSE(bouncy->showNumber);
    EXPECT_EQ(text->GetText(), "");

    bouncy->UpdateNumber(40);
    EXPECT_TRUE(bouncy->showNumber);
    EXPECT_EQ(text->GetText(), "40%");
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1.1f);
    Step(3);  // 2 per second, per axis of the scale as one vector
    // The speed applies to the length of the scale vector, so each axis moves 2/60/√3, about
    // 0.019, per frame. Three frames take 1.1 down to about 1.042.
    EXPECT_NEAR(o->LocalScale().x, 1.1f - 3 * 2 * kFrame / std::sqrt(3.0f), 1e-4);
    Step(10);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1.0f);

    bouncy->ShowNumber(false);
    // From 1 to 0 the vector is √3 long, which at 2 per second takes about 52 frames.
    Step(60);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 0.0f);
}

TEST_F(DecorativeWidgetsTest, PulseFadesFromTheTextsColourToClear) {
    SceneObject* o = Make("Tap To Continue");
    auto* text = o->AddComponent<Text>();
    text->color = Color{1, 0.5f, 0, 1};
    auto* pulse = o->AddComponent<PulseText>();
    pulse->text = text;
    pulse->pulseTime = 1;
    Step(30);
    // Half of the 1 s pulse has passed, so alpha is near one half; the tolerance covers a frame or
    // so either way.
    EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(text->color.r, 1);
    EXPECT_FLOAT_EQ(text->color.g, 0.5f);
    Step(40);
    EXPECT_FLOAT_EQ(text->color.a, 0) << "the curve's end holds";
}

TEST_F(DecorativeWidgetsTest, ArrowHopsAlongItsCurvesOnALoop) {
    SceneObject* o = Make("Arrow");
    auto* r = o->AddComponent<RectTransform>();
    r->anchoredPosition = {10, 20};
    auto* arrow = o->AddComponent<ArrowBounce>();
    arrow->bounceTime = 1;
    arrow->bounceHeight = {0, 40, 0};
    arrow->yScaleCurve = AnimationCurve::Linear(0, 1, 1, 0.5f);
    Step();
    // The resting place (10, 20) plus the bounce height of 40 gives the top of the hop at y = 60.
    EXPECT_EQ(arrow->jumpLocalPos, Vec3(10, 60, 0));
    while (arrow->samplePos < 0.25f) Step();
    // Expected values follow the arrow's own sample position, not a frame count. At 0.25 the
    // height would be 30 and the y scale 0.875.
    const float s = arrow->samplePos;
    EXPECT_NEAR(r->anchoredPosition.y, 20 + 40 * s, 1e-3);
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, 10);
    EXPECT_NEAR(o->LocalScale().y, 1 - 0.5f * s, 1e-4);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1);
}

TEST_F(DecorativeWidgetsTest, GemScanRingFillsClockwiseThenEmptiesBack) {
    SceneObject* o = Make("Scanning");
    auto* image = o->AddComponent<Image>();
    image->imageType = Image::Type::Filled;
    auto* ring = o->AddComponent<ScanningForGemsImage>();
    ring->scanningImage = image;
    // 240 frames are 4 s, two whole cycles, so the jump from the end back to the start is covered
    // as well.
    for (int i = 0; i < 240; ++i) {
        Step();
        const float l = static_cast<float>(std::fmod(Time::GameTime(), 2.0) / 2.0);
        ASSERT_NEAR(ring->lerp, l, 1e-4);
        ASSERT_EQ(image->fillClockwise, l < 0.5f) << l;
        // At l = 0.25 the ring is half full and filling clockwise; at 0.75 it is half full again,
        // now emptying the other way.
        ASSERT_NEAR(image->fillAmount, l < 0.5f ? 2 * l : 2 * (1 - l), 1e-3) << l;
    }
}

TEST_F(DecorativeWidgetsTest, RescueTriggerShowsAndHidesTheRescueCounter) {
    auto* ui = Make("Canvas")->AddComponent<UIControl>();
    ui->rescueUI = Element("Rescue", 0.2f);
    auto* trigger = Make("Start Rescue")->AddComponent<StartRescueUI>();
    trigger->Trigger();
    Step(Frames(0.2f) + 1);
    EXPECT_TRUE(ui->rescueUI->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(ui->rescueUI.Get()), 1);
    trigger->ResetTrigger();
    Step(Frames(0.2f) + 1);
    EXPECT_FALSE(ui->rescueUI->Owner()->ActiveSelf());
}
