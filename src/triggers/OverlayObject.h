#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace zv {

// A showcase object drawn over the interface: scales in when shown, out (and off) when hidden.
class OverlayObject : public Component {
    ZV_COMPONENT(OverlayObject)
public:
    Vec3 fullScale{1, 1, 1};
    float scaleTime = 1;
    bool disableCamera = true;
    // Run-time.
    bool scalingIn = false;
    bool scalingInProgress = false;

    void OnEnable() override;
    // The argument is not used: disableCamera decides whether the object goes off afterwards.
    void HideOverlayObject(bool disable);

    static void DescribeFields(FieldTable<OverlayObject>& t);

private:
    Sequence Scale();
    float time = 0;
};

}  // namespace zv
