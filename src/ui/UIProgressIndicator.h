#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class Image;
class RectTransform;
class UITransition;

// One marker of the zone progress row: the level being played stands out, levels ahead carry a skull,
// levels behind are coloured done. It redraws whenever it is enabled.
class UIProgressIndicator : public Component {
    ZV_COMPONENT(UIProgressIndicator)
public:
    // Its level within the zone.
    int myPosition = 0;
    Ref<UITransition> Skull;
    Ref<RectTransform> myRect;
    Ref<Image> myImage;
    Vec2 normalSize{46, 46};
    Vec2 expandedSize{46, 80};
    Color completedColor{0.35f, 0.85f, 0.45f, 1};
    Color inCompleteColor{0.45f, 0.45f, 0.5f, 1};
    Color currentColor{1, 0.8f, 0.2f, 1};
    // Set by the interface controller; read on the next enable.
    int currentPosition = 0;

    void Awake() override;
    void OnEnable() override;

    void Redraw();

    static void DescribeFields(FieldTable<UIProgressIndicator>& t);
};

}  // namespace zv
