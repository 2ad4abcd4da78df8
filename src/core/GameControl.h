#pragma once

// Outline of the game controller, shared early so the player, trigger and level code can be built
// side by side; the level-flow work fills in the rest of its fields and operations.

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "triggers/InteractPlayer.h"

namespace zv {

class GameControl : public Component {
    ZV_COMPONENT(GameControl)
public:
    // Touch input acts only from Scanning up; Finished also guards against a second outcome.
    enum class GameMode { Finished = 0, StopControls = 1, Scanning = 2, Shooting = 3, ChoosingLevel = 4 };

    static inline Ref<GameControl> inst;

    GameMode gameMode = GameMode::StopControls;

    // Fires an interaction at once, or after its delay in game time on a sequence owned by the game
    // controller (which outlives levels); a target gone by then is skipped.
    static void Interact(const InteractPlayer& interaction);

    static void DescribeFields(FieldTable<GameControl>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::GameControl::GameMode, "Finished", "StopControls", "Scanning", "Shooting", "ChoosingLevel");
