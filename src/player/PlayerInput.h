#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "session/SessionLink.h"

#include <optional>

namespace zv {

class Camera;

// Turns the primary pointer into game actions by game mode: scanning holds aim the scanner and
// turn the view at the edges, shooting taps zap and drags turn, level choosing picks map zones,
// and a press on the tool-change control swaps tools.
class PlayerInput : public Component {
    ZV_COMPONENT(PlayerInput)
public:
    static constexpr float kDotsPerInch = 160;
    static constexpr float kToolChangeRayLength = 10;
    static constexpr float kZapRayLength = 1000;
    static constexpr float kMapRayLength = 1000;
    static constexpr float kMissDistance = 30;  // along an action level's ray that hit nothing
    static constexpr int kZapBlockerLayer = 11;
    static constexpr float kDefaultScannerDepth = 0.65f;  // without a scanner to ask

    // Raised with true and the world point under the finger on a scanning press and every frame it
    // is held. This component never raises false; the tool switcher does when the scanner goes away.
    static inline SessionEvent<&GameSession::OnScannerControl> OnScannerControl;

    bool inputHeld = false;
    float edgePanThreshold = 0.33f;
    // Degrees a second the view turns with the scanner held at the very edge; 0 keeps the rig's own speed.
    float edgeTurnSpeed = 0;
    Vec2 startPos{0, 0};       // pixels; where the current drag is anchored
    float maxDistance = 2;     // inches of drag for full turning speed
    float minDistance = 0.5f;  // inches below which a press is still a tap
    float scaledMaxDistance = 0;
    float scaledMinDistance = 0;
    float swipeTime = 0.25f;  // seconds still before a press is a hold, not a tap
    double tapTimer = 0;      // game time the shooting press began
    bool swiped = false;      // the press became a drag or a hold: its release does not zap
    int zapLayer = 0;
    int toolChangeLayer = 0;
    int collectableLayer = 0;  // read by the scanner's collectable search
    int uiLayer = 0;
    int mapLayer = 0;
    bool toolChangeDisabled = false;
    bool panningDisabled = false;

    void DisableToolChange(bool value) { toolChangeDisabled = value; }
    void DisablePanning(bool value) { panningDisabled = value; }

    void Start() override;
    void Update() override;

    // The time zone under the pointer on the campaign map, if any.
    std::optional<int> RaycastMap();

    static void DescribeFields(FieldTable<PlayerInput>& t);

private:
    void Press();
    void Hold();
    void Release();
    void SetScanner(Vec2 screenPoint);
    void Zap();
    // How far in front of the camera the finger's world point lies for the level's scanner.
    static float ScannerDepth();
    void Miss(Vec3 missPoint);
    // The active camera's own camera, or null.
    static Camera* ActiveCam();
    // As a press sees it: the active camera, else the main one (warned), else null (logged).
    static Camera* PressCam();
};

}  // namespace zv
