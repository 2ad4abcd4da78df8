/*
 * Alternates two lights in a coroutine loop, each flash also switching the stencil on and off.
 * Start and Trigger may come in either order: `flashing` says the loop is wanted, `ready` that the
 * references were checked and the peak intensities stored, and whichever call completes the pair
 * starts the loop. A reset only lowers `flashing`, which FlashLoop tests after its waits, so a
 * flash already under way still runs to its end.
 */
#include "triggers/TriggerFlashReveal.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"

namespace zv {

void TriggerFlashReveal::DescribeFields(FieldTable<TriggerFlashReveal>& t) {
    t.Inherit<Triggerable>();
    t.Add("flash0", &TriggerFlashReveal::flash0)
        .Add("flash1", &TriggerFlashReveal::flash1)
        .Add("stencil", &TriggerFlashReveal::stencil)
        .Add("flashTime", &TriggerFlashReveal::flashTime)
        .Add("flashWaitRange", &TriggerFlashReveal::flashWaitRange)
        .Add("flashCurve", &TriggerFlashReveal::flashCurve);
}

void TriggerFlashReveal::Start() {
    const char* missing = !flash0    ? "Flash 0 is null"
                          : !flash1  ? "Flash 1 is null"
                          : !stencil ? "Stencil is null"
                                     : nullptr;
    if (missing) {
        Log::Error("{0}", missing);
        Destroy(this);
        return;
    }
    // Taken before the first flash, because Flash overwrites the intensity and scales it from
    // these peaks.
    flash0Max = flash0->intensity;
    flash1Max = flash1->intensity;
    flash0->Owner()->SetActive(true);
    flash1->Owner()->SetActive(true);
    stencil->SetActive(false);
    ready = true;
    // Triggered before it first ran: the loop starts now.
    if (flashing && !loop.IsRunning()) loop = StartSequence(FlashLoop());
}

void TriggerFlashReveal::Trigger() {
    if (flashing) return;
    flashing = true;
    if (!ready) return;
    // A loop that was reset but is still in its wait would find `flashing` up again and carry on
    // beside the new one.
    StopSequence(loop);
    loop = StartSequence(FlashLoop());
}

Sequence TriggerFlashReveal::Flash(Light* light, float max) {
    // Held as a Ref and tested again after each wait, since the light may go away between frames.
    Ref<Light> held(light);
    if (!held) co_return;
    held->SetEnabled(true);
    if (stencil) stencil->SetActive(true);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->shutterSFX, 0.05f);
    // With the default curve and a flashTime of 0.25, the light is at half its peak after 0.125
    // seconds. A flashTime of 0 skips the loop, so light and stencil go on and off again without a
    // frame between.
    for (float elapsed = 0; elapsed < flashTime;) {
        const float t = flashTime > 0 ? elapsed / flashTime : 1.0f;
        if (held) held->intensity = max * math::Clamp01(flashCurve.Evaluate(t));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (held) held->SetEnabled(false);
    if (stencil) stencil->SetActive(false);
}

Sequence TriggerFlashReveal::FlashLoop() {
    Random& random = Engine::Current().GetRandom();
    while (flashing) {
        co_await Wait::Seconds(random.Range(flashWaitRange.x, flashWaitRange.y));
        // A reset during the wait ends the loop here, before the next light, stencil or shutter
        // sound comes on.
        if (!flashing) break;
        co_await Flash(flash0.Get(), flash0Max);
        co_await Wait::Seconds(random.Range(flashWaitRange.x, flashWaitRange.y));
        if (!flashing) break;
        co_await Flash(flash1.Get(), flash1Max);
    }
}

}  // namespace zv
