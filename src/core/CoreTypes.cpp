/*
 * Fills three shared tables: the component registry with the core components, the validator with
 * the route check, and the button operations with the pause menu's handlers. All three are
 * process-wide, so one call serves every scene loaded afterwards.
 */
#include "core/CoreTypes.h"

#include "core/CatalogueTypes.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/PauseMenu.h"
#include "core/RouteCheck.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/Validator.h"
#include "platform/ui/ButtonOperations.h"

namespace zv {

void RegisterCoreTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<GameControl>();
    registry.Register<LevelControl>();
    // The level catalogue, the splash and the back key.
    RegisterCatalogueTypes();
    registry.Register<PauseMenu>();
    Validator::AddSceneCheck("routes", &RouteCheck::Check);
    ButtonOperations& ops = ButtonOperations::Instance();
    // Each string is the key its handler is stored under, separate from the C++ name: renaming a
    // method leaves the key as it is, while changing the string changes what a lookup must ask
    // for.
    ops.Add("Pause", &PauseMenu::Pause);
    ops.Add("Resume", &PauseMenu::Resume);
    ops.Add("OpenSettings", &PauseMenu::OpenSettings);
    ops.Add("CloseSettings", &PauseMenu::CloseSettings);
    ops.Add("ToggleSound", &PauseMenu::ToggleSound);
    ops.Add("ToggleMusic", &PauseMenu::ToggleMusic);
    ops.Add("ToggleVibration", &PauseMenu::ToggleVibration);
    ops.Add("QuitToStart", &PauseMenu::QuitToStart);
    ops.Add("ConfirmQuit", &PauseMenu::ConfirmQuit);
    ops.Add("CancelQuit", &PauseMenu::CancelQuit);
}

}  // namespace zv
