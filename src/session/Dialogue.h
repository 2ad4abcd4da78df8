#pragma once

#include "platform/data/FieldTable.h"

#include <string>

namespace zv {

// One line of speech for the speech panel. `animation` and `face` hold the numbers of the speaker's
// animation and facial expression (the character enumerations' values) until those types are shared.
struct Dialogue {
    std::string speech;
    int animation = 0;
    int face = 0;
    float maxWaitTime = 0;
    bool screenShake = false;

    static void DescribeFields(FieldTable<Dialogue>& t);
};

}  // namespace zv
