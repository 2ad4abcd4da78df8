/*
 * Passes a component's requests on to the current engine, which does the scheduling and
 * destruction, while the component itself holds the flags the engine reads.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zv {

Component::~Component() {
    // The engine's update list holds a raw pointer to this component, which must be cleared before
    // the memory goes.
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Sequences().StopOwnedBy(this);
        engine->Unregister(this);
    }
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // The flag changes before the engine is told, because EnableChanged reads it to choose between
    // activating and deactivating.
    enabled = value;
    if (Engine* engine = Engine::TryCurrent()) engine->EnableChanged(this);
}

bool Component::IsActiveAndEnabled() const { return enabled && !destroying && owner && owner->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!owner || !owner->ActiveInHierarchy() || destroying) {
        Log::Warning("Sequence not started: {0} on {1} is inactive", TypeName(), owner ? owner->Path() : "nothing");
        return {};
    }
    return Engine::Current().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    handle.Stop();
    // Clearing the caller's handle keeps it from referring to the stopped sequence.
    handle = {};
}

void Component::StopAllSequences() { Engine::Current().Sequences().StopOwnedBy(this); }

void Component::Destroy(SceneObject* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }

void Component::Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace zv
