#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

// Switches an object on for onTime and off for offTime, over and over, the first time after startTime.
class ObjectBlink : public Component {
    ZV_COMPONENT(ObjectBlink)
public:
    Ref<SceneObject> objectToBlink;
    float onTime = 0.5f;
    float offTime = 1;
    float startTime = 0;
    // Run-time.
    float timer = 0;
    bool started = false;

    void OnEnable() override;
    void Update() override;

    static void DescribeFields(FieldTable<ObjectBlink>& t);
};

}  // namespace zv
