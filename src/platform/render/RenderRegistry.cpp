/*
 * Keeps unordered per-engine lists of render components, adding and removing without a search.
 * Each component's Entry holds the registry and slot it is listed under, and a null registry means
 * not listed; the public Track overloads only pick the list for the shared template.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"

namespace zv {

RenderRegistry* RenderRegistry::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Local<RenderRegistry>() : nullptr;
}

bool RenderRegistry::InPlay(const Component& c) {
    const SceneObject* o = c.Owner();
    return c.IsActiveAndEnabled() && o->GetScene() && o->GetScene()->IsLoaded();
}

template <typename T>
void RenderRegistry::Track(std::vector<T*> RenderRegistry::*list, T* c, Entry& entry, bool live) {
    if (live == (entry.registry != nullptr)) return;
    if (live) {
        RenderRegistry* r = Current();
        // With no engine the entry stays empty, so a later call can still list the component.
        if (!r) return;
        entry.registry = r;
        entry.slot = static_cast<int>((r->*list).size());
        (r->*list).push_back(c);
        return;
    }
    // The last one takes the leaving one's place.
    auto& items = entry.registry->*list;
    // With A, B, C in slots 0 to 2, removing A puts C in slot 0 and updates C's own entry; when
    // the leaving one is itself last, it is written over itself and popped.
    T* last = items.back();
    items[static_cast<size_t>(entry.slot)] = last;
    last->listed.slot = entry.slot;
    items.pop_back();
    entry = {};
}

void RenderRegistry::Track(Renderer* c, Entry& e, bool live) { Track(&RenderRegistry::renderers, c, e, live); }
void RenderRegistry::Track(Light* c, Entry& e, bool live) { Track(&RenderRegistry::lights, c, e, live); }
void RenderRegistry::Track(Outline* c, Entry& e, bool live) { Track(&RenderRegistry::outlines, c, e, live); }
void RenderRegistry::Track(Camera* c, Entry& e, bool live) { Track(&RenderRegistry::cameras, c, e, live); }
void RenderRegistry::Track(LightingSettings* c, Entry& e, bool live) { Track(&RenderRegistry::settings, c, e, live); }

}  // namespace zv
