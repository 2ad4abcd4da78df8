/*
 * Sets the character's mood, places the effect at its position, and hides it kVanishSeconds later.
 */
#include "scripted_actions/SAEscapeTeleport.h"

#include "platform/data/Fields.h"
#include "scripted_actions/ActionSupport.h"
#include "session/Constants.h"

namespace zv {

void SAEscapeTeleport::DescribeFields(FieldTable<SAEscapeTeleport>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("teleportObject", &SAEscapeTeleport::teleportObject);
}

Sequence SAEscapeTeleport::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    action_support::EscapeMood(*inCharacter);
    if (SceneObject* effect = teleportObject.Get())
        action_support::PlaceAndActivate(*effect, inCharacter->Owner()->Position());
    co_await Wait::Seconds(kVanishSeconds);
    // The character may have gone during the wait. It is hidden by moving its meshes to layerHide,
    // so its object stays active; both values of the flag are passed so that both sets of meshes
    // move.
    if (Character* character = inCharacter.Get()) {
        character->SetMeshLayer(true, Constants::layerHide);
        character->SetMeshLayer(false, Constants::layerHide);
    }
}

}  // namespace zv
