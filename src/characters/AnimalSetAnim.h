#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Animator;

// Drives an animal's controller through its five bools: one on per animation, all off for idle.
class AnimalSetAnim : public Component {
    ZV_COMPONENT(AnimalSetAnim)
public:
    enum class AnimalAnims { Idle = 0, Walk = 1, Eat = 2, Attack = 3, Run = 4, Dead = 5 };

    AnimalAnims startAnim = AnimalAnims::Idle;
    float offset = 0;
    // Run-time: the controller on this object.
    Ref<Animator> anim;

    void Start() override;

    void SetAnim(AnimalAnims animalAnim);

    // Animation number n (1 to 5) turns on the bool of index n in Constants::animalAnims and the others off;
    // 0, or a number out of range, turns them all off.
    static void WriteAnimalBools(Animator& animator, int animNo);

    static void DescribeFields(FieldTable<AnimalSetAnim>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::AnimalSetAnim::AnimalAnims, "Idle", "Walk", "Eat", "Attack", "Run", "Dead");
