#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Ref.h"

namespace zv {

class UITransition;

// One alien icon of the HUD row with the tick laid over it once that alien is gone.
struct AlienCounter {
    static constexpr const char* kTypeName = "AlienCounter";

    Ref<UITransition> alien;
    Ref<UITransition> check;
    // Kept with the record; nothing reads it.
    int checkOrder = 0;

    AlienCounter() = default;
    AlienCounter(Ref<UITransition> inAlien, Ref<UITransition> inCheck, int inCheckOrder)
        : alien(inAlien), check(inCheck), checkOrder(inCheckOrder) {}

    static void DescribeFields(FieldTable<AlienCounter>& t);
};

}  // namespace zv
