/*
 * Drives the world one frame at a time and carries components through their lifecycle. Activation
 * puts a component in updateList and, until it has started, in startQueue; deactivation blanks its
 * slot, and Step closes the gaps late in the frame. Destroy only marks and queues, and
 * FlushDestroyed does the freeing after the late updates. Callbacks can change these lists or end
 * an object's life, so the lifecycle passes gather Ref handles first and look each one up again
 * before use.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cstdlib>

namespace zv {

Engine::Engine() : Engine(Config{}) {}

// The engine that was current is kept in previous before the body takes its place, so engines
// nest. The destructor hands the role back, which requires them to be destroyed in reverse order
// of creation.
Engine::Engine(Config cfg) : config(cfg), previous(current), scenes(*this), random(cfg.randomSeed) { current = this; }

Engine::~Engine() {
    scenes.UnloadAll();
    scheduler.StopAll();
    // Newest first, so a local made while another was being set up goes before the one it may use.
    while (!locals.empty()) locals.pop_back();
    // Restored last, so that teardown callbacks and the destructors of locals still reach this
    // engine through Current().
    current = previous;
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *current;
}

void Engine::Step(float realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    unscaledDeltaTime = realDeltaSeconds;
    // Only game time is scaled: a 0.02 s step at timeScale 0.5 gives a deltaTime of 0.01, while
    // unscaledTime still moves by 0.02.
    deltaTime = realDeltaSeconds * timeScale;
    unscaledTime += realDeltaSeconds;
    gameTime += deltaTime;
    ++frameCount;

    RunPosted();
    // Systems may come and go while they run: each pass goes over a copy, kept for its storage.
    systemsRunning.assign(systems.begin(), systems.end());
    for (EngineSystem* s : systemsRunning) s->PreUpdate(deltaTime);
    RunStarts();
    // An index is used because Update may append to updateList and move its storage. Components
    // added mid-pass are reached too, but skipped unless their Start has already run; slots
    // blanked mid-pass read as null.
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (c && c->started) c->Update();
    }
    scheduler.ResumeDue(frameCount, gameTime, unscaledTime);
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (c && c->started) c->LateUpdate();
    }
    systemsRunning.assign(systems.begin(), systems.end());
    for (EngineSystem* s : systemsRunning) s->PostLateUpdate(deltaTime);
    FlushDestroyed();
    // Runs after the flush, so slots blanked by this frame's destruction are closed up before the
    // next frame.
    CompactUpdateList();
    scenes.Advance();
    systemsRunning.assign(systems.begin(), systems.end());
    for (EngineSystem* s : systemsRunning) s->EndFrame();
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap. A task can therefore call Post without deadlock, and what
        // it posts waits for the next frame.
        std::lock_guard lock(postedMutex);
        tasks.swap(posted);
    }
    for (auto& t : tasks) t();
}

void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(task));
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    // A component activated by another's Start lands in the fresh queue, so its own Start, and
    // with it its first Update, waits for the next frame.
    queue.swap(startQueue);
    for (auto& r : queue) {
        Component* c = r.Get();
        if (!c) continue;
        // Cleared even when Start is not run, so a component disabled while it waited can be
        // queued again when it is next enabled.
        c->startQueued = false;
        if (c->live && !c->started && !c->destroying) {
            c->started = true;
            c->Start();
        }
    }
}

bool Engine::IsLive(const SceneObject* o) const { return o && !o->dormant && o->scene && o->scene->live; }

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    Scene* scene = parent ? parent->scene : scenes.ActiveScene();
    if (!scene) {
        Log::Warning("No scene is loaded; creating one for {0}", name);
        scene = scenes.CreateScene("Untitled");
    }
    SceneObject* o = CreateDormantObject(std::move(name), scene, parent);
    o->dormant = false;
    if (IsLive(o) && o->activeInHierarchy) Activate(o);
    return o;
}

SceneObject* Engine::CreateDormantObject(std::string name, Scene* scene, SceneObject* parent) {
    // The parent's scene wins over the argument, so a child cannot end up in a different scene
    // from its parent.
    if (parent) scene = parent->scene;
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), scene));
    SceneObject* o = obj.get();
    o->dormant = true;
    o->parent = parent;
    o->activeInHierarchy = !parent || parent->activeInHierarchy;
    if (parent)
        parent->children.push_back(std::move(obj));
    else
        scene->roots.push_back(std::move(obj));
    return o;
}

// Clears the dormant flag on the whole hierarchy before the first callback, so a parent's Awake
// can add a component to a child and have it activated at once. Parents are activated before their
// children. If the scene is not live, only the flags change, and WakeScene can go over the same
// objects later.
void Engine::Wake(SceneObject* root) {
    std::vector<Ref<SceneObject>> order;
    auto collect = [&](auto& self, SceneObject* o) -> void {
        o->dormant = false;
        order.emplace_back(o);
        for (auto& c : o->children) self(self, c.get());
    };
    collect(collect, root);
    for (auto& r : order) {
        SceneObject* o = r.Get();
        if (o && IsLive(o) && o->activeInHierarchy) Activate(o);
    }
}

// Ignores a root that has already been woken. Erasing the owning pointer frees it on the spot,
// bypassing the destroy queues and their OnDisable and OnDestroy calls.
void Engine::DiscardDormant(SceneObject* root) {
    if (!root || !root->dormant) return;
    auto& list = root->parent ? root->parent->children : root->scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [root](const auto& p) { return p.get() == root; });
    if (it != list.end()) list.erase(it);
}

void Engine::WakeScene(Scene& scene) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : scene.roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) Wake(o);
}

void Engine::OnComponentAdded(Component* c) {
    if (IsLive(c->owner) && c->owner->activeInHierarchy) ActivateComponent(c);
}

void Engine::Activate(SceneObject* object) {
    std::vector<Ref<Component>> comps;
    comps.reserve(object->components.size());
    for (auto& c : object->components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        // Checked before each component, since an earlier one's Awake or OnEnable may have
        // deactivated the object.
        if (!object->activeInHierarchy) return;
        if (Component* c = r.Get()) ActivateComponent(c);
    }
}

void Engine::Deactivate(SceneObject* object) {
    std::vector<Ref<Component>> comps;
    for (auto& c : object->components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (Component* c = r.Get()) {
            DeactivateComponent(c);
            // Sequences end when the object is deactivated. Disabling just the component goes
            // through EnableChanged, which leaves them running.
            scheduler.StopOwnedBy(c);
        }
    }
}

void Engine::ActivateComponent(Component* c) {
    if (c->destroying) return;
    Ref<Component> alive(c);
    // Comes before the enabled check, so a disabled component on an active object still gets its
    // one Awake.
    if (!c->awake) {
        c->awake = true;
        c->Awake();
        if (!alive || c->destroying || !c->owner->activeInHierarchy) return;
    }
    if (!c->enabled || c->live) return;
    // Set, along with the registration, before OnEnable: if OnEnable disables the component,
    // DeactivateComponent finds it live and can undo both.
    c->live = true;
    Register(c);
    c->OnEnable();
    // startQueued keeps a component that is switched off and on within a frame from being queued
    // twice.
    if (alive && !c->started && !c->startQueued) {
        c->startQueued = true;
        startQueue.emplace_back(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->live) return;
    c->live = false;
    Unregister(c);
    c->OnDisable();
}

// On an inactive object only the enabled flag changes; ActivateComponent reads it when the object
// becomes active.
void Engine::EnableChanged(Component* c) {
    if (!IsLive(c->owner) || !c->owner->activeInHierarchy || c->destroying) return;
    if (c->enabled)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

void Engine::Register(Component* c) {
    if (c->updateIndex >= 0) return;
    c->updateIndex = static_cast<int>(updateList.size());
    updateList.push_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->updateIndex < 0) return;
    // Blanked rather than erased, so the other components' updateIndex values and a running Step
    // loop stay valid.
    updateList[c->updateIndex] = nullptr;
    c->updateIndex = -1;
    updateListDirty = true;
}

// Closes gaps in place and keeps the order: [A, null, C] becomes [A, C], and C's updateIndex goes
// from 2 to 1. The write position never passes the read position, so no unread entry is
// overwritten.
void Engine::CompactUpdateList() {
    if (!updateListDirty) return;
    updateListDirty = false;
    size_t out = 0;
    for (Component* c : updateList) {
        if (!c) continue;
        c->updateIndex = static_cast<int>(out);
        updateList[out++] = c;
    }
    updateList.resize(out);
}

int Engine::UpdatingComponentCount() const {
    return static_cast<int>(
        std::count_if(updateList.begin(), updateList.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroying) return;
    if (delaySeconds > 0) {
        // The object is not marked yet and lives on normally. With gameTime at 10 and a delay of
        // 2, it goes in the first frame whose gameTime reaches 12, so a timeScale of 0 holds it
        // back.
        delayedDestroys.push_back({Ref<SceneObject>(object), gameTime + delaySeconds});
        return;
    }
    object->destroying = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    componentDestroyQueue.emplace_back(component);
}

void Engine::FlushDestroyed() {
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
        if (it->time <= gameTime) {
            // With no delay, Destroy only adds to destroyQueue, so the iterator into
            // delayedDestroys stays valid.
            if (SceneObject* o = it->object.Get()) Destroy(o);
            it = delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // Destruction callbacks may destroy more; keep going until nothing is queued.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that callbacks can queue more; the additions are handled in the next
        // round of the loop.
        comps.swap(componentDestroyQueue);
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyQueue);
        for (auto& r : objs)
            if (SceneObject* o = r.Get()) DestroyNow(o);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    DeactivateComponent(c);
    scheduler.StopOwnedBy(c);
    Ref<Component> alive(c);
    // A component that never woke gets no OnDestroy.
    if (c->awake) c->OnDestroy();
    if (!alive) return;
    SceneObject* owner = c->owner;
    auto& list = owner->components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Runs the ending callbacks, parents first, but frees nothing itself; DestroyNow erases the object
// afterwards. All objects are marked before the first callback, so a Destroy call on one of them
// from inside a callback is ignored.
void Engine::TearDownHierarchy(SceneObject* object) {
    std::vector<Ref<SceneObject>> order;
    auto collect = [&](auto& self, SceneObject* o) -> void {
        o->destroying = true;
        order.emplace_back(o);
        for (auto& c : o->children) self(self, c.get());
    };
    collect(collect, object);
    for (auto& r : order) {
        SceneObject* o = r.Get();
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components) comps.emplace_back(c.get());
        for (auto& rc : comps) {
            Component* c = rc.Get();
            if (!c) continue;
            c->destroying = true;
            DeactivateComponent(c);
            scheduler.StopOwnedBy(c);
            if (c->awake && rc) c->OnDestroy();
        }
    }
}

void Engine::DestroyNow(SceneObject* object) {
    Ref<SceneObject> alive(object);
    TearDownHierarchy(object);
    if (!alive) return;
    auto& list = object->parent ? object->parent->children : object->scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it != list.end()) list.erase(it);
}

namespace {

template <typename List, typename T>
size_t IndexIn(const List& list, const T* item) {
    // A missing item yields the list's size and so sorts after everything present.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return i;
    return list.size();
}

int DepthOf(const SceneObject* o) {
    int d = 0;
    for (; o->Parent(); o = o->Parent()) ++d;
    return d;
}

}  // namespace

// Lifts the deeper object to the other's depth, then climbs both until they share a parent, and
// compares sibling positions. For Root/A/X against Root/B, X is lifted to A, and A is compared
// with B under Root. Two roots share a null parent and are ordered by scene.
bool Engine::HierarchyBefore(const Component* a, const Component* b) const {
    if (a == b || !a->owner || !b->owner) return false;
    const SceneObject *x = a->owner, *y = b->owner;
    if (x == y) return IndexIn(x->components, a) < IndexIn(x->components, b);
    int dx = DepthOf(x), dy = DepthOf(y);
    // An object's own components come before everything below it.
    for (; dx > dy; --dx)
        if ((x = x->parent) == y) return false;
    for (; dy > dx; --dy)
        if ((y = y->parent) == x) return true;
    while (x->parent != y->parent) {
        x = x->parent;
        y = y->parent;
    }
    if (x->parent) return IndexIn(x->parent->children, x) < IndexIn(x->parent->children, y);
    if (x->scene == y->scene) return IndexIn(x->scene->roots, x) < IndexIn(x->scene->roots, y);
    const auto& loaded = scenes.LoadedScenes();
    return IndexIn(loaded, x->scene) < IndexIn(loaded, y->scene);
}

SceneObject* Engine::FindObject(std::string_view path) const {
    if (Scene* a = scenes.ActiveScene())
        if (SceneObject* o = a->Find(path)) return o;
    for (const auto& s : scenes.LoadedScenes())
        if (SceneObject* o = s->Find(path)) return o;
    return nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

// A system removed during a pass is still in systemsRunning and may be called until that pass
// ends, so it must stay allocated that long.
void Engine::RemoveSystem(EngineSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Engine::SetApplicationFocus(bool focused) {
    // Taken from updateList, so components that are enabled but not yet started are told as well.
    // The copy lets handlers enable or disable components freely.
    std::vector<Ref<Component>> live(updateList.begin(), updateList.end());
    for (auto& r : live)
        if (Component* c = r.Get()) c->OnApplicationFocus(focused);
}

void Engine::SetApplicationPause(bool paused) {
    std::vector<Ref<Component>> live(updateList.begin(), updateList.end());
    for (auto& r : live)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

}  // namespace zv
