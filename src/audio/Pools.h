#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectPool.h"

#include <memory>

namespace zv {

// The pooled interface markers, made ready when the main scene's Pools wakes so the first miss
// already finds them. Markers are copies of `missRiserTemplate` (a score riser) under the
// interface controller; taking one activates it, returning one deactivates it.
class Pools : public Component {
    ZV_COMPONENT(Pools)
public:
    enum class Pool { missRiser = 0 };

    static constexpr int kMaxIdle = 16;

    AssetRef<TemplateAsset> missRiserTemplate;

    // Null until a Pools with a template has woken, and again once it is gone.
    static inline std::unique_ptr<ObjectPool> missRiserPool;

    static void DescribeFields(FieldTable<Pools>& t);

    void Awake() override;
    void OnDestroy() override;

    // An active marker, or null (logged) when there is no pool or nothing to make it under.
    static SceneObject* Take(Pool pool);
    // Refuses a marker returned twice or not from this pool; past kMaxIdle idle markers the
    // returned one is destroyed instead of kept.
    static bool Return(Pool pool, SceneObject* marker);

private:
    static ObjectPool* PoolOf(Pool pool);
    SceneObject* MakeMissRiser() const;
};

}  // namespace zv
