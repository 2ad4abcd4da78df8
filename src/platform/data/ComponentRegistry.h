#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Inside a component class: its registered name, used by data files and messages.
#define ZV_COMPONENT(T)                          \
public:                                          \
    static constexpr const char* kTypeName = #T; \
    const char* TypeName() const override { return kTypeName; }

namespace zv {

// Maps type names in data files to component types and their field tables.
class ComponentRegistry {
public:
    struct Type {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        FieldTable<Component> fields;
        // The type's check of its data as a whole, run by the loader once every field and reference of the
        // load is read; it reports through the context like a field codec. Empty for most types.
        std::function<void(const Component&, ReadContext&)> check;
    };

    static ComponentRegistry& Instance();

    // Registering the same type again is harmless. Include "platform/data/Fields.h" where you call it.
    // A type with `void CheckLoaded(ReadContext&) const` has it run on every copy the loader builds.
    template <typename T>
    void Register();

    const Type* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    void Add(Type type);
    std::map<std::string, Type, std::less<>> types;
};

template <typename T>
void ComponentRegistry::Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    if (Find(T::kTypeName)) return;
    Type t;
    t.name = T::kTypeName;
    t.create = [] { return std::make_unique<T>(); };
    FieldTable<Component> table;
    table.template Inherit<T>();
    t.fields = std::move(table);
    if constexpr (requires(const T& c, ReadContext& ctx) { c.CheckLoaded(ctx); })
        t.check = [](const Component& c, ReadContext& ctx) { static_cast<const T&>(c).CheckLoaded(ctx); };
    Add(std::move(t));
}

}  // namespace zv
