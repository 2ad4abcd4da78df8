/*
 * Runs one coroutine per gun, all of them sharing the `firing` flag. Trigger raises it before
 * starting the loops, because a loop that finds it down ends.
 */
#include "triggers/TriggerGuns.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void TriggerGuns::DescribeFields(FieldTable<TriggerGuns>& t) {
    t.Inherit<Triggerable>();
    t.Add("guns", &TriggerGuns::guns)
        .Add("firingTime", &TriggerGuns::firingTime)
        .Add("waitRange", &TriggerGuns::waitRange)
        .Add("xRotationRange", &TriggerGuns::xRotationRange)
        .Add("yRotationRange", &TriggerGuns::yRotationRange);
}

void TriggerGuns::Trigger() {
    if (firing) return;
    firing = true;
    // Loops reset but still in a wait would fire beside the new ones.
    for (SequenceHandle& old : loops) StopSequence(old);
    loops.clear();
    // The index is passed rather than the gun: it also decides which guns open at once, and the
    // slot is looked up again for each shot.
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) loops.push_back(StartSequence(GunLoop(i)));
}

Sequence TriggerGuns::GunLoop(int gunNo) {
    Log::Info("Starting {0}", gunNo);
    Random& random = Engine::Current().GetRandom();
    // Guns 0, 2 and 4 fire with the aim they already have and sit out the firing time, while 1, 3
    // and 5 go straight to a random wait, so the opening shots are spread out.
    if (gunNo % 2 == 0) {
        if (ParticleSystem* gun = guns[gunNo].Get()) gun->Play();
        co_await Wait::Seconds(firingTime);
    }
    while (firing) {
        co_await Wait::Seconds(random.Range(waitRange.x, waitRange.y));
        if (!firing) break;
        // An empty slot fires nothing, but its loop keeps the same timing.
        if (ParticleSystem* gun = guns[gunNo].Get()) {
            SceneObject* o = gun->Owner();
            // Drawn afresh from fixed ranges, so the aims don't add up from shot to shot; z keeps
            // its value.
            o->SetLocalEulerAngles({random.Range(xRotationRange.x, xRotationRange.y),
                                    random.Range(yRotationRange.x, yRotationRange.y), o->LocalEulerAngles().z});
            Log::Info("Shooting {0}", gunNo);
            gun->Play();
        }
        co_await Wait::Seconds(firingTime);
    }
    Log::Info("Ending {0}", gunNo);
}

}  // namespace zv
