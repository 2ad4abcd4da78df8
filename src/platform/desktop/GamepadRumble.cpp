/*
 * Opens one game controller and connects it to the desktop haptics service as its rumble output.
 * The first controller that opens is kept, and others are ignored until it is closed. Open
 * installs a callback holding the raw controller pointer, so Close must remove the callback before
 * it closes the device.
 */
#include "platform/desktop/GamepadRumble.h"

#include "platform/engine/Log.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/Services.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace zv {
namespace {

// Null when the active haptics service is not the desktop one; callers then leave the sink alone.
DesktopHapticsService* Haptics() { return dynamic_cast<DesktopHapticsService*>(&Services::Haptics()); }

// Clamping first keeps the conversion in range: 0.5 becomes 32767 and 1.7 becomes 65535.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f); }

}  // namespace

GamepadRumble::GamepadRumble() {
    subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) Open(i);
}

GamepadRumble::~GamepadRumble() {
    // The controller must be closed while its subsystem is still running.
    Close();
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRumble::Open(int deviceIndex) {
    if (controller || !SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    Log::Info("Haptics: rumble on {0}",
              SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "a gamepad");
    Plug();
}

void GamepadRumble::Close() {
    if (!controller) return;
    if (DesktopHapticsService* h = Haptics()) h->SetRumbleSink({});
    SDL_GameControllerClose(controller);
    controller = nullptr;
}

void GamepadRumble::Plug() {
    DesktopHapticsService* h = Haptics();
    if (!h) return;
    SDL_GameController* pad = controller;
    h->SetRumbleSink([pad](const DesktopHapticsService::Rumble& r) {
        SDL_GameControllerRumble(pad, Motor(r.lowFrequency), Motor(r.highFrequency), r.milliseconds);
    });
}

void GamepadRumble::Added(int deviceIndex) {
    if (subsystem) Open(deviceIndex);
}

void GamepadRumble::Removed(int instanceId) {
    // SDL reports additions by device index but removals by instance id, so the open controller is
    // asked for its id here.
    if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId) Close();
}

}  // namespace zv
