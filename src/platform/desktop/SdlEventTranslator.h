#pragma once

#include "platform/engine/Math.h"

#include <cstdint>

union SDL_Event;

namespace zv {

// SDL's events as the game's: the primary mouse button and the first finger down are the one
// pointer, in drawable pixels from the bottom-left (SDL counts from the top-left); Escape and the
// Android-style back key are the back key; F11 and Alt+Enter toggle fullscreen.
class SdlEventTranslator {
public:
    struct Action {
        enum class Kind {
            None,
            Press,
            Move,
            Release,
            Back,
            FocusLost,
            FocusGained,
            Hidden,
            Shown,
            Resized,
            ToggleFullscreen,
            Quit,
            ControllerAdded,
            ControllerRemoved,
        };
        Kind kind = Kind::None;
        Vec2 position{0, 0};
        int which = 0;  // a controller's device index or instance id
    };
    // The drawable, and how window coordinates scale to it.
    struct Geometry {
        int width = 1280;
        int height = 720;
        float scaleX = 1;
        float scaleY = 1;
    };

    Action Translate(const SDL_Event& event, const Geometry& g);

private:
    bool fingerDown = false;
    int64_t finger = 0;
    bool mouseDown = false;
};

}  // namespace zv
