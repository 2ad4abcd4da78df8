/*
 * Toggles another object from a single timer that restarts at each switch-off. With startTime 0,
 * onTime 0.5 and offTime 1, the object is on from 0 to 0.5 s, then off until 1.5 s, give or take a
 * frame.
 */
#include "triggers/ObjectBlink.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void ObjectBlink::DescribeFields(FieldTable<ObjectBlink>& t) {
    t.Add("objectToBlink", &ObjectBlink::objectToBlink)
        .Add("onTime", &ObjectBlink::onTime)
        .Add("offTime", &ObjectBlink::offTime)
        .Add("startTime", &ObjectBlink::startTime);
}

// Each enabling starts the cycle over, so startTime applies again instead of offTime.
void ObjectBlink::OnEnable() {
    timer = 0;
    started = false;
}

void ObjectBlink::Update() {
    timer += Time::DeltaTime();
    const float onAt = started ? offTime : startTime;
    if (timer >= onAt + onTime) {
        if (objectToBlink) objectToBlink->SetActive(false);
        timer = 0;
        started = true;
    } else if (timer >= onAt) {
        if (objectToBlink && !objectToBlink->ActiveSelf()) objectToBlink->SetActive(true);
    }
}

}  // namespace zv
