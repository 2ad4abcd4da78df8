#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

#include <deque>
#include <functional>

namespace zv {

// Runs frames with no window at the engine's fixed step. Pointer actions are queued and take
// effect at the start of the frame they are due in, the way a real backend feeds its events.
class HeadlessHost {
public:
    explicit HeadlessHost(Engine& engine, int screenWidth = 1280, int screenHeight = 720);

    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Back();

    void Frame();
    void Frames(int count);
    // Steps until the condition holds or the frame budget is spent; true when it held.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames);

    Engine& GetEngine() { return engine; }

private:
    struct Action {
        enum class Kind { Press, Move, Release, Back } kind;
        Vec2 position;
    };
    Engine& engine;
    std::deque<Action> queued;
};

}  // namespace zv
