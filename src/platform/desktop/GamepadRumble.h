#pragma once

#include <cstdint>

struct _SDL_GameController;

namespace zv {

// Haptics on the first game controller that can rumble. While one is open, the desktop haptics
// service sends its effects here; with none, the service only counts them.
class GamepadRumble {
public:
    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Device events from the window loop.
    void Added(int deviceIndex);
    void Removed(int instanceId);
    bool HasController() const { return controller != nullptr; }

private:
    void Open(int deviceIndex);
    void Close();
    void Plug();

    _SDL_GameController* controller = nullptr;
    bool subsystem = false;
};

}  // namespace zv
