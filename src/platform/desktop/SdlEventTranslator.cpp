/*
 * Turns one SDL event into at most one action, with kind None for what is ignored. Mouse and touch
 * share a single pointer: a press is refused while the other device holds it, so mouseDown and
 * fingerDown are never both set. That state lives between calls, so events must be passed in the
 * order they arrive. Positions come out in the drawable's pixels, using the geometry given with
 * each call.
 */
#include "platform/desktop/SdlEventTranslator.h"

#include <SDL2/SDL.h>

namespace zv {

SdlEventTranslator::Action SdlEventTranslator::Translate(const SDL_Event& e, const Geometry& g) {
    using Kind = Action::Kind;
    // Scaled to drawable pixels before the flip: with height 720 and scaleY 2, a window y of 100
    // becomes 720 - 200 = 520.
    auto mouse = [&](int x, int y) {
        return Vec2(static_cast<float>(x) * g.scaleX, static_cast<float>(g.height) - static_cast<float>(y) * g.scaleY);
    };
    // SDL gives finger positions as fractions of the window, so no scale is needed: y 0.25 at
    // height 720 becomes 540.
    auto touch = [&](float x, float y) {
        return Vec2(x * static_cast<float>(g.width), (1.0f - y) * static_cast<float>(g.height));
    };
    switch (e.type) {
        case SDL_QUIT:
            return {Kind::Quit};
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
            mouseDown = true;
            return {Kind::Press, mouse(e.button.x, e.button.y)};
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press did; one whose press was refused during a touch
            // would otherwise end the finger's press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            mouseDown = false;
            return {Kind::Release, mouse(e.button.x, e.button.y)};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown) break;
            return {Kind::Move, mouse(e.motion.x, e.motion.y)};
        case SDL_FINGERDOWN:
            if (fingerDown || mouseDown) break;
            fingerDown = true;
            finger = e.tfinger.fingerId;
            return {Kind::Press, touch(e.tfinger.x, e.tfinger.y)};
        case SDL_FINGERMOTION:
            // Other fingers are ignored, and none takes over when the first lifts: the next press
            // needs a new finger down.
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            return {Kind::Move, touch(e.tfinger.x, e.tfinger.y)};
        case SDL_FINGERUP:
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            fingerDown = false;
            return {Kind::Release, touch(e.tfinger.x, e.tfinger.y)};
        case SDL_KEYDOWN:
            // A held key repeats; without this one long press would go back, or toggle fullscreen,
            // many times.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) return {Kind::Back};
            if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))
                return {Kind::ToggleFullscreen};
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return {Kind::FocusLost};
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return {Kind::FocusGained};
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return {Kind::Hidden};
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return {Kind::Shown};
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return {Kind::Resized};
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index here, but an instance id in the removal event, so the two
            // numbers cannot be compared.
            return {Kind::ControllerAdded, {}, e.cdevice.which};
        case SDL_CONTROLLERDEVICEREMOVED:
            return {Kind::ControllerRemoved, {}, e.cdevice.which};
        default:
            break;
    }
    return {};
}

}  // namespace zv
