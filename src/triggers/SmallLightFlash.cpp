/*
 * Swaps a renderer's first material between a lit and an unlit one at random moments. Update flips
 * flashOn whenever nextFlash is reached, and Show applies the result. For scanner lamps the
 * session's OnScannerControl event sets scannerOn, which keeps the lamp dark while flashOn goes on
 * flipping underneath.
 */
#include "triggers/SmallLightFlash.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "session/GameSession.h"

namespace zv {

void SmallLightFlash::DescribeFields(FieldTable<SmallLightFlash>& t) {
    t.Add("scanner", &SmallLightFlash::scanner)
        .Add("lightOffMat", &SmallLightFlash::lightOffMat)
        .Add("lightOnMat", &SmallLightFlash::lightOnMat)
        .Add("timeRange", &SmallLightFlash::timeRange)
        .Add("mRend", &SmallLightFlash::mRend);
}

void SmallLightFlash::Start() {
    if (!mRend) mRend = Owner()->GetComponent<MeshRenderer>();
    if (!mRend) {
        Log::Warning("Mesh Renderer not found {0} ({1})", Owner()->Name(), TypeName());
        // Without a renderer there is nothing to light, so the component removes itself and skips
        // the rest of the setup.
        Destroy(this);
        return;
    }
    Random& random = Engine::Current().GetRandom();
    // The first wait is drawn from 0 and not from timeRange.x, which spreads the lamps' first
    // changes more widely.
    nextFlash = Time::GameTime() + random.Range(0.0f, timeRange.y);
    flashOn = random.Value() < 0.5f;
    Show(flashOn && scannerOn);
}

void SmallLightFlash::OnEnable() {
    // Ordinary lamps leave here with scannerOn still true, so they blink freely; the listening
    // flag prevents a second subscription.
    if (!scanner || listening) return;
    scannerOn = false;
    nextFlash = Time::GameTime();
    GameSession::Current().OnScannerControl.Subscribe(this, &SmallLightFlash::OnScannerControl);
    listening = true;
}

void SmallLightFlash::OnDisable() {
    if (!listening) return;
    GameSession::Current().OnScannerControl.Unsubscribe(this, &SmallLightFlash::OnScannerControl);
    listening = false;
}

void SmallLightFlash::OnScannerControl(bool on, Vec3) {
    scannerOn = on;
    // Makes the next Update due at once, so the lamp goes dark then instead of staying lit for up
    // to timeRange.y seconds. Switching on has no such shortcut: the lamp waits for its next
    // change.
    if (!on) nextFlash = Time::GameTime();
}

void SmallLightFlash::Show(bool on) {
    if (MeshRenderer* renderer = mRend.Get()) renderer->SetSharedMaterial(0, on ? lightOnMat : lightOffMat);
}

void SmallLightFlash::Update() {
    if (Time::GameTime() < nextFlash) return;
    Show(!flashOn && scannerOn);
    flashOn = !flashOn;
    nextFlash = Time::GameTime() + Engine::Current().GetRandom().Range(timeRange.x, timeRange.y);
}

}  // namespace zv
