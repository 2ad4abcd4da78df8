#pragma once

#include "collectables/Collectable.h"

namespace zv {

// The level's power crystal, the one collectable the gem search looks for.
class CollectablePowerCrystal : public Collectable {
    ZV_COMPONENT(CollectablePowerCrystal)
public:
    static void DescribeFields(FieldTable<CollectablePowerCrystal>& t);
};

}  // namespace zv
