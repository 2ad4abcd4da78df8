/*
 * Recycles scene objects through two lists of weak refs: made remembers what the factory produced,
 * idle holds what Return has put back. Take pops from the back of idle, so the latest return goes
 * out first, and it calls the factory only once idle runs out.
 */
#include "platform/engine/ObjectPool.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

SceneObject* ObjectPool::Take() {
    while (!idle.empty()) {
        SceneObject* o = idle.back().Get();
        idle.pop_back();
        // An object can be destroyed while it sits idle; its ref then reads null and the entry is
        // dropped.
        if (o && !o->IsDestroying()) {
            o->SetActive(true);
            return o;
        }
    }
    if (!factory) {
        Log::Error("Object pool has nothing to make objects from");
        return nullptr;
    }
    SceneObject* o = factory();
    if (!o) return nullptr;
    made.emplace_back(o);
    o->SetActive(true);
    return o;
}

bool ObjectPool::Return(SceneObject* object) {
    if (!object) return false;
    bool ours = std::any_of(made.begin(), made.end(), [&](const Ref<SceneObject>& r) { return r.Get() == object; });
    if (!ours) {
        Log::Warning("Object {0} was not made by this pool", object->Path());
        return false;
    }
    bool already = std::any_of(idle.begin(), idle.end(), [&](const Ref<SceneObject>& r) { return r.Get() == object; });
    if (already) {
        Log::Warning("Object {0} returned to its pool twice", object->Path());
        return false;
    }
    object->SetActive(false);
    idle.emplace_back(object);
    return true;
}

int ObjectPool::IdleCount() const {
    // Refs to destroyed objects stay in idle until Take pops them, so only living ones are
    // counted.
    return static_cast<int>(
        std::count_if(idle.begin(), idle.end(), [](const Ref<SceneObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace zv
