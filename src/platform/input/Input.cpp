/*
 * Folds pointer and key events into one shared state; BeginFrame clears the one-frame flags, while
 * the held flag and the position carry over between frames.
 */
#include "platform/input/Input.h"

namespace zv {

void Input::BeginFrame() {
    state.down = false;
    state.up = false;
    state.back = false;
}

void Input::PointerPressed(Vec2 position) {
    state.position = position;
    // A repeated press while held updates the position but raises no second down.
    if (!state.held) state.down = true;
    state.held = true;
}

void Input::PointerMoved(Vec2 position) { state.position = position; }

void Input::PointerReleased(Vec2 position) {
    state.position = position;
    if (state.held) state.up = true;
    state.held = false;
}

void Input::BackKey() { state.back = true; }

void Input::SetScreenSize(int width, int height) {
    state.width = width > 0 ? width : 1;
    state.height = height > 0 ? height : 1;
}

void Input::Reset() { state = PointerState{}; }

}  // namespace zv
