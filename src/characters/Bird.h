#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Animator;

// A bird flying a loop of points for ever, facing where it flies.
class Bird : public Component {
    ZV_COMPONENT(Bird)
public:
    int animOveride = 0;
    std::vector<Ref<SceneObject>> waypoints;
    float moveSpeed = 1.5f;
    float rotationSpeed = 360;
    // Run-time: the controller on this object.
    Ref<Animator> anim;

    void Start() override;

    Sequence RunScriptedAction();

    static void DescribeFields(FieldTable<Bird>& t);
};

}  // namespace zv
