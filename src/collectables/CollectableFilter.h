#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

namespace zv {

class MeshRenderer;

// The screen-wide tint the level fades in while the gem search runs. A change of mind mid-fade turns the
// fade round from where it is.
class CollectableFilter : public Triggerable {
    ZV_COMPONENT(CollectableFilter)
public:
    static constexpr const char* kShowProperty = "_Show";
    static const int shaderChangeInt;

    Ref<MeshRenderer> filterMRend;
    float filterTime = 0.5f;
    AnimationCurve filterChangeCurve = AnimationCurve::Linear(0, 0, 1, 1);

    // Run-time: the filter is wanted on; a fade runs.
    bool triggered = false;
    bool filterChanging = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    // The value last written to the filter's material, 0 hidden to 1 full.
    float ShowValue() const { return shown; }

    static void DescribeFields(FieldTable<CollectableFilter>& t);
    // Without its mesh the gem search's fade shows nothing.
    void CheckLoaded(ReadContext& ctx) const;

private:
    Sequence Fade();
    void SetShow(float value);

    float shown = 0;
};

}  // namespace zv
