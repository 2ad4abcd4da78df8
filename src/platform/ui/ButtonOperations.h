#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/ButtonArgument.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zv {

// The operations of game components that interface data may bind buttons to, by name. A game
// folder adds its components' operations from its Register function, before any scene loads:
//
//   ButtonOperations::Instance().Add("StartLevel", &UIControl::StartLevel);
//   ButtonOperations::Instance().Add("MakeDecision", &UIControl::MakeDecision);   // takes an int
//
// Operations take nothing, an int or a bool; what they return is ignored. An operation added for a
// type serves its derived types too.
class ButtonOperations {
public:
    struct Operation {
        std::string name;
        std::string typeName;
        ButtonArgument::Kind argument = ButtonArgument::Kind::None;
        std::function<bool(const Component&)> accepts;
        std::function<void(Component&, const ButtonArgument&)> invoke;
    };

    static ButtonOperations& Instance();

    template <typename T, typename R>
    void Add(std::string name, R (T::*method)()) {
        AddFor<T>(std::move(name), ButtonArgument::Kind::None,
                  [method](T& t, const ButtonArgument&) { (t.*method)(); });
    }
    template <typename T, typename R>
    void Add(std::string name, R (T::*method)(int)) {
        AddFor<T>(std::move(name), ButtonArgument::Kind::Int,
                  [method](T& t, const ButtonArgument& a) { (t.*method)(a.intValue); });
    }
    template <typename T, typename R>
    void Add(std::string name, R (T::*method)(bool)) {
        AddFor<T>(std::move(name), ButtonArgument::Kind::Bool,
                  [method](T& t, const ButtonArgument& a) { (t.*method)(a.boolValue); });
    }
    // Any callable; adding the same name for the same type again replaces it.
    template <typename T>
    void AddFor(std::string name, ButtonArgument::Kind argument,
                std::function<void(T&, const ButtonArgument&)> invoke) {
        static_assert(std::is_base_of_v<Component, T>, "operations belong to components");
        Operation op;
        op.name = name;
        op.typeName = TypeNameOf<T>();
        op.argument = argument;
        op.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        op.invoke = [invoke](Component& c, const ButtonArgument& a) { invoke(dynamic_cast<T&>(c), a); };
        Insert(std::move(op));
    }

    // The operation of that name that the component's type offers, or null.
    const Operation* Find(const Component& target, std::string_view name) const;
    // Every operation name the component's type offers, sorted (for messages).
    std::vector<std::string> NamesFor(const Component& target) const;

private:
    template <typename T>
    static std::string TypeNameOf() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return typeid(T).name();
    }
    void Insert(Operation op);

    std::map<std::string, std::vector<Operation>, std::less<>> byName;
};

}  // namespace zv
