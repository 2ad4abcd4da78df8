#pragma once

#include <vector>

namespace zv {

// The enabled instances of a component type in the order they were enabled, so a system can visit
// them each frame without walking the scenes. A component holds one as a member and joins in
// OnEnable, leaves in OnDisable; destruction leaves too.
template <typename T>
class LiveList {
public:
    LiveList() = default;
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;
    ~LiveList() { Leave(); }

    void Join(T* item) {
        if (member) return;
        member = item;
        Items().push_back(item);
    }
    void Leave() {
        if (!member) return;
        std::erase(Items(), member);
        member = nullptr;
    }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }

private:
    T* member = nullptr;
};

}  // namespace zv
