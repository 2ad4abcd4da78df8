/*
 * Drives touch presses, moves and releases through a player level and checks where they end up: a
 * shot at an alien, a scanner position, a turn of the view, a tool swap or a map zone. Outcomes
 * are read back indirectly, from log messages, a counter on the scanner event, haptic counts, the
 * rig's yaw and the game mode. A gesture takes effect over several frames, so the tests press,
 * step, change something and step again, and the order of those calls matters. Tests that loop
 * over cases clear the log before each one.
 */
#include "PlayerLevelFixture.h"

#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/OverlayCameraSource.h"
#include "player/ZonePicker.h"
#include "tools/ChangeTool.h"
#include "tools/Scanner.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/UIControl.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using Effect = HapticsService::Effect;

constexpr Vec2 kCentre{640, 360};  // straight ahead along +z
constexpr int kZappable = 10;
constexpr int kToolChange = 9;
constexpr const char* kHitText = "Alien: Character/Jammer not found on list";

class InputTest : public PlayerLevelFixture {
protected:
    InputTest() {
        // The blocker layer is part of the zap mask so that a wall in front of the alien takes the
        // hit; tool change and map have masks of their own.
        input->zapLayer = Physics::LayerBit(kZappable) | Physics::LayerBit(PlayerInput::kZapBlockerLayer);
        input->toolChangeLayer = Physics::LayerBit(kToolChange);
        input->mapLayer = Physics::LayerBit(14);
        target = MakeBox("Alien", {0, 0, 10}, {6, 6, 2}, kZappable);
        scanner = Make("Scanner", camObject)->AddComponent<Scanner>();
        scanner->useDistFromCam = 2;
        level->levelScanner = scanner;
        // Only the "scan here" raises: swapping to the gun also raises a switch-off.
        scannerEvent = PlayerInput::OnScannerControl.Subscribe([this](bool on, Vec3 at) {
            if (!on) return;
            ++scannerRaises;
            lastScannerPoint = at;
        });
    }
    // The event is static and its handler captures this, so it has to be removed before the
    // fixture goes away.
    ~InputTest() override { PlayerInput::OnScannerControl.Unsubscribe(scannerEvent); }

    void SetMode(GameMode mode) { GameControl::SetMode(mode); }
    // The gun hit reaches the level, which has nobody registered on that collider and says so.
    int Zaps() const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.find(kHitText) != std::string::npos;
        return n;
    }
    // A press that moves `by` pixels after its first frame and is released after `frames` frames held.
    void Gesture(Vec2 by, int frames) {
        Press(kCentre);
        Step();
        if (by != Vec2(0.0f)) {
            Move(kCentre + by);
            Step();
            // The frame spent moving counts as held: for 3 frames that is press, move and one more
            // step, then the release frame. A moving gesture therefore needs at least 2 frames.
            --frames;
        }
        Step(frames - 1);
        Release(kCentre + by);
        Step();
    }

    SceneObject* target = nullptr;
    Scanner* scanner = nullptr;
    Event<bool, Vec3>::Id scannerEvent = 0;
    int scannerRaises = 0;
    Vec3 lastScannerPoint{0.0f};
};

// The limits are bracketed from both sides: 79 and 81 pixels around the minimum swipe distance of
// 80, and 10 and 20 frames around the 0.25 s a tap may last. The mode is left as the fixture sets
// it, which has to be one that zaps.
TEST_F(InputTest, TapOrDragByDistanceAndTime) {
    struct Case {
        const char* name;
        Vec2 move;
        int frames;  // held, the press frame included
        bool zaps;
    } cases[] = {
        {"quick still tap", {0, 0}, 1, true},          {"tap a little off", {79, 0}, 3, true},
        {"still, 0.15 s", {0, 0}, 10, true},           {"drag of 81 px", {81, 0}, 3, false},
        {"still hold past 0.25 s", {0, 0}, 20, false}, {"vertical drag", {0, -200}, 3, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        Gesture(c.move, c.frames);
        EXPECT_EQ(Zaps(), c.zaps ? 1 : 0) << c.name;
        EXPECT_FALSE(input->inputHeld) << c.name;
    }
}

TEST_F(InputTest, ScaledThresholdsAreInchesAt160Dpi) {
    // At 160 pixels per inch, 80 is half an inch, where a swipe begins, and 320 is two inches,
    // where it turns at full speed.
    EXPECT_FLOAT_EQ(input->scaledMinDistance, 80);
    EXPECT_FLOAT_EQ(input->scaledMaxDistance, 320);
}

TEST_F(InputTest, DragTurnsOnlyPastTheDeadZoneAndTheAnchorFollows) {
    SetYaw(180);
    Press(kCentre);
    Step();
    Move(kCentre + Vec2(81, 0));  // below the rig's pan dead zone: swiped, but no turn
    Step();
    EXPECT_TRUE(input->swiped);
    EXPECT_NEAR(Yaw(), 180, 1e-3);

    Move(kCentre + Vec2(500, 0));  // past full deflection: full speed, anchor dragged along
    Step();
    float full = rig->rotationSpeedPlayer * Time::FixedDeltaTime();
    EXPECT_NEAR(Yaw(), 180 + full, 1e-3);
    // The anchor trails the finger by at most 320 pixels: 640 + 500 - 320 = 820. The 180 pixels
    // beyond full deflection therefore don't have to be undone before turning back.
    EXPECT_FLOAT_EQ(input->startPos.x, kCentre.x + 500 - 320);

    // Back left of the dragged anchor: turns the other way straight away.
    Move(kCentre + Vec2(500 - 320 - 320, 0));
    // The finger is now at 640 + 500 - 640 = 500, a full 320 left of the anchor at 820, so this
    // frame exactly undoes the previous turn.
    Step();
    EXPECT_NEAR(Yaw(), 180, 1e-3);
    Release(kCentre);
    Step();
    // The finger was released at its starting point and within tap time, yet the gesture stays a
    // swipe.
    EXPECT_EQ(Zaps(), 0);
}

TEST_F(InputTest, RoutingByMode) {
    struct Case {
        GameMode mode;
        bool scans;
        bool zaps;
    } cases[] = {
        {GameMode::Finished, false, false}, {GameMode::StopControls, false, false},  {GameMode::Scanning, true, false},
        {GameMode::Shooting, false, true},  {GameMode::ChoosingLevel, false, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        scannerRaises = 0;
        SetMode(c.mode);
        Tap(kCentre, 3);
        EXPECT_EQ(scannerRaises > 0, c.scans) << static_cast<int>(c.mode);
        EXPECT_EQ(Zaps() > 0, c.zaps) << static_cast<int>(c.mode);
    }
}

TEST_F(InputTest, ScanningRaisesOnPressAndEveryHeldFrame) {
    SetMode(GameMode::Scanning);
    Press(kCentre);
    Step();
    EXPECT_EQ(scannerRaises, 1);
    // The finger's point lies at the scanner's distance in front of the camera.
    EXPECT_NEAR(lastScannerPoint.z, 2, 1e-3);
    EXPECT_NEAR(lastScannerPoint.x, 0, 1e-3);
    Step(4);
    EXPECT_EQ(scannerRaises, 5);
    Release(kCentre);
    Step(3);
    EXPECT_EQ(scannerRaises, 5);
}

// Press and hold take different paths: the press needs the level's scanner and gives up with a
// warning, while the held frames go on raising at the default depth. Three held frames give three
// raises.
TEST_F(InputTest, WithoutAScannerThePressWarnsAndHoldingStillAims) {
    level->levelScanner = nullptr;
    SetMode(GameMode::Scanning);
    Press(kCentre);
    Step();
    EXPECT_EQ(scannerRaises, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "GameControl.CurrentLevel.levelScanner is null on"));
    Step(3);
    EXPECT_EQ(scannerRaises, 3);
    EXPECT_NEAR(lastScannerPoint.z, PlayerInput::kDefaultScannerDepth, 1e-3);
}

TEST_F(InputTest, ScanningAtTheLeftEdgeTurnsLeft) {
    SetMode(GameMode::Scanning);
    SetYaw(180);
    Press({128, 360});  // 10 % of the width
    Step(11);           // the press frame, then ten held frames
    // Depth into the left band as a signed share of full speed: (0.1 - 0.33) / 0.33 is about
    // -0.70. The press frame itself does not turn, hence ten turns from eleven steps.
    float perFrame = (0.1f - 0.33f) / 0.33f * rig->rotationSpeedPlayer * Time::FixedDeltaTime();
    EXPECT_NEAR(Yaw(), 180 + 10 * perFrame, 1e-2);

    input->panningDisabled = true;
    float before = Yaw();
    Step(5);
    EXPECT_NEAR(Yaw(), before, 1e-4);
}

TEST_F(InputTest, PressDuringTheRideNeverScans) {
    SetMode(GameMode::StopControls);
    Press(kCentre);
    Step(3);
    // The ride ends under the held finger: that press was never accepted.
    SetMode(GameMode::Scanning);
    Step(5);
    EXPECT_EQ(scannerRaises, 0);
    EXPECT_FALSE(input->inputHeld);
    Release(kCentre);
    Step();
    EXPECT_EQ(scannerRaises, 0);
}

TEST_F(InputTest, ModeDropToStopControlsCancelsTheZap) {
    Press(kCentre);
    Step();
    SetMode(GameMode::StopControls);
    // One frame in StopControls is enough to drop the held press, and returning to Shooting before
    // the release does not bring it back.
    Step();
    SetMode(GameMode::Shooting);
    Release(kCentre);
    Step();
    EXPECT_EQ(Zaps(), 0);
}

TEST_F(InputTest, NoCurrentLevelIgnoresInput) {
    GameSession::Current().level = nullptr;
    SetMode(GameMode::Scanning);
    Tap(kCentre, 3);
    EXPECT_EQ(scannerRaises, 0);
}

TEST_F(InputTest, ToolChangeControlSwapsToolsInAnyPlayingMode) {
    MakeBox("ToolChange", {0, 0, 5}, {1, 1, 1}, kToolChange, true);
    auto* changeTool = Make("ChangeTool")->AddComponent<ChangeTool>();
    changeTool->swapTime = 0.25f;
    level->changeTool = changeTool;
    SetMode(GameMode::Scanning);
    Press(kCentre);
    Step();
    EXPECT_EQ(scannerRaises, 0);
    // The control takes the press for itself, so no held finger is left over to zap when the mode
    // becomes Shooting below.
    EXPECT_FALSE(input->inputHeld);
    EXPECT_EQ(HapticCount(Effect::MediumTap), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);  // the swap is under way
    EXPECT_TRUE(StepUntil([&] { return GameControl::CurrentMode() == GameMode::Shooting; }, 60));
    Release(kCentre);
    Step();
    EXPECT_EQ(Zaps(), 0);

    input->toolChangeDisabled = true;
    SetMode(GameMode::Scanning);
    Press(kCentre);
    Step();
    EXPECT_EQ(scannerRaises, 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
}

TEST_F(InputTest, AScanningFingerDraggedOntoTheToolChangeControlScansOn) {
    MakeBox("ToolChange", {0, 0, 5}, {1, 1, 1}, kToolChange, true);
    auto* changeTool = Make("ChangeTool")->AddComponent<ChangeTool>();
    level->changeTool = changeTool;
    // The press at x = 400 is 400 / 1280 = 0.31 of the width, inside the 0.33 edge band. Without
    // this the view would turn and the last point would no longer lie at x = 0.
    input->panningDisabled = true;
    SetMode(GameMode::Scanning);
    Press({400, 360});
    Step();
    ASSERT_EQ(scannerRaises, 1);
    // Only a press swaps tools: a held finger slides over the control and the scanner follows it.
    Move(kCentre);
    Step(3);
    EXPECT_EQ(scannerRaises, 4);
    EXPECT_NEAR(lastScannerPoint.x, 0, 1e-3);
    EXPECT_EQ(HapticCount(Effect::MediumTap), 0);
    Release(kCentre);
    Step();
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
}

// An action level answers a miss with a medium tap, whether the shot hits the wall or goes past
// everything; other levels stay silent.
TEST_F(InputTest, ZapBlockerAndEmptySkyByLevelKind) {
    SceneObject* blocker = MakeBox("Wall", {0, 0, 5}, {4, 4, 1}, PlayerInput::kZapBlockerLayer);
    struct Case {
        bool actionLevel;
        bool blocked;  // the wall stands in front of the alien; otherwise the tap goes wide
        int misses;
    } cases[] = {{false, true, 0}, {true, true, 1}, {false, false, 0}, {true, false, 1}};
    for (const Case& c : cases) {
        log.Clear();
        // Haptics keep counting across cases, unlike the cleared log, so a case is judged by the
        // difference.
        int mediumBefore = HapticCount(Effect::MediumTap);
        level->isActionLevel = c.actionLevel;
        blocker->SetActive(c.blocked);
        Tap(c.blocked ? kCentre : Vec2(5, 5), 1);
        EXPECT_EQ(Zaps(), 0) << c.actionLevel << c.blocked;
        EXPECT_EQ(HapticCount(Effect::MediumTap) - mediumBefore, c.misses) << c.actionLevel << c.blocked;
    }
}

TEST_F(InputTest, ScanningPressOnTheInterfaceIsLeftToIt) {
    SceneObject* canvasObject = Make("Canvas");
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    SceneObject* button = Make("Button", canvasObject);
    auto* rect = button->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {600, 320};
    // The button covers 600 to 680 by 320 to 400, so kCentre falls on it and (100, 600) does not.
    rect->sizeDelta = {80, 80};
    button->AddComponent<Image>();
    Step();

    SetMode(GameMode::Scanning);
    Tap(kCentre, 3);
    EXPECT_EQ(scannerRaises, 0);
    Tap({100, 600}, 3);
    EXPECT_GT(scannerRaises, 0);
}

TEST_F(InputTest, ZapWithoutAnyCameraDoesNotCrash) {
    Press(kCentre);
    Step();
    // The camera goes between press and release.
    camControl->cam = nullptr;
    // Both ways to a camera have to be closed: the level's own reference and the enabled main
    // camera that stands in for it.
    camera->SetEnabled(false);
    Release(kCentre);
    Step();
    EXPECT_EQ(Zaps(), 0);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no cameras found"));
}

TEST_F(InputTest, ZapWithoutTheLevelCameraAimsThroughTheMainOne) {
    camControl->cam = nullptr;
    Tap(kCentre, 1);
    EXPECT_EQ(Zaps(), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "active Cam not found, using camera.main"));
}

// A map and reward display as the later map work will provide them.
class TestMap : public MapControl {
public:
    Ref<SceneObject> tile;
    int pressed = -1;
    std::optional<int> GetZoneNumberFromGO(SceneObject* selectedGO) const override {
        // Without the check on tile, an unset tile and a null selection would compare equal and
        // yield zone 3.
        return tile && selectedGO == tile.Get() ? std::optional<int>(3) : std::nullopt;
    }
    void TilePressedDown(int zoneNo) override { pressed = zoneNo; }
};
class TestDisplay : public DisplayReward {
public:
    Ref<Camera> overlay;
    Camera* OverlayCamera() const override { return overlay.Get(); }
};

TEST_F(InputTest, ChoosingLevelPicksTheZoneUnderTheFinger) {
    auto* ui = Make("UI")->AddComponent<UIControl>();
    auto* map = Make("Map")->AddComponent<TestMap>();
    // The tile lies behind the alien but on layer 14, the one in mapLayer, so the alien in front
    // does not get in the way.
    map->tile = MakeBox("Tile", {0, 0, 20}, {2, 2, 2}, 14);
    SceneObject* overlayObject = Make("Overlay");
    auto* overlay = overlayObject->AddComponent<Camera>();
    overlay->isOverlay = true;
    auto* display = Make("Display")->AddComponent<TestDisplay>();
    display->overlay = overlay;
    level->mapControl = map;
    level->displayReward = display;
    Step();

    SetMode(GameMode::ChoosingLevel);
    Tap({5, 5}, 1);
    EXPECT_EQ(map->pressed, -1);
    Tap(kCentre, 1);
    EXPECT_EQ(map->pressed, 3);
    EXPECT_EQ(ui->TargetLevel(), 3);

    // Without the overlay camera the map simply finds nothing.
    display->overlay = nullptr;
    map->pressed = -1;
    Tap(kCentre, 1);
    EXPECT_EQ(map->pressed, -1);
}

}  // namespace
}  // namespace zv::test
