/*
 * Runs two timers over one shared expression: one shuts and reopens the eyes, the other flips the
 * mouth while talking. Both compare game time with a stored due time in Update and draw a new
 * random delay after acting. ChangeExpression and StartStopTalking alter the shared state from
 * outside and show the result at once. All material changes end in ChangeMaterial, which knows the
 * mouth-only layout. Awake must have found the renderer first, since without it changes are
 * dropped.
 */
#include "characters/FaceControl.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace zv {

using E = FaceControl::FacialExpressions;

void FaceControl::DescribeFields(FieldTable<FaceControl>& t) {
    t.Add("mouthOnly", &FaceControl::mouthOnly)
        .Add("blinkRange", &FaceControl::blinkRange)
        .Add("blinkTime", &FaceControl::blinkTime)
        .Add("talkingRange", &FaceControl::talkingRange)
        .Add("currentExpression", &FaceControl::currentExpression)
        .Add("MatEyeClosed", &FaceControl::MatEyeClosed)
        .Add("MatEyeOpen", &FaceControl::MatEyeOpen)
        .Add("MatEyeShocked", &FaceControl::MatEyeShocked)
        .Add("MatEyeSmugCat", &FaceControl::MatEyeSmugCat)
        .Add("MatEyeWorried", &FaceControl::MatEyeWorried)
        .Add("MatEyeZapped", &FaceControl::MatEyeZapped)
        .Add("MatEyeAngry", &FaceControl::MatEyeAngry)
        .Add("MatNoseStandard", &FaceControl::MatNoseStandard)
        .Add("MatMouthFrown", &FaceControl::MatMouthFrown)
        .Add("MatMouthGrin", &FaceControl::MatMouthGrin)
        .Add("MatMouthOpenHappy", &FaceControl::MatMouthOpenHappy)
        .Add("MatMouthOpenSad", &FaceControl::MatMouthOpenSad)
        .Add("MatMouthSmile", &FaceControl::MatMouthSmile)
        .Add("MatMouthSmugCat", &FaceControl::MatMouthSmugCat)
        .Add("remapMaterial", &FaceControl::remapMaterial);
}

void FaceControl::Awake() {
    meshRend = GetComponent<MeshRenderer>();
    if (!meshRend) Log::Error("FaceControl on {0} has no mesh renderer; its face cannot change", Owner()->Path());
    // A list of the wrong length is replaced as a whole, not padded, so entries that were set are
    // lost too.
    if (remapMaterial.size() != kFaceSlots) {
        Log::Error("FaceControl on {0}: remapMaterial has {1} entries, not {2}; using 0, 1, 2", Owner()->Path(),
                   remapMaterial.size(), kFaceSlots);
        remapMaterial = {0, 1, 2};
    }
}

void FaceControl::Start() {
    // Without this first delay nextBlink would still be 0 and the eyes would shut on the first
    // Update.
    nextBlink = Time::GameTime() + Engine::Current().GetRandom().Range(blinkRange.x, blinkRange.y);
}

void FaceControl::Update() {
    if (!mouthOnly) Blink();
    Talk();
}

void FaceControl::Blink() {
    // Zapped eyes neither shut nor reopen. The due time stands still meanwhile, so once it has
    // passed, the first Update after the expression changes acts immediately.
    if (currentExpression == E::Zapped || Time::GameTime() < nextBlink) return;
    if (blinking) {
        // The eyes are looked up when they reopen, so an expression changed during the blink is
        // the one shown. With the default values the eyes stay shut for 0.1 seconds and open for a
        // random 3 to 4.
        ShowEyes(EyesFor(currentExpression));
        nextBlink = Time::GameTime() + Engine::Current().GetRandom().Range(blinkRange.x, blinkRange.y);
    } else {
        ShowEyes(MatEyeClosed);
        nextBlink = Time::GameTime() + blinkTime;
    }
    blinking = !blinking;
}

void FaceControl::Talk() {
    if (!talking || Time::GameTime() < nextTalk) return;
    if (mouthOpen) {
        // The closed half of a flap. It differs from MouthFor for Shocked, which rests on
        // MatMouthOpenSad but closes to the frown here, so its mouth visibly moves. Zapped and
        // Sleep use MatMouthOpenSad for both halves, so their mouths look still while the timer
        // runs on.
        switch (currentExpression) {
            case E::Grinning:
                ShowMouth(MatMouthGrin);
                break;
            case E::Smiling:
                ShowMouth(MatMouthSmile);
                break;
            case E::Smug:
                ShowMouth(MatMouthSmugCat);
                break;
            case E::Zapped:
            case E::Sleep:
                ShowMouth(MatMouthOpenSad);
                break;
            default:
                ShowMouth(MatMouthFrown);
                break;
        }
    } else {
        const bool happy =
            currentExpression == E::Grinning || currentExpression == E::Smiling || currentExpression == E::Smug;
        ShowMouth(happy ? MatMouthOpenHappy : MatMouthOpenSad);
    }
    mouthOpen = !mouthOpen;
    nextTalk = Time::GameTime() + Engine::Current().GetRandom().Range(talkingRange.x, talkingRange.y);
}

const AssetRef<Material>& FaceControl::EyesFor(FacialExpressions expression) const {
    switch (expression) {
        case E::Shocked:
            return MatEyeShocked;
        case E::Smug:
            return MatEyeSmugCat;
        case E::Worried:
            return MatEyeWorried;
        case E::Zapped:
            return MatEyeZapped;
        case E::Angry:
            return MatEyeAngry;
        case E::Sleep:
            // A sleeper's open eyes are the closed material, so the blinks that still run do not
            // show.
            return MatEyeClosed;
        default:
            return MatEyeOpen;
    }
}

const AssetRef<Material>& FaceControl::MouthFor(FacialExpressions expression) const {
    switch (expression) {
        case E::Grinning:
            return MatMouthGrin;
        case E::Shocked:
        case E::Zapped:
        case E::Sleep:
            return MatMouthOpenSad;
        case E::Smiling:
            return MatMouthSmile;
        case E::Smug:
            return MatMouthSmugCat;
        default:
            return MatMouthFrown;
    }
}

void FaceControl::ChangeExpression(FacialExpressions expression) {
    currentExpression = expression;
    // The resting mouth counts as closed, so if the figure is talking, its next flap opens the
    // mouth. nextTalk is left alone and the rhythm carries on.
    mouthOpen = false;
    ShowEyes(EyesFor(expression));
    ShowMouth(MouthFor(expression));
}

void FaceControl::StartStopTalking(bool talk) {
    mouthOpen = false;
    talking = talk;
    if (talk) {
        // Due at once: the next Update opens the mouth, as mouthOpen was just cleared.
        nextTalk = Time::GameTime();
        return;
    }
    // Asleep, the mouth stays as it is.
    if (currentExpression != E::Sleep) ShowMouth(MouthFor(currentExpression));
}

int FaceControl::RemappedSlot(FaceMaterial which) const {
    const size_t i = static_cast<size_t>(which);
    // The fallback to the plain index covers a list too short for this material, as it may be
    // before Awake has corrected it.
    return i < remapMaterial.size() ? remapMaterial[i] : static_cast<int>(i);
}

int FaceControl::SlotOf(FaceMaterial which) const {
    if (mouthOnly) return which == FaceMaterial::Mouth ? 0 : -1;
    return RemappedSlot(which);
}

void FaceControl::ShowEyes(const AssetRef<Material>& material) {
    // On a mouth-only face this call may still come from ChangeExpression; ChangeMaterial then
    // drops it, provided eyes and mouth have different slots.
    ChangeMaterial(RemappedSlot(FaceMaterial::Eyes), material);
}

void FaceControl::ShowMouth(const AssetRef<Material>& material) {
    ChangeMaterial(RemappedSlot(FaceMaterial::Mouth), material);
}

void FaceControl::ChangeMaterial(int faceMatArrayPos, const AssetRef<Material>& newMat) {
    MeshRenderer* renderer = meshRend.Get();
    if (!renderer) return;
    int slot = faceMatArrayPos;
    if (mouthOnly) {
        // Callers pass the remapped slot even here. With the list 0, 1, 2 the mouth's 1 is
        // accepted and written to slot 0, while the eyes' 0 is ignored.
        if (faceMatArrayPos != RemappedSlot(FaceMaterial::Mouth)) return;
        slot = 0;
    }
    if (slot < 0) return;
    renderer->SetSharedMaterial(slot, newMat);
}

const Material* FaceControl::Shown(FaceMaterial which) const {
    const MeshRenderer* renderer = meshRend.Get();
    const int slot = SlotOf(which);
    // remapMaterial entries are free numbers, so the slot is checked against the renderer's real
    // count before indexing.
    if (!renderer || slot < 0 || slot >= renderer->MaterialCount()) return nullptr;
    return renderer->materials[static_cast<size_t>(slot)].Get();
}

}  // namespace zv
