/*
 * Answers the bonus portals' requests by looking up the game's managers at the time of the call
 * and passing the request on. The level catalogue comes from GameControl, the tools from the
 * current level and the panels from the interface instance, so no pointer is kept from one call to
 * the next. When the manager a request needs is absent, the request has no effect or gives an
 * empty, false or zero result.
 */
#include "core/BonusPortalServices.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tools/ChangeTool.h"
#include "ui/UIControl.h"

namespace zv {

std::optional<BonusPortalHost::BonusLink> BonusPortalServices::LinkedBonusLevel() const {
    const LevelManager* catalogue = GameControl::levelManager.Get();
    const LevelFunnel* funnel = catalogue ? catalogue->Funnel() : nullptr;
    const std::optional<int> index = catalogue ? catalogue->GetBonusLevelIndex() : std::nullopt;
    // The index goes into bonusLevelLinks unchecked, so GetBonusLevelIndex must give a position
    // inside this funnel's list.
    if (!funnel || !index) return std::nullopt;
    return BonusLink{*index, funnel->bonusLevelLinks[static_cast<size_t>(*index)].x};
}

bool BonusPortalServices::KeyCollected(int linkIndex) const {
    return GameControl::CheckPowerCrystalCollected(linkIndex, true);
}

bool BonusPortalServices::LoadBonusLevel(int buildIndex) {
    LevelManager* catalogue = GameControl::levelManager.Get();
    if (Log::WarningIf(!catalogue, "No level catalogue: bonus level {0} cannot load", buildIndex)) return false;
    return catalogue->LoadSpecificScene(buildIndex);
}

void BonusPortalServices::HideTools() {
    LevelControl* level = GameControl::CurrentLevel();
    if (ChangeTool* tools = level ? level->changeTool.Get() : nullptr) tools->HideAll(0);
}

void BonusPortalServices::ShowToolSwitcher() {
    LevelControl* level = GameControl::CurrentLevel();
    if (ChangeTool* tools = level ? level->changeTool.Get() : nullptr) tools->Owner()->SetActive(true);
}

void BonusPortalServices::ShowPortalOffer(bool keyCollected) {
    // The already-collected panel is hidden as well as shown here, so one left from an earlier
    // offer does not stay up.
    UIControl* ui = UIControl::inst.Get();
    if (!ui) return;
    UIControl::ShowUIElement(ui->bonusLevelUI);
    ui->ShowSmallGemCount(false);
    if (keyCollected)
        UIControl::ShowUIElement(ui->bonusLevelAlreadyCollectedUI);
    else if (ui->bonusLevelAlreadyCollectedUI)
        UIControl::HideUIElement(ui->bonusLevelAlreadyCollectedUI);
}

float BonusPortalServices::HidePortalOffer() {
    UIControl* ui = UIControl::inst.Get();
    if (!ui) return 0;
    if (ui->bonusLevelAlreadyCollectedUI) UIControl::HideUIElement(ui->bonusLevelAlreadyCollectedUI);
    // Only the main panel's hide time is returned; the one of the already-collected panel is
    // dropped.
    return UIControl::HideUIElement(ui->bonusLevelUI);
}

void BonusPortalServices::ShowSmallGemCount() {
    if (UIControl* ui = UIControl::inst.Get()) ui->ShowSmallGemCount(true);
}

// The arguments are taken by value because they must live in the coroutine until it first runs;
// references to a caller's temporaries could dangle.
Sequence BonusPortalServices::InnerMonologue(std::string speakerName, std::vector<Dialogue> lines) {
    co_await UIControl::SpeechSequence(std::move(speakerName), std::move(lines), nullptr);
}

}  // namespace zv
