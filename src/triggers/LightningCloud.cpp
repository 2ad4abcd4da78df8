/*
 * Plays a storm from start to end in one sequence: the cloud grows from nothing, the bolts are
 * switched on, and after zapTime the cloud shrinks and the owner is destroyed. With the defaults
 * that is 0.25 + 1.2 + 0.25 = 1.7 seconds, plus frame rounding.
 */
#include "triggers/LightningCloud.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void LightningCloud::DescribeFields(FieldTable<LightningCloud>& t) {
    t.Add("lightningParticleGOs", &LightningCloud::lightningParticleGOs)
        .Add("cloudGO", &LightningCloud::cloudGO)
        .Add("cloudScale", &LightningCloud::cloudScale)
        .Add("cloudScaleTime", &LightningCloud::cloudScaleTime)
        .Add("zapTime", &LightningCloud::zapTime);
}

Sequence LightningCloud::ScaleCloud(Vec3 from, Vec3 to) {
    for (float elapsed = 0; elapsed < cloudScaleTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        if (cloudGO) cloudGO->SetLocalScale(math::Lerp(from, to, elapsed / cloudScaleTime));
    }
    // Sets the exact end size whatever the last frame's overshoot. With a cloudScaleTime of 0 the
    // loop is skipped and this line alone sizes the cloud.
    if (cloudGO) cloudGO->SetLocalScale(to);
}

Sequence LightningCloud::Storm() {
    if (cloudGO) {
        cloudGO->SetActive(true);
        cloudGO->SetLocalScale(Vec3(0));
    }
    co_await ScaleCloud(Vec3(0), cloudScale);
    for (const Ref<SceneObject>& bolt : lightningParticleGOs)
        if (bolt) bolt->SetActive(true);
    co_await Wait::Seconds(zapTime);
    co_await ScaleCloud(cloudScale, Vec3(0));
    Destroy(Owner());
}

}  // namespace zv
