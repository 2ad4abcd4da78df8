#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <vector>

namespace zv {

// Keeps made objects for reuse: Take hands out an idle one (activated) or makes a new one,
// Return deactivates it and keeps it. Returning an object twice, or one it never made, is refused.
class ObjectPool {
public:
    using Factory = std::function<SceneObject*()>;

    ObjectPool() = default;
    explicit ObjectPool(Factory factory) : factory(std::move(factory)) {}

    bool HasFactory() const { return static_cast<bool>(factory); }
    // Null (and an error logged) when the pool cannot make objects.
    SceneObject* Take();
    bool Return(SceneObject* object);
    int IdleCount() const;
    int MadeCount() const { return static_cast<int>(made.size()); }

private:
    Factory factory;
    std::vector<Ref<SceneObject>> idle;
    std::vector<Ref<SceneObject>> made;
};

}  // namespace zv
