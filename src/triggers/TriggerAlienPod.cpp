/*
 * Trigger runs Release and ResetTrigger runs Close, both built from the same two timed steps,
 * ScaleFluid and TurnDoor. The handle in running holds whichever was started last, so the newer
 * one replaces the older. Start links the captive to the pod beforehand, looking for one among the
 * owner's descendants if none was assigned.
 */
#include "triggers/TriggerAlienPod.h"

#include "audio/AudioManager.h"
#include "characters/Abductee.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void TriggerAlienPod::DescribeFields(FieldTable<TriggerAlienPod>& t) {
    t.Add("noAbductee", &TriggerAlienPod::noAbductee)
        .Add("abductee", &TriggerAlienPod::abductee)
        .Add("door", &TriggerAlienPod::door)
        .Add("fluid", &TriggerAlienPod::fluid)
        .Add("drainTime", &TriggerAlienPod::drainTime)
        .Add("doorOpenTime", &TriggerAlienPod::doorOpenTime)
        .Add("fillTime", &TriggerAlienPod::fillTime)
        .Add("doorCloseTime", &TriggerAlienPod::doorCloseTime)
        .Add("drainedScale", &TriggerAlienPod::drainedScale)
        .Add("doorClosedRotation", &TriggerAlienPod::doorClosedRotation)
        .Add("doorOpenRotation", &TriggerAlienPod::doorOpenRotation)
        .Add("celebrateAnim", &TriggerAlienPod::celebrateAnim);
}

namespace {

// Searches depth first: each child is tested before its own descendants, and those before the next
// sibling. The object passed in is not tested itself, and null means none was found.
Abductee* FirstAbducteeBelow(SceneObject* object) {
    for (const auto& child : object->Children()) {
        if (Abductee* found = child->GetComponent<Abductee>()) return found;
        if (Abductee* found = FirstAbducteeBelow(child.get())) return found;
    }
    return nullptr;
}

}  // namespace

void TriggerAlienPod::Start() {
    // Setting noAbductee marks a pod as empty on purpose, which skips both the search and the
    // warnings.
    if (!abductee && !noAbductee) {
        abductee = FirstAbducteeBelow(Owner());
        if (abductee)
            Log::Warning("Abductee had to be found {0} ({1})", Owner()->Path(), TypeName());
        else
            Log::Warning("No abductee found {0} ({1})", Owner()->Path(), TypeName());
    }
    if (Abductee* captive = abductee.Get()) captive->SetPod(this, celebrateAnim);
}

void TriggerAlienPod::Trigger() {
    // Stopped first because Release and Close write the same door and fluid, and would fight over
    // them if both ran.
    running.Stop();
    running = StartSequence(Release());
}

void TriggerAlienPod::ResetTrigger() {
    running.Stop();
    running = StartSequence(Close());
}

// Blends by elapsed time and then sets the exact end scale, which the loop itself does not reach.
// With the default drain, z is 0.5 halfway through; a duration of 0 goes straight to the end
// scale.
Sequence TriggerAlienPod::ScaleFluid(Vec3 from, Vec3 to, float seconds) {
    float elapsed = 0;
    while (elapsed < seconds) {
        if (SceneObject* f = fluid.Get()) f->SetLocalScale(math::Lerp(from, to, elapsed / seconds));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (SceneObject* f = fluid.Get()) f->SetLocalScale(to);
}

// Works like ScaleFluid but on the door's local rotation. The door is fetched anew for each write,
// as it may be gone after a wait.
Sequence TriggerAlienPod::TurnDoor(Vec3 fromEuler, Vec3 toEuler, float seconds) {
    const Quat from = math::Euler(fromEuler);
    const Quat to = math::Euler(toEuler);
    float elapsed = 0;
    while (elapsed < seconds) {
        if (SceneObject* d = door.Get()) d->SetLocalRotation(math::Slerp(from, to, elapsed / seconds));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (SceneObject* d = door.Get()) d->SetLocalRotation(to);
}

Sequence TriggerAlienPod::Release() {
    // The captive is told first, before any draining; with the default times the door is fully
    // open about 0.75 seconds later.
    if (Abductee* captive = abductee.Get()) captive->Rescue();
    co_await ScaleFluid(Vec3(1), drainedScale, drainTime);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->alienDoorOpenSFX, 0);
    co_await TurnDoor(doorClosedRotation, doorOpenRotation, doorOpenTime);
}

// Undoes Release in reverse order, door before fluid, so the pod does not fill while open. By
// default that takes about 4 seconds: 0.5 to close, 0.5 of pause and 3 to fill.
Sequence TriggerAlienPod::Close() {
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->alienDoorOpenSFX, 0);
    co_await TurnDoor(doorOpenRotation, doorClosedRotation, doorCloseTime);
    co_await Wait::Seconds(kRefillPause);
    co_await ScaleFluid(drainedScale, Vec3(1), fillTime);
}

}  // namespace zv
