#pragma once

#include "platform/data/Asset.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// A volley of arrows from a small ring of copies: each trigger flies the next arrow from the launch pose to
// a point near this object, and the ring's oldest arrow is taken back for it once all are in use.
class TriggerArrowFlight : public Triggerable {
    ZV_COMPONENT(TriggerArrowFlight)
public:
    float targetWidth = 0.25f;
    float forwardSpeed = 16;
    float rotationSpeed = 360;
    AssetRef<TemplateAsset> arrowTemplate;
    Ref<SceneObject> arrowInWorld;
    int maxArrows = 5;
    int nextArrow = 0;
    // Run-time.
    std::vector<Ref<SceneObject>> arrowPool;
    int arrowTotal = 0;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { ReportResetNotSupported(); }
    bool SupportsReset() const override { return false; }

    bool PoolReady() const { return poolReady; }

    static void DescribeFields(FieldTable<TriggerArrowFlight>& t);

private:
    Sequence MakePool();
    void Launch();
    Sequence Fly(Ref<SceneObject> arrow, int flight, Vec3 target, Quat aim);

    bool poolReady = false;
    // Flights asked for before the ring existed (a section's start triggers), flown once it does.
    int waitingFlights = 0;
};

}  // namespace zv
