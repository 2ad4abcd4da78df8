#pragma once

#include "characters/Character.h"
#include "platform/data/FieldTable.h"

#include <string>

namespace zv {

// One line of speech for the speech panel: what is said, the speaker's animation and face while saying
// it, how long it waits for a tap at most, and whether the camera shakes.
struct Dialogue {
    std::string speech;
    Character::Anim animation = Character::Anim::Idle;
    Character::FacialExpressions face = Character::FacialExpressions::Frowning;
    float maxWaitTime = 0;
    bool screenShake = false;

    static void DescribeFields(FieldTable<Dialogue>& t);
};

}  // namespace zv
