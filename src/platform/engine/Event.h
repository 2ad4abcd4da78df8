#pragma once

#include "platform/engine/Ref.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

class Component;

// A multicast list of handlers, raised in subscription order over a snapshot: a handler may
// subscribe, unsubscribe or destroy things while the event is being raised. A handler removed
// during a raise is not called later in that raise, and a handler bound to a component whose
// object was destroyed is skipped and dropped.
template <typename... Args>
class Event {
public:
    using Id = uint64_t;

    Id Subscribe(std::function<void(Args...)> handler) { return Add(std::move(handler), nullptr, {}, {}); }

    // Bound to a member function; unsubscribed by the same (object, method) pair.
    template <typename T>
    Id Subscribe(T* target, void (T::*method)(Args...)) {
        auto fn = [target, method](Args... args) { (target->*method)(args...); };
        return Add(fn, target, MethodKey(method), LivenessOf(target));
    }

    void Unsubscribe(Id id) {
        for (auto& e : entries)
            if (e->id == id) e->removed = true;
        Prune();
    }
    template <typename T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        std::vector<char> key = MethodKey(method);
        // Like a delegate list, one removal takes the last matching subscription.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->removed || (*it)->target != target || (*it)->method != key) continue;
            (*it)->removed = true;
            break;
        }
        Prune();
    }
    void Clear() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }

    void Raise(Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot = entries;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->bound && !e->alive()) {
                e->removed = true;
                continue;
            }
            e->handler(args...);
        }
        Prune();
    }

    int Count() const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->removed; }));
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> handler;
        const void* target;
        std::vector<char> method;
        std::function<bool()> alive;
        bool bound = false;
        bool removed = false;
    };

    template <typename M>
    static std::vector<char> MethodKey(M method) {
        std::vector<char> key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    template <typename T>
    static std::function<bool()> LivenessOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(target);
            return [ref] { return static_cast<bool>(ref); };
        } else {
            return {};
        }
    }

    Id Add(std::function<void(Args...)> handler, const void* target, std::vector<char> method,
           std::function<bool()> alive) {
        auto e = std::make_shared<Entry>();
        e->id = ++nextId;
        e->handler = std::move(handler);
        e->target = target;
        e->method = std::move(method);
        e->bound = static_cast<bool>(alive);
        e->alive = std::move(alive);
        entries.push_back(e);
        return e->id;
    }
    void Prune() {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->removed; }),
                      entries.end());
    }

    std::vector<std::shared_ptr<Entry>> entries;
    Id nextId = 0;
};

}  // namespace zv
