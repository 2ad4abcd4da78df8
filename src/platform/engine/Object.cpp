/*
 * Gives each Object a slot and generation from one process-wide table and recycles the slots of
 * destroyed objects. A stored pair counts as alive only while its generation equals the table's.
 */
#include "platform/engine/Object.h"

#include <vector>

namespace zv {
namespace {

struct HandleTable {
    // Slot 0 is never handed out, so a default Ref (slot 0, generation 0) is always empty.
    std::vector<uint32_t> generations{1};
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
    }
    generation = t.generations[slot];
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    // Raised before the slot can be reused: if slot 3 held generation 1, its next object gets 2
    // and the old pair (3, 1) stays dead.
    ++t.generations[slot];
    t.freeSlots.push_back(slot);
    --t.live;
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    return slot != 0 && slot < t.generations.size() && t.generations[slot] == generation;
}

int Object::LiveCount() { return Table().live; }

}  // namespace zv
