#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace zv {

// A behaviour attached to a scene object. The engine calls, in this order: Awake (on creation, or
// on first activation), OnEnable, Start (just before the first Update), Update and LateUpdate each
// frame while active and enabled, OnDisable, OnDestroy. Destruction is deferred to the frame's end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* Owner() const { return owner; }
    // The registered type name (set by the data layer's registry; a plain C++ name otherwise).
    virtual const char* TypeName() const { return "Component"; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying; }

    template <typename T>
    T* GetComponent() const {
        return owner ? owner->GetComponent<T>() : nullptr;
    }

    // Runs the sequence now up to its first wait; it ends for good when this component's object
    // is deactivated or destroyed. On an inactive object nothing starts (a warning is logged).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Deferred to the end of the frame (or after `delaySeconds` of game time).
    static void Destroy(SceneObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}

protected:
    // Once, as the component joins its object (before any of the lifecycle): where engine-side
    // registries list the components a frame must find without walking the scene.
    virtual void OnAttached() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scheduler;

    SceneObject* owner = nullptr;
    int sequenceCount = 0;  // running sequences owned here, so most components skip the stop scan
    int updateIndex = -1;
    bool enabled = true;
    bool awake = false;
    bool started = false;
    bool startQueued = false;
    bool live = false;  // OnEnable delivered and OnDisable not yet
    bool destroying = false;
};

}  // namespace zv
