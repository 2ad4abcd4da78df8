#include "core/GameTypes.h"

#include "audio/AudioManagerTypes.h"
#include "characters/CharacterTypes.h"
#include "collectables/CollectableTypes.h"
#include "core/CatalogueTypes.h"
#include "core/CoreTypes.h"
#include "player/PlayerTypes.h"
#include "scripted_actions/ScriptedActionTypes.h"
#include "tools/ToolTypes.h"
#include "triggers/TriggerTypes.h"
#include "ui/GameUiTypes.h"

namespace zv {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterCatalogueTypes();
    RegisterPlayerTypes();
    RegisterCharacterTypes();
    RegisterScriptedActionTypes();
    RegisterToolTypes();
    RegisterTriggerTypes();
    RegisterCollectableTypes();
    RegisterGameUiTypes();
    RegisterAudioManagerTypes();
}

}  // namespace zv
