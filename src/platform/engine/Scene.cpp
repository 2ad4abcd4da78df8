/*
 * Answers path lookups and object counts for a scene by walking the trees that its root list owns.
 */
#include "platform/engine/Scene.h"

namespace zv {

Scene::Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}

Scene::~Scene() { roots.clear(); }

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss here does not end the search, as a later root of the same name may hold the rest.
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Scene::ObjectCount() const {
    int n = 0;
    ForEachObject([&](SceneObject*) { ++n; });
    return n;
}

}  // namespace zv
