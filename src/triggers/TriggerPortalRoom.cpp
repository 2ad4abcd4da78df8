/*
 * Moves two groups of meshes to special render layers while a portal room is in use and restores
 * them when it is left. Start moves the meshes and then waits for the level, whose portal layer
 * visibility is switched off on entry and on again on leaving. Trigger only shows the panel and
 * the destination banner. ResetTrigger is the single way out, guarded by the left flag, and it
 * destroys the owner.
 */
#include "triggers/TriggerPortalRoom.h"

#include "platform/data/Fields.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "ui/UIControl.h"

namespace zv {
namespace {

std::vector<int> MoveToLayer(const std::vector<Ref<SceneObject>>& objects, int layer) {
    std::vector<int> was;
    for (const Ref<SceneObject>& o : objects) {
        // A missing object still gets an entry, so that index i in the saved layers matches index
        // i in the objects when PutBack runs.
        was.push_back(o ? o->Layer() : Constants::layerShow);
        if (o) o->SetLayer(layer);
    }
    return was;
}

void PutBack(const std::vector<Ref<SceneObject>>& objects, const std::vector<int>& layers) {
    // Left before it first ran, nothing was moved.
    for (size_t i = 0; i < objects.size() && i < layers.size(); ++i)
        if (objects[i]) objects[i]->SetLayer(layers[i]);
}

}  // namespace

void TriggerPortalRoom::DescribeFields(FieldTable<TriggerPortalRoom>& t) {
    t.Inherit<Triggerable>();
    t.Add("portalAtStart", &TriggerPortalRoom::portalAtStart)
        .Add("overlappingDefaultMeshGOs", &TriggerPortalRoom::overlappingDefaultMeshGOs)
        .Add("blockingDefaultMeshGOs", &TriggerPortalRoom::blockingDefaultMeshGOs)
        .Add("backgroundColor", &TriggerPortalRoom::backgroundColor);
}

void TriggerPortalRoom::Start() {
    overlappingLayers = MoveToLayer(overlappingDefaultMeshGOs, Constants::layerInside);
    blockingLayers = MoveToLayer(blockingDefaultMeshGOs, Constants::layerHide);
    StartSequence(EnterWhenLevelLoaded());
}

Sequence TriggerPortalRoom::EnterWhenLevelLoaded() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    Level* level = GameSession::Current().level.Get();
    // The room may have been left during the wait; going on would hide the portal layers again
    // with nobody to restore them.
    if (!level || left) co_return;
    // A room at the level's start is of no use once play is past section 0, so it is left at once,
    // through the same path that restores the meshes.
    if (portalAtStart && level->currentSection > 0) {
        ResetTrigger();
        co_return;
    }
    level->PortalLayerVisibility(false);
}

void TriggerPortalRoom::Trigger() {
    UIControl::SetPanelColor(true, backgroundColor);
    if (UIControl* ui = UIControl::inst.Get()) {
        UIControl::ShowUIElement(ui->backgroundPanel);
        UIControl::ShowUIElement(ui->destinationUI);
    }
}

void TriggerPortalRoom::ResetTrigger() {
    // The owner is destroyed below, so a second reset must not repeat any of this.
    if (left) return;
    left = true;
    if (Level* level = GameSession::Current().level.Get()) level->PortalLayerVisibility(true);
    // The layers are restored before the owner is destroyed, because the saved values live in this
    // component. Nothing after the Destroy call uses its members.
    PutBack(overlappingDefaultMeshGOs, overlappingLayers);
    PutBack(blockingDefaultMeshGOs, blockingLayers);
    Destroy(Owner());
    if (UIControl* ui = UIControl::inst.Get()) {
        UIControl::HideUIElement(ui->destinationUI);
        UIControl::HideUIElement(ui->backgroundPanel);
    }
}

}  // namespace zv
