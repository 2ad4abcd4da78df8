#pragma once

#include <cstdint>

namespace zv {

// Which instance a weak reference points at. It outlives that instance, so it can tell it is gone.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool Alive() const;
};

// Base of everything a weak reference can point at (scene objects and components). Each live
// instance holds a slot in a process-wide generation table; destroying it bumps the generation,
// so every outstanding Ref to it reads as empty from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return slot; }
    uint32_t HandleGeneration() const { return generation; }
    ObjectId Id() const { return {slot, generation}; }

    static bool IsAlive(uint32_t slot, uint32_t generation);
    // Number of live instances; tests use it to find leaks.
    static int LiveCount();

private:
    uint32_t slot;
    uint32_t generation;
};

inline bool ObjectId::Alive() const { return Object::IsAlive(slot, generation); }

}  // namespace zv
