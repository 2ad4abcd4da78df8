/*
 * Makes component types and asset kinds known by name before scene or template data is read, by
 * running the registration function of each engine and game folder in one fixed sequence.
 */
#include "core/GameTypes.h"

#include "audio/AudioManagerTypes.h"
#include "characters/CharacterTypes.h"
#include "collectables/CollectableTypes.h"
#include "core/CoreTypes.h"
#include "player/PlayerTypes.h"
#include "scripted_actions/ScriptedActionTypes.h"
#include "tools/ToolTypes.h"
#include "triggers/TriggerTypes.h"
#include "tutorials/TutorialTypes.h"
#include "ui/GameUiTypes.h"

#include "platform/animation/controller/AnimatorTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/Content.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace zv {

void RegisterGameTypes() {
    // The engine's kinds first: game data names them too.
    Content::RegisterLoaders();
    RegisterAnimatorTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    // From here on come the game's own folders. A new folder's registration function needs its
    // call added here, or its types stay unknown to the loader.
    RegisterCoreTypes();
    RegisterPlayerTypes();
    RegisterCharacterTypes();
    RegisterScriptedActionTypes();
    RegisterToolTypes();
    RegisterTriggerTypes();
    RegisterTutorialTypes();
    RegisterCollectableTypes();
    RegisterGameUiTypes();
    RegisterAudioManagerTypes();
}

}  // namespace zv
