#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Ref.h"

namespace zv {

class Character;
class ShootableObject;
class Triggerable;

// Something to deal with before a found crystal is fully shown: a character to zap, an object to shoot, or
// both; its hint marks it meanwhile.
struct CollectablePreReq {
    static constexpr const char* kTypeName = "CollectablePreReq";

    Ref<ShootableObject> preReqShootable;
    Ref<Character> preReqCharacter;
    // The cross-hair over the prerequisite.
    Ref<Triggerable> hint;

    // Show: the hint's object on and the hint started; hide: the hint asked to stop.
    void Hint(bool show) const;
    // The character (if set) is being shot or dead and the object (if set) is destroyed. A part that is
    // missing, or gone, counts as done.
    bool CheckPreReqOnly() const;

    static void DescribeFields(FieldTable<CollectablePreReq>& t);
};

}  // namespace zv
