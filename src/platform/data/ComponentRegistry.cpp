/*
 * Stores component types by name in one process-wide map, which Register fills through Add and
 * Find and Names read.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/data/Fields.h"

namespace zv {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : types) out.push_back(name);
    return out;
}

void ComponentRegistry::Add(Type type) {
    // The key is copied out first, because the record is moved into the map in the same call.
    std::string name = type.name;
    types.emplace(std::move(name), std::move(type));
}

}  // namespace zv
