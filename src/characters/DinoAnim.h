#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Animator;

// A dinosaur's animation: the same five bools as an animal's, on a controller the designer may place elsewhere.
class DinoAnim : public Component {
    ZV_COMPONENT(DinoAnim)
public:
    enum class Anim { Idle = 0, Walking = 1, Eating = 2, Attacking = 3, Running = 4, Dead = 5 };

    Anim startAnim = Anim::Idle;
    // Empty: the controller on this object.
    Ref<Animator> animator;

    void Start() override;

    void SetAnim(Anim dinoAnim);

    static void DescribeFields(FieldTable<DinoAnim>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::DinoAnim::Anim, "Idle", "Walking", "Eating", "Attacking", "Running", "Dead");
