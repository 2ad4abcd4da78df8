#include "platform/data/ObjectPathIndex.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace zv {

const SceneObject* ObjectPathIndex::Child(const SceneObject& parent, std::string_view name) const {
    const auto& list = parent.Children();
    if (list.size() < kIndexedFrom) {
        for (const auto& c : list)
            if (c->Name() == name) return c.get();
        return nullptr;
    }
    auto [it, fresh] = children.try_emplace(&parent);
    if (fresh) {
        it->second.reserve(list.size());
        // try_emplace keeps the first child of each name, as a scan would find it.
        for (const auto& c : list) it->second.try_emplace(c->Name(), c.get());
    }
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
}

SceneObject* ObjectPathIndex::Find(const SceneObject& from, std::string_view path) const {
    const SceneObject* at = &from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        at = Child(*at, part);
        if (!at) return nullptr;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* ObjectPathIndex::Find(const Scene& scene, std::string_view path) const {
    if (rootsOf != &scene) {
        rootsOf = &scene;
        roots.clear();
        for (const auto& r : scene.Roots()) roots[r->Name()].push_back(r.get());
    }
    const size_t slash = path.find('/');
    auto it = roots.find(path.substr(0, slash));
    if (it == roots.end()) return nullptr;
    for (SceneObject* r : it->second) {
        if (slash == std::string_view::npos) return r;
        if (SceneObject* found = Find(*r, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace zv
