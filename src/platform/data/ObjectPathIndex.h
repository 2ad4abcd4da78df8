#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {

class Scene;
class SceneObject;

// Object paths looked up by name instead of by scanning siblings, for the many references a load
// resolves at once. Finds what Scene::Find and SceneObject::Find find (the first child of a name;
// among roots of one name, the first that holds the rest of the path). Each parent's children are
// indexed on first use, so it must not outlive a change to the names or children it has seen.
class ObjectPathIndex {
public:
    SceneObject* Find(const Scene& scene, std::string_view path) const;
    SceneObject* Find(const SceneObject& from, std::string_view path) const;

private:
    // Below this many children a scan is as quick as a lookup.
    static constexpr size_t kIndexedFrom = 16;

    const SceneObject* Child(const SceneObject& parent, std::string_view name) const;

    mutable std::unordered_map<const SceneObject*, std::unordered_map<std::string_view, const SceneObject*>> children;
    mutable const Scene* rootsOf = nullptr;
    mutable std::unordered_map<std::string_view, std::vector<SceneObject*>> roots;
};

}  // namespace zv
