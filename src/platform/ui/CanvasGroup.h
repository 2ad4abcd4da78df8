#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Fades, locks or lets clicks through a whole branch of the interface: it applies to every element
// on its object and below. Nested groups multiply their alpha and AND their flags, up to and
// including the first one that ignores its parents.
class CanvasGroup : public Component {
    ZV_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on the object and its ancestors make of it.
    static State Resolve(const SceneObject* object);

    static void DescribeFields(FieldTable<CanvasGroup>& t);
};

}  // namespace zv
