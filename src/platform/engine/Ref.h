#pragma once

#include "platform/engine/Object.h"

#include <type_traits>

namespace zv {

// A weak reference to a scene object, a component or an interface a component implements.
// It reads as empty once its target is destroyed; hold these across frames, never raw pointers.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return Object::IsAlive(slot, generation) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when a target was assigned, whether or not it still lives.
    bool WasSet() const { return slot != 0; }
    ObjectId Id() const { return {slot, generation}; }

    void Reset(T* target = nullptr) {
        ptr = target;
        slot = 0;
        generation = 0;
        if (!target) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = target;
        } else {
            o = dynamic_cast<const Object*>(target);
        }
        if (o) {
            slot = o->HandleSlot();
            generation = o->HandleGeneration();
        } else {
            ptr = nullptr;
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace zv
