/*
 * Fades a material property between 0 and 1 over the screen mesh as the filter is switched on and
 * off. Trigger and ResetTrigger only flip the wanted state and start a fade when none runs; the
 * running fade reads that state every frame, so two fades never write the material at once.
 */
#include "collectables/CollectableFilter.h"

#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace zv {

const int CollectableFilter::shaderChangeInt = MaterialPropertyHash(CollectableFilter::kShowProperty);

void CollectableFilter::DescribeFields(FieldTable<CollectableFilter>& t) {
    t.Add("filterMRend", &CollectableFilter::filterMRend)
        .Add("filterTime", &CollectableFilter::filterTime)
        .Add("filterChangeCurve", &CollectableFilter::filterChangeCurve);
}

// Reported while the data is read, under the field's own path; Start logs the same lack at run
// time.
void CollectableFilter::CheckLoaded(ReadContext& ctx) const {
    if (filterMRend) return;
    FieldPathScope at(ctx, "filterMRend");
    ctx.Error("a gem filter needs its full-screen mesh renderer; name the filter's MeshRenderer");
}

void CollectableFilter::Start() {
    if (!filterMRend) Log::Error("filterMRend Missing");
}

void CollectableFilter::Trigger() {
    if (triggered) return;
    triggered = true;
    // A fade already under way sees the new flag on its next frame and turns round by itself.
    if (!filterChanging) StartSequence(Fade());
}

void CollectableFilter::ResetTrigger() {
    if (!triggered) return;
    triggered = false;
    if (!filterChanging) StartSequence(Fade());
}

void CollectableFilter::SetShow(float value) {
    shown = value;
    if (MeshRenderer* r = filterMRend.Get()) r->Properties().SetFloat(shaderChangeInt, value);
}

Sequence CollectableFilter::Fade() {
    filterChanging = true;
    // Without its mesh there is nothing to fade; the flags still follow the search.
    float t = 0;
    // Written as 0 before the mesh goes on, so that it does not flash up with the value of an
    // earlier fade.
    if (triggered) {
        SetShow(0);
        if (filterMRend) filterMRend->Owner()->SetActive(true);
    } else {
        t = filterTime;
    }
    // With filterTime 0.5 and the linear curve, a fade-in reversed at t = 0.2 has shown 0.4 and
    // sinks from there, ending once t falls below 0.
    while (t >= 0 && t <= filterTime) {
        t += triggered ? Time::DeltaTime() : -Time::DeltaTime();
        SetShow(filterChangeCurve.Evaluate(filterTime > 0 ? math::Clamp01(t / filterTime) : 1.0f));
        co_await Wait::NextFrame();
    }
    // The flag as it stands now decides the end value, since t overshoots the range and the loop
    // seldom lands exactly on 0 or 1.
    if (triggered) {
        SetShow(1);
    } else {
        SetShow(0);
        if (filterMRend) filterMRend->Owner()->SetActive(false);
    }
    filterChanging = false;
}

}  // namespace zv
