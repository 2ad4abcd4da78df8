#pragma once

#include "session/GameSession.h"

#include <utility>

namespace zv {

// The static names the game's behaviour has always used for the run's managers and events
// (GameControl::inst, UIControl::OnDecisionMade, ...), kept as links onto the running engine's session.
// They hold nothing themselves: each use reads the session, so every engine (every test) starts clean.
template <typename T, auto Member>
class SessionRef {
public:
    T* Get() const { return static_cast<T*>((GameSession::Current().*Member).Get()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator Ref<T>() const { return Ref<T>(Get()); }
    SessionRef& operator=(T* target) {
        GameSession::Current().*Member = target;
        return *this;
    }
    SessionRef& operator=(std::nullptr_t) {
        (GameSession::Current().*Member).Reset();
        return *this;
    }
    friend bool operator==(const SessionRef& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const SessionRef& a, std::nullptr_t) { return a.Get() == nullptr; }
};

template <auto Member>
class SessionEvent {
public:
    template <typename... A>
    auto Subscribe(A&&... a) {
        return Of().Subscribe(std::forward<A>(a)...);
    }
    template <typename... A>
    void Unsubscribe(A&&... a) {
        Of().Unsubscribe(std::forward<A>(a)...);
    }
    template <typename... A>
    void Raise(A&&... a) {
        Of().Raise(std::forward<A>(a)...);
    }
    int Count() const { return Of().Count(); }
    void Clear() { Of().Clear(); }

private:
    static auto& Of() { return GameSession::Current().*Member; }
};

}  // namespace zv
