#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

// What the touch input shows through the interface; the interface controller implements it.
class TouchFeedback : public Component {
public:
    // The time zone whose map tile was pressed becomes the selection's target.
    virtual void TargetLevel(int zone) = 0;
    // The floating "Miss" where a tap in an action level hit nobody.
    virtual void MissRiser(Vec2 screenPos) = 0;
};

}  // namespace zv
