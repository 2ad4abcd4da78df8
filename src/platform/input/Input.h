#pragma once

#include "platform/engine/Math.h"

namespace zv {

struct PointerState {
    bool down = false, held = false, up = false, back = false;
    Vec2 position{0, 0};
    int width = 1280, height = 720;
};

// The primary pointer (a touch, or the primary mouse button) and the back key, as seen this frame.
// Screen positions are in pixels from the bottom-left corner, y up.
class Input {
public:
    static bool PointerDown() { return state.down; }  // press began this frame
    static bool PointerHeld() { return state.held; }
    static bool PointerUp() { return state.up; }  // released this frame
    static Vec2 PointerPosition() { return state.position; }
    static bool BackPressed() { return state.back; }
    static int ScreenWidth() { return state.width; }
    static int ScreenHeight() { return state.height; }

    // Backend side: call BeginFrame once per frame before feeding that frame's events.
    static void BeginFrame();
    static void PointerPressed(Vec2 position);
    static void PointerMoved(Vec2 position);
    static void PointerReleased(Vec2 position);
    static void BackKey();
    static void SetScreenSize(int width, int height);
    static void Reset();

private:
    static inline PointerState state;
};

}  // namespace zv
