#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace zv {

class Component;
class SceneObject;

// The running world: scenes, the frame loop, time, sequences and the random source.
// One engine is current at a time; game code reaches it through the static facades.
class Engine {
public:
    struct Config {
        float fixedDeltaTime = 1.0f / 60.0f;
        uint32_t randomSeed = 1;
    };

    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current; }

    // One frame: time, posted tasks, starts, updates, sequences, late updates, destruction, loads.
    void Step(float realDeltaSeconds);
    void StepFixed() { Step(config.fixedDeltaTime); }

    // Time.
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double GameTime() const { return gameTime; }
    double UnscaledTime() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount; }
    float FixedDeltaTime() const { return config.fixedDeltaTime; }

    Random& GetRandom() { return random; }
    SceneManager& Scenes() { return scenes; }
    Scheduler& Sequences() { return scheduler; }

    // Objects. Without a parent the object goes to the active scene's root.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Built but kept out of the lifecycle until Wake (used while assembling templates and scenes).
    SceneObject* CreateDormantObject(std::string name, Scene* scene, SceneObject* parent);
    // Hands a dormant hierarchy its lifecycle (Awake, OnEnable) if its scene is live.
    void Wake(SceneObject* root);
    // Throws away a dormant hierarchy at once (a template or scene whose data turned out bad).
    void DiscardDormant(SceneObject* root);
    void Destroy(SceneObject* object, float delaySeconds = 0);
    void Destroy(Component* component);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& s : scenes.LoadedScenes())
            if (T* t = s->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : scenes.LoadedScenes())
            for (const auto& r : s->Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // Whether `a` comes before `b` in the order FindObjectsOfType lists them (scenes as loaded, then
    // depth first, an object's components before its children's). For lists kept in some other
    // order that must still come out as a scene walk would give them.
    bool HierarchyBefore(const Component* a, const Component* b) const;
    // Finds "Path/To/Object" in the loaded scenes, active scene first.
    SceneObject* FindObject(std::string_view path) const;

    // Thread-safe: runs the task on the main thread at the start of the next frame.
    void Post(std::function<void()> task);

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Focus changes reach every live component's OnApplicationFocus.
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);

    int UpdatingComponentCount() const;

    // One object of T for the life of this engine: made on first use, destroyed after the scenes (whose
    // components may still reach it while they are torn down). What lives for a whole run hangs here, so a
    // fresh engine is a fresh run and nothing of a run outlives it.
    template <typename T>
    T& Local() {
        for (auto& [type, object] : locals)
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(object.get());
        auto made = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        T& result = *static_cast<T*>(made.get());
        locals.emplace_back(std::type_index(typeid(T)), std::move(made));
        return result;
    }

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneManager;

    void OnComponentAdded(Component* c);
    void Activate(SceneObject* object);
    void Deactivate(SceneObject* object);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void EnableChanged(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void RunStarts();
    void RunPosted();
    void FlushDestroyed();
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* c);
    void TearDownHierarchy(SceneObject* object);
    void CompactUpdateList();
    void WakeScene(Scene& scene);
    bool IsLive(const SceneObject* o) const;

    Config config;
    Engine* previous = nullptr;
    SceneManager scenes;
    Scheduler scheduler;
    Random random;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;

    std::vector<Component*> updateList;
    bool updateListDirty = false;
    std::vector<Ref<Component>> startQueue;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double time;
    };
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<EngineSystem*> systems;
    std::vector<EngineSystem*> systemsRunning;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> locals;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    static inline Engine* current = nullptr;
};

}  // namespace zv
