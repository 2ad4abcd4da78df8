/*
 * Adds the four player component types to the shared registry, which hands scene data their
 * fields, so registration has to come before any scene needs them.
 */
#include "player/PlayerTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "player/CamSetting.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerInput.h"

namespace zv {

void RegisterPlayerTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<PlayerCharacter>();
    registry.Register<CameraControl>();
    registry.Register<CamSetting>();
    registry.Register<PlayerInput>();
}

}  // namespace zv
