/*
 * Turns its owner every frame by currentRotationVector times the frame time. Without the scanner
 * flag, OnEnable copies the configured rate; with it, the rate stays zero until the session's
 * scanner event sets it, and OnDisable ends that subscription.
 */
#include "triggers/Spinner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void Spinner::DescribeFields(FieldTable<Spinner>& t) {
    t.Add("scanner", &Spinner::scanner).Add("rotationVector", &Spinner::rotationVector);
}

void Spinner::OnEnable() {
    if (!scanner) {
        currentRotationVector = rotationVector;
        return;
    }
    // Keeps a repeated enable from subscribing a second time.
    if (listening) return;
    GameSession::Current().OnScannerControl.Subscribe(this, &Spinner::OnScannerControl);
    listening = true;
}

void Spinner::OnDisable() {
    if (!listening) return;
    GameSession::Current().OnScannerControl.Unsubscribe(this, &Spinner::OnScannerControl);
    listening = false;
}

void Spinner::OnScannerControl(bool scannerOn, Vec3) { currentRotationVector = scannerOn ? rotationVector : Vec3(0); }

void Spinner::Update() {
    Vec3 amount = currentRotationVector * Time::DeltaTime();
    if (scanner) {
        // A prop in the main scene or a menu has no level, so no scanner to be jammed.
        const Level* level = GameSession::Current().level.Get();
        // The factor is drawn afresh each frame, so a jammed spinner may turn backwards, stall or
        // run at up to double speed.
        if (level && level->ScannerJammed()) amount *= Engine::Current().GetRandom().Range(-1.0f, 2.0f);
    }
    Owner()->Rotate(amount);
}

}  // namespace zv
