/*
 * Drives an engine without a window by turning queued actions into Input calls ahead of each fixed
 * step. Actions leave the queue in the order they came, and those not yet due stay for later
 * frames. Input is static, so constructing a host resets it for all its users.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/input/Input.h"

namespace zv {

HeadlessHost::HeadlessHost(Engine& engine, int screenWidth, int screenHeight) : engine(engine) {
    Input::Reset();
    Input::SetScreenSize(screenWidth, screenHeight);
}

void HeadlessHost::Press(Vec2 position) { queued.push_back({Action::Kind::Press, position}); }
void HeadlessHost::Move(Vec2 position) { queued.push_back({Action::Kind::Move, position}); }
void HeadlessHost::Release(Vec2 position) { queued.push_back({Action::Kind::Release, position}); }
void HeadlessHost::Back() { queued.push_back({Action::Kind::Back, {}}); }

void HeadlessHost::Frame() {
    Input::BeginFrame();
    // One pointer transition per frame, so a press and its release are never seen in the same frame.
    while (!queued.empty()) {
        Action a = queued.front();
        queued.pop_front();
        switch (a.kind) {
            case Action::Kind::Press:
                Input::PointerPressed(a.position);
                break;
            case Action::Kind::Move:
                Input::PointerMoved(a.position);
                break;
            case Action::Kind::Release:
                Input::PointerReleased(a.position);
                break;
            case Action::Kind::Back:
                Input::BackKey();
                break;
        }
        // Press, Move and Release queued together take two frames: Press alone, then Move with
        // Release.
        if (a.kind == Action::Kind::Press || a.kind == Action::Kind::Release) break;
    }
    engine.StepFixed();
}

void HeadlessHost::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// The condition is tested before each step and once after the last, so a budget of 0 still tests
// it once.
bool HeadlessHost::FramesUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    return condition();
}

}  // namespace zv
