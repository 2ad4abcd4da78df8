/*
 * Checks how the player's view turns: whether a yaw lies in an allowed range, how edge, pan and
 * keyboard input turn the rig, and where the rig is placed when a level resumes. The range
 * functions are called directly, while the turning tests set a yaw, call a turning method and
 * compare the new yaw with a share of one frame's full turn. At a border, edge turning refuses a
 * step that would leave the range, whereas keyboard turning clamps to the border and reports it.
 */
#include "PlayerLevelFixture.h"

#include "platform/engine/Time.h"
#include "player/PlayerInput.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

namespace zv::test {
namespace {

// A left border greater than the right one means the range runs through 0, so 300 to 60 holds 350
// and 30 but not 180. The right border belongs to the range, as 270 to 360 holding 0 shows, and 0
// to 360 is the full circle rather than a single direction.
TEST(YawRangeTest, InsideOrOutside) {
    struct Case {
        float left, right, yaw;
        bool outside;
    } cases[] = {
        // The range wraps through 0.
        {300, 60, 350, false},
        {300, 60, 30, false},
        {300, 60, 0, false},
        {300, 60, 180, true},
        {300, 60, 61, true},
        {300, 60, 299, true},
        {300, 60, -0.5f, false},  // a turn just past 0, before it is read back as 359.5
        {300, 60, 360.5f, false},
        // A plain range.
        {30, 90, 45, false},
        {30, 90, 29, true},
        {30, 90, 91, true},
        {0, 90, -0.5f, true},
        {0, 90, 90.5f, true},
        // Ranges that touch 0 or 360, or are written past them, mean the directions they stand for.
        {270, 360, 0, false},
        {270, 360, 0.5f, true},
        {-30, 30, 350, false},
        {-30, 30, 320, true},
        {0, 360, 180, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerCharacter::YawOutside(c.yaw, c.left, c.right), c.outside)
            << "L " << c.left << " R " << c.right << " yaw " << c.yaw;
}

// Snapping goes to the border that is nearer around the circle: from 70 it is 10 degrees to 60 but
// 130 to 300, and from 180 it is 120 to both.
TEST(YawRangeTest, KeyboardSnapsToTheBorder) {
    struct Case {
        float left, right, yaw, snapped;
    } cases[] = {
        {300, 60, 70, 60}, {300, 60, 290, 300}, {300, 60, 180, 300},  // a tie goes to the left border
        {30, 90, 95, 90},  {30, 90, 20, 30},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerCharacter::ClampYaw(c.yaw, c.left, c.right), c.snapped)
            << "L " << c.left << " R " << c.right << " yaw " << c.yaw;
}

class ViewTurningTest : public PlayerLevelFixture {
protected:
    float FullTurn() const { return rig->rotationSpeedPlayer * Time::FixedDeltaTime(); }
};

TEST_F(ViewTurningTest, EdgeTurningScalesWithDepthIntoTheBand) {
    SetYaw(180);
    Step();
    rig->RotateViewEdge(0.1f, 0.33f);
    EXPECT_NEAR(Yaw(), 180 + (0.1f - 0.33f) / 0.33f * FullTurn(), 1e-3);
    SetYaw(180);
    rig->RotateViewEdge(0.5f, 0.33f);
    EXPECT_NEAR(Yaw(), 180, 1e-3);
    rig->RotateViewEdge(1.0f, 0.33f);
    EXPECT_NEAR(Yaw(), 180 + FullTurn(), 1e-3);
}

// The designer's edge speed replaces the rig's own, and the shipped input starts turning only near the edge
// and at less than half the rig's speed.
TEST_F(ViewTurningTest, EdgeTurningAtItsOwnSpeedAndTheShippedValuesAreGentle) {
    SetYaw(180);
    Step();
    const float perFrame = FullTurn() / rig->rotationSpeedPlayer;  // seconds of this frame
    rig->RotateViewEdge(1.0f, 0.12f, 60);
    EXPECT_NEAR(Yaw(), 180 + 60 * perFrame, 1e-3);
    SetYaw(180);
    // The right band starts at 1 - 0.12 = 0.88; 0.94 lies halfway into it, and 0.85 below is still
    // outside.
    rig->RotateViewEdge(0.94f, 0.12f, 60);
    EXPECT_NEAR(Yaw(), 180 + 0.5f * 60 * perFrame, 1e-3);
    SetYaw(180);
    rig->RotateViewEdge(0.85f, 0.12f, 60);
    EXPECT_NEAR(Yaw(), 180, 1e-3);

    // The main scene's input, as its data sets it.
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/content/scenes/main.json");
    const nlohmann::json main = nlohmann::json::parse(file);
    // Serves as a holder of values: settings the scene leaves out keep the component's own
    // defaults.
    PlayerInput shipped;
    for (const auto& o : main["objects"])
        for (const auto& child : o.value("children", nlohmann::json::array()))
            for (const auto& c : child.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "PlayerInput") {
                    shipped.edgePanThreshold = c.value("edgePanThreshold", shipped.edgePanThreshold);
                    shipped.edgeTurnSpeed = c.value("edgeTurnSpeed", shipped.edgeTurnSpeed);
                }
    const PlayerInput* input = &shipped;
    EXPECT_LE(input->edgePanThreshold, 0.15f);
    EXPECT_GT(input->edgeTurnSpeed, 0);
    EXPECT_LE(input->edgeTurnSpeed, rig->rotationSpeedPlayer / 2);
}

TEST_F(ViewTurningTest, PanHasADeadZone) {
    SetYaw(180);
    Step();
    rig->RotateViewPan(0.05f);
    EXPECT_NEAR(Yaw(), 180, 1e-3);
    // Speed is rescaled past the dead zone: half speed at 0.55 fits a dead zone of 0.1, as (0.55 -
    // 0.1) / 0.9 = 0.5.
    rig->RotateViewPan(-0.55f);
    EXPECT_NEAR(Yaw(), 180 - 0.5f * FullTurn(), 1e-3);
}

TEST_F(ViewTurningTest, EdgeTurningStopsAtTheBorderAndWrapsThroughZero) {
    Limit(300, 60);
    Step();
    SetYaw(59);
    rig->RotateViewEdge(1.0f, 0.33f);  // 62 would be outside: no turn this frame
    EXPECT_NEAR(Yaw(), 59, 1e-3);

    SetYaw(1);
    for (int i = 0; i < 5; ++i) rig->RotateViewEdge(0.0f, 0.33f);
    // Five turns of 3 degrees lead from 1 to -14, which reads back as 346.
    EXPECT_NEAR(Yaw(), 360 + 1 - 5 * FullTurn(), 1e-3);
    for (int i = 0; i < 100; ++i) rig->RotateViewEdge(0.0f, 0.33f);
    // From 346 in steps of 3 the last turn allowed ends at 301; edge turning leaves the remaining
    // degree undone instead of snapping to 300.
    EXPECT_GE(Yaw(), 300);
    EXPECT_LT(Yaw(), 300 + FullTurn());
}

TEST_F(ViewTurningTest, TurningIsNotStuckAtARangeEndingAt360) {
    Limit(270, 360);
    Step();
    // Yaw 0 is the same direction as the right border at 360, so a turn to the left has to be
    // allowed.
    SetYaw(0);
    rig->RotateViewPan(-1.0f);
    EXPECT_NEAR(Yaw(), 360 - FullTurn(), 1e-3);
}

TEST_F(ViewTurningTest, KeyboardClampsAndSaysSo) {
    Limit(300, 60);
    Step();
    SetYaw(59);
    // 59 + 3 = 62 is past the border, so the yaw becomes 60 and the call returns true; 10 + 3 = 13
    // below stays inside and returns false.
    EXPECT_TRUE(rig->RotateViewKeyboard(1.0f));
    EXPECT_NEAR(Yaw(), 60, 1e-3);
    SetYaw(10);
    EXPECT_FALSE(rig->RotateViewKeyboard(1.0f));
    EXPECT_NEAR(Yaw(), 10 + FullTurn(), 1e-3);
}

TEST_F(ViewTurningTest, KeepsPitchAndRoll) {
    rigObject->SetEulerAngles(Vec3(12, 180, 0));
    Step();
    rig->RotateViewPan(1.0f);
    Vec3 euler = rigObject->EulerAngles();
    EXPECT_NEAR(euler.x, 12, 1e-3);
    EXPECT_NEAR(euler.y, 180 + FullTurn(), 1e-3);
}

class StartingPosTest : public PlayerLevelFixture {};

TEST_F(StartingPosTest, ResumesAtTheEndOfThePreviousRoute) {
    SceneObject* end = Make("End");
    end->SetPositionAndRotation(Vec3(4, 0, 9), math::Euler(0, 45, 0));
    level->sections.resize(3);
    level->sections[0].waypoints.emplace_back(end, std::vector<InteractPlayer>{}, 0.0f, 3.0f, nullptr);
    // Section 1 has no route at all: resuming at section 2 leaves the rig where it stands.
    level->currentSection = 2;
    // Looks at the section just before the current one: section 1 is empty, so nothing moves,
    // although section 0 has a waypoint.
    rig->SetStartingPos();
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(0.0f)));

    level->currentSection = 1;
    rig->SetStartingPos();
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(4, 0, 9)));
    EXPECT_TRUE(math::SameRotation(rigObject->Rotation(), math::Euler(0, 45, 0)));
}

TEST_F(StartingPosTest, FirstSectionKeepsTheScenePlacement) {
    rigObject->SetPosition(Vec3(1, 2, 3));
    level->currentSection = 0;
    rig->SetStartingPos();
    EXPECT_TRUE(math::Arrived(rigObject->Position(), Vec3(1, 2, 3)));
}

TEST_F(StartingPosTest, NoLevelIsLogged) {
    GameSession::Current().level = nullptr;
    rig->SetStartingPos();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "has no CurrentLevel"));
}

}  // namespace
}  // namespace zv::test
