#pragma once

#include "characters/ShootableObject.h"

namespace zv {

// A shootable object that jams the scanner while it stands and is switched on.
class Jammer : public ShootableObject {
    ZV_COMPONENT(Jammer)
public:
    bool isJamming = true;

    static void DescribeFields(FieldTable<Jammer>& t);
};

}  // namespace zv
