/*
 * Runs the handheld scanner: it follows the pointer, fades its screen, opens the see-through
 * window and collects what lies behind it. Input arrives in OnScannerControl, which flips screenOn
 * and starts two sequences, the fade and the probe; both read screenOn as they run, so it must be
 * set before they start. Screen levels pass through ClearScreen, which also opens or closes the
 * window. A jam ends probing and darkens the screen, and OnJammed restores both when it lifts.
 * Demo mode bypasses player input and probing and is driven by DemoScreen.
 */
#include "tools/Scanner.h"

#include "audio/AudioManager.h"
#include "collectables/Collectable.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "player/CameraControl.h"
#include "player/PlayerInput.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

const int Scanner::screenOnFloatID = MaterialPropertyHash(Scanner::kScreenOnFloatName);

namespace {

// Prefers the object of the camera itself and falls back to that of its control. Null when no
// camera is active, so callers must test it.
SceneObject* ActiveCameraObject() {
    CameraControl* active = GameSession::Current().ActiveCamera();
    if (!active) return nullptr;
    if (active->cam) return active->cam->Owner();
    return active->Owner();
}

}  // namespace

// Only set-up fields are listed; run-time state such as screenOn, demoMode and the timers stays
// out. Derived scanners take this list over through Inherit.
void Scanner::DescribeFields(FieldTable<Scanner>& t) {
    t.Add("skinNo", &Scanner::skinNo)
        .Add("rayCastStartOffset", &Scanner::rayCastStartOffset)
        .Add("rayCastRadius", &Scanner::rayCastRadius)
        .Add("scannerBody", &Scanner::scannerBody)
        .Add("handleOffset", &Scanner::handleOffset)
        .Add("stowPosOffset", &Scanner::stowPosOffset)
        .Add("stowRotOffset", &Scanner::stowRotOffset)
        .Add("stowScaleOffset", &Scanner::stowScaleOffset)
        .Add("wieldPosOffset", &Scanner::wieldPosOffset)
        .Add("wieldRotOffset", &Scanner::wieldRotOffset)
        .Add("wieldScaleOffset", &Scanner::wieldScaleOffset)
        .Add("useDistFromCam", &Scanner::useDistFromCam)
        .Add("lagTotal", &Scanner::lagTotal)
        .Add("screenChangeTotal", &Scanner::screenChangeTotal)
        .Add("screenMeshRendMatNo", &Scanner::screenMeshRendMatNo)
        .Add("screenMeshRend", &Scanner::screenMeshRend)
        .Add("screenSkinMeshRendMatNo", &Scanner::screenSkinMeshRendMatNo)
        .Add("screenSkinMeshRend", &Scanner::screenSkinMeshRend)
        .Add("jammedGOs", &Scanner::jammedGOs)
        .Add("collectionImage", &Scanner::collectionImage)
        .Add("collectionImageCurve", &Scanner::collectionImageCurve)
        .Add("collectionResetSpeed", &Scanner::collectionResetSpeed)
        .Add("colorScreen", &Scanner::colorScreen)
        .Add("offScreenColor", &Scanner::offScreenColor)
        .Add("onScreenColor", &Scanner::onScreenColor)
        // The flame and the charm skins' names for the one field.
        .Add("fireparticles", &Scanner::screenParticles)
        .Add("playParticles", &Scanner::screenParticles)
        .Add("timerStutter", &Scanner::timerStutter)
        .Add("timerSteadyInDemo", &Scanner::timerSteadyInDemo);
}

void Scanner::Awake() {
    // The window list is built once, here. A window renderer added under the scanner later is not
    // switched by SetWindowOpen.
    windows.clear();
    for (Renderer* r : Owner()->GetComponentsInChildren<Renderer>(true))
        if (r->windowWriter) windows.emplace_back(r);
    CheckArrays();
}

void Scanner::CheckArrays() {
    if (arraysChecked) return;
    arraysChecked = true;
    const std::string path = Owner() ? Owner()->Path() : std::string();
    if (rayCastStartOffset.size() != rayCastRadius.size())
        Log::Error("{0}: rayCastStartOffset has {1} entries but rayCastRadius {2}; the extra probes are ignored", path,
                   rayCastStartOffset.size(), rayCastRadius.size());
    // Only too few entries are reported; surplus ones do no harm. The default list holds a single
    // 0, so two renderers with that list log an error and the second uses material 0.
    if (screenMeshRendMatNo.size() < screenMeshRend.size())
        Log::Error("{0}: screenMeshRendMatNo has {1} entries for {2} screen renderers; the rest use material 0", path,
                   screenMeshRendMatNo.size(), screenMeshRend.size());
    if (screenSkinMeshRendMatNo.size() < screenSkinMeshRend.size())
        Log::Error("{0}: screenSkinMeshRendMatNo has {1} entries for {2} screen renderers; the rest use material 0",
                   path, screenSkinMeshRendMatNo.size(), screenSkinMeshRend.size());
}

// The shorter array decides: three offsets with two radii give two probes, so indexing either
// array below this count stays in range.
size_t Scanner::ProbeCount() const { return std::min(rayCastStartOffset.size(), rayCastRadius.size()); }

void Scanner::OnEnable() {
    PlayerInput::OnScannerControl.Subscribe(this, &Scanner::OnScannerControl);
    GameSession::Current().OnJammed.Subscribe(this, &Scanner::OnJammed);
}

void Scanner::OnDisable() {
    // Its sequences end with it; a fade cut short must not block the next one.
    screenChanging = false;
    PlayerInput::OnScannerControl.Unsubscribe(this, &Scanner::OnScannerControl);
    GameSession::Current().OnJammed.Unsubscribe(this, &Scanner::OnJammed);
}

void Scanner::Start() { ClearScreen(0); }

void Scanner::Update() {
    if (screenOn) timerModifier = TimerModifier(TimerDisturbed());
}

bool Scanner::Jammed() const {
    if (demoMode) return false;
    Level* level = GameSession::Current().level.Get();
    return level && level->ScannerJammed();
}

// The level is asked directly, not through Jammed, which is false in demo mode; a demo scanner can
// therefore stutter unless timerSteadyInDemo is set. The comparison serves both settings: with
// WhileClear and no jam it is false == false, so disturbed.
bool Scanner::TimerDisturbed() const {
    if (timerStutter == TimerStutter::Never || (timerSteadyInDemo && demoMode)) return false;
    Level* level = GameSession::Current().level.Get();
    return !level || level->ScannerJammed() == (timerStutter == TimerStutter::WhileJammed);
}

void Scanner::OnScannerControl(bool scannerOn, Vec3 worldPos) {
    // The reward display's copy is driven by DemoScreen alone, never by the player's tools.
    if (demoMode) return;
    SceneObject* self = Owner();
    // Done only when the state flips; the positioning below runs on each call. A turn-on during a
    // jam starts no particles.
    if (scannerOn != screenOn) {
        PlayScreenParticles(scannerOn && !Jammed());
        screenOn = scannerOn;
        ScannerSFX(scannerOn);
        if (scannerOn) {
            StartProbing();
            // The glide starts from wherever the scanner is now, in its parent's space, the same
            // space as targetPos.
            startPos = self->LocalPosition();
            lagTimer = 0;
        }
        StartScreenFade();
    }
    // The handle offset turns with the scanner, using the rotation left by the previous call,
    // since the new one is set at the end. The result is then brought into the parent's space if
    // there is one.
    Vec3 target = worldPos + self->Rotation() * handleOffset;
    if (SceneObject* parent = self->Parent()) target = parent->InverseTransformPoint(target);
    targetPos = target;
    // The start stays fixed while the target may move, so the scanner catches up within lagTotal.
    // With 0.1 and a frame of 0.025 the first call goes a quarter of the way. A lagTotal of 0
    // skips the glide.
    if (lagTimer < lagTotal) {
        lagTimer += Time::DeltaTime();
        self->SetLocalPosition(math::Lerp(startPos, targetPos, lagTotal > 0 ? lagTimer / lagTotal : 1.0f));
    } else {
        self->SetLocalPosition(targetPos);
    }
    if (SceneObject* cam = ActiveCameraObject()) {
        const Vec3 away = self->Position() - cam->Position();
        // The forward axis points from the camera through the scanner. At almost no distance there
        // is no direction to look along, so the old rotation is kept.
        if (glm::length(away) > 1e-6f) self->SetRotation(math::LookRotation(away, Axis::Up));
    }
}

void Scanner::StartScreenFade() {
    // A flip during a running fade needs no second sequence: FadeLoop reads screenOn each frame
    // and turns round from the level it has reached.
    if (!screenChanging) StartSequence(ScreenOnOff());
}

void Scanner::StartProbing() {
    if (demoMode) return;
    probing.Stop();
    probing = StartSequence(CheckForCollectables());
}

void Scanner::OnJammed(bool jammed) {
    if (screenOn && !demoMode) {
        SetJammedIndicators(jammed);
        // Set whatever the indicators: a skin without any still shows the jam instead of the window.
        ClearScreen(jammed ? 0.0f : 1.0f);
        // A jam ends the probe from inside its own loop, at its next pass. If the jam lifts before
        // that pass, the probe is still running and is left alone.
        if (!jammed && !probing.IsRunning()) StartProbing();
    }
    // Here the particles follow the screen alone, jammed or not and in demo mode too.
    PlayScreenParticles(screenOn);
}

void Scanner::DemoScreen(bool on) {
    if (on) PlayScreenParticles(true);
    screenOn = on;
    // Only the screen is run here: the demo starts no probing and plays no out or away sound.
    StartScreenFade();
}

Sequence Scanner::ScreenOnOff() {
    screenChanging = true;
    // While jammed there is no fade: the indicators and loop sound take the new screen state at
    // once, so turning the scanner off also hides the indicators.
    if (Jammed()) {
        SetJammedIndicators(screenOn);
        ScannerLoopSFX(screenOn);
        ClearScreen(0);
        screenChanging = false;
        co_return;
    }
    co_await FadeLoop(true);
}

Sequence Scanner::FadeLoop(bool darkWhileJammed) {
    screenChanging = true;
    // Counts seconds up when turning on and down when turning off. With a total of 0.25 and frames
    // of 0.1 the levels are 0.4, 0.8 and 1, and the fourth pass finds 0.3 above the total and
    // finishes.
    float fade = screenOn ? 0 : screenChangeTotal;
    while (true) {
        // Checked anew each frame, so a jam blacks out a running fade and its end lets the fade
        // show again at the level reached by then.
        const bool dark = darkWhileJammed && Jammed();
        // The limits are strict because the count starts exactly on 0 or on the total. A total of
        // 0 or less finishes on the first pass, before the division below.
        if (fade < 0 || fade > screenChangeTotal || screenChangeTotal <= 0) {
            // A jam that arrived during the fade keeps the screen dark.
            ClearScreen(screenOn && !dark ? 1.0f : 0.0f);
            ScannerLoopSFX(screenOn);
            screenChanging = false;
            co_return;
        }
        fade += screenOn ? Time::DeltaTime() : -Time::DeltaTime();
        ClearScreen(dark ? 0.0f : math::Clamp01(fade / screenChangeTotal));
        co_await Wait::NextFrame();
    }
}

void Scanner::ClearScreen(float lerp) {
    if (colorScreen)
        SetScreenColor(offScreenColor, onScreenColor, lerp);
    else
        SetScreenLevel(lerp);
}

void Scanner::SetScreenLevel(float lerp) {
    screenLevel = lerp;
    for (size_t i = 0; i < screenMeshRend.size(); ++i)
        if (MeshRenderer* r = screenMeshRend[i].Get())
            r->Properties(i < screenMeshRendMatNo.size() ? screenMeshRendMatNo[i] : 0).SetFloat(screenOnFloatID, lerp);
    for (size_t i = 0; i < screenSkinMeshRend.size(); ++i)
        if (SkinnedMeshRenderer* r = screenSkinMeshRend[i].Get())
            r->Properties(i < screenSkinMeshRendMatNo.size() ? screenSkinMeshRendMatNo[i] : 0)
                .SetFloat(screenOnFloatID, lerp);
    SetWindowOpen(lerp > 0);
}

void Scanner::SetScreenColor(const Color& off, const Color& on, float lerp) {
    const float k = math::Clamp01(lerp);
    const Color c{math::Lerp(off.r, on.r, k), math::Lerp(off.g, on.g, k), math::Lerp(off.b, on.b, k),
                  math::Lerp(off.a, on.a, k)};
    // Keeps the level as passed in; only the colour blend uses the clamped one.
    screenLevel = lerp;
    for (size_t i = 0; i < screenMeshRend.size(); ++i)
        if (MeshRenderer* r = screenMeshRend[i].Get())
            r->Properties(i < screenMeshRendMatNo.size() ? screenMeshRendMatNo[i] : 0)
                .SetColor(Material::Ids::Color, c);
    for (size_t i = 0; i < screenSkinMeshRend.size(); ++i)
        if (SkinnedMeshRenderer* r = screenSkinMeshRend[i].Get())
            r->Properties(i < screenSkinMeshRendMatNo.size() ? screenSkinMeshRendMatNo[i] : 0)
                .SetColor(Material::Ids::Color, c);
    SetWindowOpen(lerp > 0);
}

void Scanner::SetWindowOpen(bool open) {
    for (auto& w : windows)
        if (w) w->SetEnabled(open);
}

float Scanner::TimerModifier(bool disturbed) {
    return disturbed ? Engine::Current().GetRandom().Range(-1.0f, 2.0f) : 1.0f;
}

void Scanner::PlayScreenParticles(bool play) {
    ParticleSystem* particles = screenParticles.Get();
    if (!particles) return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}

void Scanner::SetJammedIndicators(bool active) {
    for (auto& go : jammedGOs)
        if (go) go->SetActive(active);
}

void Scanner::SetCollectionFill(float fill) {
    for (auto& image : collectionImage)
        if (image) image->SetFillAmount(fill);
}

void Scanner::ScannerSFX(bool scannerOut) {
    // The manager is fetched for its sound fields; without one the change is silent.
    if (AudioManager* audio = AudioManager::inst.Get())
        AudioManager::PlaySingleSound(scannerOut ? audio->scannerOutSFX : audio->scannerAwaySFX, 0);
}

void Scanner::ScannerLoopSFX(bool play) {
    AudioManager* audio = AudioManager::inst.Get();
    if (!audio) return;
    if (play)
        AudioManager::PlayLoop(audio->scanLoopSFX);
    else
        AudioManager::StopLoop(audio->scanLoopSFX);
}

// Makes one pass a frame until the screen is off or a jam comes. Leaving empties the gauge but
// keeps currentCollectedTime, so a later probe that finds the same collectable goes on from there.
Sequence Scanner::CheckForCollectables() {
    while (true) {
        if (!screenOn || Jammed()) {
            SetCollectionFill(0);
            co_return;
        }
        Level* level = GameSession::Current().level.Get();
        SceneObject* cam = ActiveCameraObject();
        PlayerInput* input = GameSession::Current().playerInput.Get();
        const int mask = input ? input->collectableLayer : Physics::LayerBit(Constants::layerCollectable);
        Collectable* found = nullptr;
        SceneObject* self = Owner();
        // The first probe to find a listed collectable wins. Without a level or a camera nothing
        // is found, and progress drains.
        for (size_t i = 0; level && cam && i < ProbeCount() && !found; ++i) {
            const Vec3 point = self->Position() + self->Rotation() * rayCastStartOffset[i];
            // Each cast starts at a point on the scanner and runs on along the line from the
            // camera, so it meets what the player sees behind that point.
            const Vec3 along = point - cam->Position();
            // A probe point at the camera has no direction, and normalising a zero vector would
            // give an invalid one.
            if (glm::length(along) < 0.00001f) continue;
            RaycastHit hit;
            if (!Physics::SphereCast(point, rayCastRadius[i], glm::normalize(along), hit, kProbeLength, mask,
                                     QueryTriggers::Collide))
                continue;
            // A collectable of another section, or an unlisted collider, is no hit: the next probe goes on.
            if (hit.object && hit.object->Layer() == Constants::layerCollectable)
                found = level->GetCollectableFromList(hit.object);
        }
        const float dt = Time::DeltaTime();
        if (!found) {
            // Progress drains instead of dropping to zero: at the default speed of 4, one second
            // of scanning is lost in 0.25 seconds. The current collectable is remembered, so
            // finding it again resumes from what is left.
            currentCollectedTime = math::MoveTowards(currentCollectedTime, 0.0f, collectionResetSpeed * dt);
        } else if (found != currentlyBeingCollected.Get()) {
            currentlyBeingCollected = found;
            lastCollectableTotalTime = found->collectionTime;
            // A different collectable starts from this frame's time alone; progress on the
            // previous one is dropped.
            currentCollectedTime = dt;
        } else {
            currentCollectedTime += dt;
            if (currentCollectedTime > found->collectionTime) {
                found->Collected();
                // Reset so that Collected is not called again on the next frame if the same object
                // is still found.
                currentCollectedTime = 0;
            }
        }
        // Uses the stored total, not found, because the gauge also drains when nothing is hit. At
        // 0.5 of 2 seconds the curve is read at 0.25; a total of 0 shows an empty gauge and avoids
        // the division.
        SetCollectionFill(lastCollectableTotalTime > 0
                              ? collectionImageCurve.Evaluate(currentCollectedTime / lastCollectableTotalTime)
                              : 0.0f);
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
