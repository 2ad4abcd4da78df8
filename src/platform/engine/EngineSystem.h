#pragma once

namespace zv {

// A service the frame loop drives at fixed points (physics, animation, input, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before the frame's updates, with the frame's game time step.
    virtual void PreUpdate(float deltaTime) {}
    // After late updates, before end-of-frame destruction.
    virtual void PostLateUpdate(float deltaTime) {}
    // Last thing in the frame, after destruction and scene loading.
    virtual void EndFrame() {}
};

}  // namespace zv
