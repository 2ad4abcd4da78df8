#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// A loaded scene: its root objects and everything below them.
class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    // True once the scene is activated (its objects have their lifecycle) and until it is unloaded.
    bool IsLoaded() const { return live; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // Finds an object by path from the root ("Level/Section 1/Guard").
    SceneObject* Find(std::string_view path) const;
    // Depth-first over every object, roots in order.
    template <typename F>
    void ForEachObject(F&& f, bool includeInactive = true) const {
        for (const auto& r : roots) Visit(r.get(), f, includeInactive);
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& r : roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    int ObjectCount() const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneManager;

    template <typename F>
    static void Visit(SceneObject* o, F& f, bool includeInactive) {
        if (!includeInactive && !o->ActiveInHierarchy()) return;
        f(o);
        for (const auto& c : o->Children()) Visit(c.get(), f, includeInactive);
    }

    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool live = false;
};

}  // namespace zv
