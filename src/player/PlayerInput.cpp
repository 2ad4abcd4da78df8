/*
 * Runs the pointer through a press, hold and release cycle whose meaning depends on the session's
 * game mode. Update drives it: inputHeld is set by an accepted press, and only then do later
 * frames reach Hold or Release. Scanning sends the finger's world point to the scanner on the
 * press and while held; shooting decides during the hold whether the press is still a tap, and
 * zaps on release if it is. Map zones are chosen on the press itself. Camera, level, rig and
 * interface are looked up through GameSession at each use.
 */
#include "player/PlayerInput.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "platform/ui/GraphicRaycaster.h"
#include "player/CameraControl.h"
#include "player/OverlayCameraSource.h"
#include "player/PlayerCharacter.h"
#include "player/ScannerAim.h"
#include "player/TouchFeedback.h"
#include "player/ZonePicker.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

namespace {

using GameMode = GameSession::GameMode;

GameMode Mode() { return GameSession::Current().mode; }

std::string ActiveSceneName() {
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    return scene ? scene->Name() : std::string();
}

}  // namespace

// The scaled distances and tapTimer are not listed because they are computed at run time, in Start
// and Press.
void PlayerInput::DescribeFields(FieldTable<PlayerInput>& t) {
    t.Add("inputHeld", &PlayerInput::inputHeld)
        .Add("edgePanThreshold", &PlayerInput::edgePanThreshold)
        .Add("edgeTurnSpeed", &PlayerInput::edgeTurnSpeed)
        .Add("startPos", &PlayerInput::startPos)
        .Add("maxDistance", &PlayerInput::maxDistance)
        .Add("minDistance", &PlayerInput::minDistance)
        .Add("swipeTime", &PlayerInput::swipeTime)
        .Add("swiped", &PlayerInput::swiped)
        .Add("zapLayer", &PlayerInput::zapLayer)
        .Add("toolChangeLayer", &PlayerInput::toolChangeLayer)
        .Add("collectableLayer", &PlayerInput::collectableLayer)
        .Add("uiLayer", &PlayerInput::uiLayer)
        .Add("mapLayer", &PlayerInput::mapLayer)
        .Add("toolChangeDisabled", &PlayerInput::toolChangeDisabled)
        .Add("panningDisabled", &PlayerInput::panningDisabled);
}

void PlayerInput::Start() {
    scaledMaxDistance = maxDistance * kDotsPerInch;
    scaledMinDistance = minDistance * kDotsPerInch;
}

Camera* PlayerInput::ActiveCam() {
    CameraControl* active = GameSession::Current().ActiveCamera();
    if (active && active->cam) return active->cam.Get();
    return nullptr;
}

Camera* PlayerInput::PressCam() {
    if (Camera* camera = ActiveCam()) return camera;
    Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error("no cameras found");
        return nullptr;
    }
    Log::Warning("active Cam not found, using camera.main");
    return camera;
}

void PlayerInput::Update() {
    GameMode mode = Mode();
    // Drops a held press without going through Release, so a mode change or a lost level never
    // fires a zap.
    if (mode == GameMode::Finished || mode == GameMode::StopControls || !GameSession::Current().level.Get()) {
        inputHeld = false;
        return;
    }
    if (inputHeld) {
        // The second test ends the hold even when the frame of the release itself was not seen
        // here.
        if (Input::PointerUp() || !Input::PointerHeld()) {
            Release();
        } else {
            Hold();
        }
    }
    // Comes after the release, so a pointer that lifts and lands again within one frame ends the
    // old press before starting the new one.
    if (Input::PointerDown()) Press();
}

void PlayerInput::Press() {
    Vec2 pointer = Input::PointerPosition();
    Camera* camera = PressCam();
    if (!camera) return;
    Level* level = GameSession::Current().level.Get();

    if (!toolChangeDisabled) {
        Camera::Ray ray = camera->ScreenPointToRay(pointer);
        // Tested before any mode handling. A hit returns before inputHeld is set, so the same
        // press cannot go on to aim or zap.
        if (Physics::Raycast(ray.origin, ray.direction, kToolChangeRayLength, toolChangeLayer,
                             QueryTriggers::Collide)) {
            Services::Haptics().Play(HapticsService::Effect::MediumTap);
            level->StartSequence(level->SwapTool());
            return;
        }
    }

    GameMode mode = Mode();
    // While scanning, a press on any interface graphic is left to the interface and does not start
    // a hold.
    if (mode == GameMode::Scanning && !GraphicRaycaster::RaycastAll(pointer).empty()) return;
    if (mode == GameMode::ChoosingLevel) {
        if (std::optional<int> zone = RaycastMap()) {
            if (ZonePicker* map = level->MapPicker()) map->TilePressedDown(*zone);
            if (TouchFeedback* ui = GameSession::Current().ui.Get()) ui->TargetLevel(*zone);
        }
    }

    inputHeld = true;

    if (mode == GameMode::Scanning) {
        if (level->levelScanner) {
            SetScanner(pointer);
        } else {
            Log::Warning("GameControl.CurrentLevel.levelScanner is null on {0}", ActiveSceneName());
        }
    } else if (mode == GameMode::Shooting) {
        tapTimer = Time::GameTime();
        swiped = false;
        startPos = pointer;
    } else if (mode == GameMode::ChoosingLevel) {
        startPos = pointer;
    }
}

// Scanning aims and turns at the edges on every held frame. In shooting mode the drag length
// decides: up to scaledMinDistance it may still be a tap, beyond that it turns the view. Other
// modes do nothing while held.
void PlayerInput::Hold() {
    Vec2 pointer = Input::PointerPosition();
    Level* level = GameSession::Current().level.Get();
    PlayerCharacter* rig = level->levelPlayer.Get();
    GameMode mode = Mode();

    if (mode == GameMode::Scanning) {
        SetScanner(pointer);
        if (rig && !panningDisabled)
            rig->RotateViewEdge(pointer.x / static_cast<float>(std::max(1, Input::ScreenWidth())), edgePanThreshold,
                                edgeTurnSpeed);
        return;
    }
    if (mode != GameMode::Shooting) return;

    Vec2 d = pointer - startPos;
    float len = glm::length(d);
    Vec2 dir = len > 0.00001f ? d / len : Vec2(0.0f);
    if (len <= scaledMinDistance) {
        // A finger kept nearly still for swipeTime counts as a hold. Nothing clears swiped until
        // the next shooting press, so dragging back to the start does not make it a tap again.
        if (Time::GameTime() - tapTimer >= swipeTime) swiped = true;
        return;
    }
    swiped = true;
    if (len > scaledMaxDistance) {
        // Pulls the anchor along behind the finger, so reversing direction slows the turn at once.
        // A press at x 100 dragged to 500 is 400 long; with a limit of 320 the anchor moves to
        // 180.
        startPos = pointer - dir * scaledMaxDistance;
        len = scaledMaxDistance;
    }
    float span = scaledMaxDistance - scaledMinDistance;
    // Deflection runs from 0 at the minimum to 1 at the maximum: a level 200 pixel drag gives (200
    // - 80) / 240 = 0.5. Multiplying by dir.x leaves a vertical drag without effect, and the span
    // test avoids dividing by zero.
    if (rig && !panningDisabled && span > 0) rig->RotateViewPan(dir.x * (len - scaledMinDistance) / span);
}

void PlayerInput::Release() {
    inputHeld = false;
    if (Mode() == GameMode::Shooting && !swiped) Zap();
}

// Uses the active camera only; unlike a press or a zap it does not fall back to the main one, and
// without it no event is raised.
void PlayerInput::SetScanner(Vec2 screenPoint) {
    Camera* camera = ActiveCam();
    if (!camera) {
        Log::Warning("GameControl.CurrentLevel.activeCam is null on {0}", ActiveSceneName());
        return;
    }
    Vec3 worldPos = camera->ScreenToWorldPoint(Vec3(screenPoint, ScannerDepth()));
    OnScannerControl.Raise(true, worldPos);
}

float PlayerInput::ScannerDepth() {
    Level* level = GameSession::Current().level.Get();
    const ScannerAim* scanner = level ? level->ScannerAiming() : nullptr;
    return scanner ? scanner->UseDistFromCam() : kDefaultScannerDepth;
}

// Aims at where the pointer is on release, not where the press began. The first hit decides the
// result, and misses are reported only on action levels.
void PlayerInput::Zap() {
    // Aimed through the same camera the press was taken with, so a level without its own camera
    // zaps through the main one instead of through nothing.
    Camera* camera = PressCam();
    if (!camera) return;
    Level* level = GameSession::Current().level.Get();
    Vec2 pointer = Input::PointerPosition();
    Camera::Ray ray = camera->ScreenPointToRay(pointer);
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit, kZapRayLength, zapLayer, QueryTriggers::Collide)) {
        // A blocker in front stops the shot: what lies behind it is not hit, and an action level
        // counts a miss at the blocker's surface.
        if (hit.object && hit.object->Layer() == kZapBlockerLayer) {
            if (level->isActionLevel) Miss(hit.point);
            return;
        }
        level->GunHit(hit.object, hit.point);
        return;
    }
    // Nothing was hit, so there is no surface point; the miss is placed at a fixed distance along
    // the ray.
    if (level->isActionLevel) Miss(ray.GetPoint(kMissDistance));
}

void PlayerInput::Miss(Vec3 missPoint) {
    GameSession::Current().level.Get()->GunMiss(missPoint);
    if (TouchFeedback* ui = GameSession::Current().ui.Get()) ui->MissRiser(Input::PointerPosition());
}

// Casts through the reward display's overlay camera, not the level's own, and gives nothing when
// the level, that camera or the map picker is absent.
std::optional<int> PlayerInput::RaycastMap() {
    Level* level = GameSession::Current().level.Get();
    if (!level) return std::nullopt;
    OverlayCameraSource* display = level->RewardOverlay();
    Camera* overlay = display ? display->OverlayCamera() : nullptr;
    ZonePicker* map = level->MapPicker();
    if (!overlay || !map) return std::nullopt;
    Camera::Ray ray = overlay->ScreenPointToRay(Input::PointerPosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kMapRayLength, mapLayer, QueryTriggers::Collide))
        return std::nullopt;
    return map->GetZoneNumberFromGO(hit.object);
}

}  // namespace zv
