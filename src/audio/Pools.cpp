#include "audio/Pools.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "session/GameSession.h"

namespace zv {

namespace {

// The Pools whose pool is installed, so an older one going away leaves a newer pool alone.
Ref<Pools> poolsOwner;

}  // namespace

void Pools::DescribeFields(FieldTable<Pools>& t) { t.Add("missRiserTemplate", &Pools::missRiserTemplate); }

void Pools::Awake() {
    if (Log::ErrorIf(!missRiserTemplate, "Pools: the Miss marker template is missing")) return;
    Ref<Pools> self(this);
    missRiserPool = std::make_unique<ObjectPool>([self]() -> SceneObject* {
        Pools* p = self.Get();
        return p ? p->MakeMissRiser() : nullptr;
    });
    poolsOwner = this;
}

void Pools::OnDestroy() {
    if (poolsOwner.Get() != this) return;
    missRiserPool.reset();
    poolsOwner = nullptr;
}

SceneObject* Pools::MakeMissRiser() const {
    SceneObject* interfaceRoot = GameSession::Current().interfaceRoot.Get();
    if (Log::ErrorIf(!interfaceRoot, "Pools: no interface controller to hold a Miss marker")) return nullptr;
    return SceneLoader::Instantiate(*missRiserTemplate.Get(), interfaceRoot);
}

ObjectPool* Pools::PoolOf(Pool pool) {
    switch (pool) {
        case Pool::missRiser:
            return missRiserPool.get();
    }
    return nullptr;
}

SceneObject* Pools::Take(Pool pool) {
    ObjectPool* p = PoolOf(pool);
    if (Log::ErrorIf(!p, "Pools: there is no pool of Miss markers")) return nullptr;
    return p->Take();
}

bool Pools::Return(Pool pool, SceneObject* marker) {
    ObjectPool* p = PoolOf(pool);
    if (!p || !marker) return false;
    // The pool refuses a second return before the idle cap is looked at, so a marker already
    // kept is never destroyed under a later taker.
    if (!p->Return(marker)) return false;
    if (p->IdleCount() > kMaxIdle) Destroy(marker);
    return true;
}

}  // namespace zv
