/*
 * Tests the two renderers that draw a ribbon through a list of points: one records the path of a
 * moving object, the other is given its points by the caller. The trail tests move the object and
 * step the engine frame by frame, then read the recorded points. Both groups also build a render
 * list for a camera and inspect the strip made from the points, where width and colour are already
 * worked out. A trail fades by the age of a point, a line by distance along its length.
 */
#include "RenderFixture.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/TrailRenderer.h"

using namespace zv;
using namespace zv::test;

namespace {

class Trails : public RenderFixture {
protected:
    TrailRenderer* MakeTrail(float time, float minDistance) {
        SceneObject* o = Make("Wand");
        o->SetPosition({0, 0, 5});
        auto* t = o->AddComponent<TrailRenderer>();
        t->time = time;
        t->minVertexDistance = minDistance;
        return t;
    }
    // Moves the object by `step` along x before each frame's updates.
    void Glide(SceneObject* o, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the step, so the frame's update sees the new position and the
            // newest point coincides with the object.
            o->Translate({step, 0, 0});
            Step();
        }
    }
};

TEST_F(Trails, RecordsMovementAndDropsPointsOlderThanItsTime) {
    TrailRenderer* trail = MakeTrail(0.5f, 0.1f);
    SceneObject* o = trail->Owner();
    Glide(o, 0.2f, 60);  // one second
    // Half a second of frames at one point each.
    EXPECT_GE(trail->PositionCount(), 30);
    EXPECT_LE(trail->PositionCount(), 31);
    EXPECT_NEAR(trail->GetPosition(trail->PositionCount() - 1).x, o->Position().x, 1e-4f) << "newest point last";
    // The oldest point can be at most 31 frames of 0.2 behind the object; the small extra allows
    // for rounding.
    EXPECT_GT(trail->GetPosition(0).x, o->Position().x - 0.2f * 31 - 1e-3f);
    EXPECT_NEAR(trail->Length(), 0.2f * (trail->PositionCount() - 1), 1e-3f);

    // Forty frames are about 0.67 seconds, longer than the trail's 0.5, so the recorded path has
    // expired.
    Step(40);  // standing still: the old points run out
    EXPECT_LE(trail->PositionCount(), 1);
    Glide(o, 0.2f, 10);
    EXPECT_GE(trail->PositionCount(), 10);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(Trails, KeepsPointsApartAndStopsRecordingWhenNotEmitting) {
    TrailRenderer* trail = MakeTrail(10, 0.09f);
    SceneObject* o = trail->Owner();
    Glide(o, 0.05f, 20);
    // One step of 0.05 falls short of the minimum 0.09 and two steps make 0.10, so 20 frames leave
    // 10 points.
    EXPECT_EQ(trail->PositionCount(), 10) << "a point every other frame";
    trail->emitting = false;
    // Each of these steps is far beyond the minimum distance, and the trail time of 10 seconds
    // keeps old points alive, so an unchanged count shows that only emitting matters.
    Glide(o, 0.5f, 10);
    EXPECT_EQ(trail->PositionCount(), 10);
}

TEST_F(Trails, StripRunsFromTheObjectBackwardsAndTapersWithAge) {
    TrailRenderer* trail = MakeTrail(1, 0.01f);
    trail->widthCurve = AnimationCurve::Linear(0, 1, 1, 0);
    trail->widthMultiplier = 2;
    trail->colorGradient = Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 1}, {1, 0}});
    Glide(trail->Owner(), 0.1f, 30);
    RenderList list = BuildRenderList(*MakeCamera("Cam", {0, 0, -10}));
    auto items = list.ItemsOf(trail);
    ASSERT_EQ(items.size(), 1u);
    const auto& strip = *items[0]->strip;
    ASSERT_EQ(static_cast<int>(strip.size()), trail->PositionCount());
    // The strip is in the reverse order of GetPosition: the newest point comes first here and last
    // there.
    EXPECT_NEAR(strip.front().position.x, trail->Owner()->Position().x, 1e-4f);
    EXPECT_NEAR(strip.front().width, 2, 0.05f);
    // The oldest of 30 points is 29 frames old, 29/60 of the one-second life, so its width is 2 *
    // (1 - 0.483), about 1.03.
    EXPECT_NEAR(strip.back().width, 2 * (1 - 29.0f / 60), 0.05f);
    EXPECT_GT(strip.front().color.a, strip.back().color.a);
    // Each gap between neighbouring points is a quad of two triangles, so 30 points give 58.
    EXPECT_EQ(items[0]->triangles, 2 * (trail->PositionCount() - 1));
}

class Lines : public RenderFixture {};

TEST_F(Lines, PositionsAreSetByIndexAndBadIndicesAreLogged) {
    SceneObject* o = Make("Rope");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 5});
    line->SetPosition(2, {4, 0, 5});
    line->SetPosition(3, {9, 9, 9});
    // A negative count is logged and leaves the line with no points.
    line->SetPositionCount(-2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "LineRenderer on Rope: position 3 is outside 0..2"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "LineRenderer on Rope: position count -2 is negative"));
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(Lines, WidthAndColourRunAlongTheLengthInWorldOrLocalSpace) {
    SceneObject* o = Make("Beam");
    o->SetPosition({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    // The gaps are uneven on purpose. The middle point is 1 along a length of 4, so it gets a
    // quarter of the fade; going by index would give it a half.
    line->positions = {{0, 0, 5}, {1, 0, 5}, {4, 0, 5}};
    line->startWidth = 1;
    line->endWidth = 0;
    line->widthMultiplier = 2;
    line->colorGradient = Gradient({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, {});
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    RenderList world = BuildRenderList(*cam);
    ASSERT_EQ(world.ItemsOf(line).size(), 1u);
    const auto& strip = *world.ItemsOf(line)[0]->strip;
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_FLOAT_EQ(strip[0].width, 2);
    EXPECT_FLOAT_EQ(strip[1].width, 2 * 0.75f) << "a quarter of the way along the length";
    EXPECT_FLOAT_EQ(strip[2].width, 0);
    EXPECT_NEAR(strip[1].color.r, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(strip[0].position.y, 0) << "world-space points ignore the object";

    line->useWorldSpace = false;
    RenderList local = BuildRenderList(*cam);
    EXPECT_FLOAT_EQ((*local.ItemsOf(line)[0]->strip)[0].position.y, 1);
}

}  // namespace
