/*
 * Keeps bindable operations in a map from name to one entry per component type, so unrelated types
 * can share a name.
 */
#include "platform/ui/ButtonOperations.h"

#include <algorithm>

namespace zv {

ButtonOperations& ButtonOperations::Instance() {
    static ButtonOperations registry;
    return registry;
}

void ButtonOperations::Insert(Operation op) {
    auto& list = byName[op.name];
    for (auto& existing : list)
        if (existing.typeName == op.typeName) {
            // Replacing in place keeps the entry's position, which matters to Find.
            existing = std::move(op);
            return;
        }
    list.push_back(std::move(op));
}

// The earliest added match wins, even if a later entry is for a more derived type. The pointer
// leads into the list, so adding another operation of that name may invalidate it.
const ButtonOperations::Operation* ButtonOperations::Find(const Component& target, std::string_view name) const {
    auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    for (const auto& op : it->second)
        if (op.accepts(target)) return &op;
    return nullptr;
}

std::vector<std::string> ButtonOperations::NamesFor(const Component& target) const {
    std::vector<std::string> out;
    for (const auto& [name, list] : byName)
        if (std::any_of(list.begin(), list.end(), [&](const Operation& op) { return op.accepts(target); }))
            out.push_back(name);
    return out;
}

}  // namespace zv
