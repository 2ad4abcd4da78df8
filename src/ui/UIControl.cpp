#include "ui/UIControl.h"

#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace zv {

void UIControl::DescribeFields(FieldTable<UIControl>& t) {
    t.Add("popUpDuration", &UIControl::popUpDuration)
        .Add("loadingMessage", &UIControl::loadingMessage)
        .Add("backgroundPanel", &UIControl::backgroundPanel)
        .Add("foregroundPanel", &UIControl::foregroundPanel)
        .Add("levelStartUI", &UIControl::levelStartUI)
        .Add("minLevelStartUI", &UIControl::minLevelStartUI)
        .Add("selectTimeZoneButton", &UIControl::selectTimeZoneButton)
        .Add("findUI", &UIControl::findUI)
        .Add("zapUI", &UIControl::zapUI)
        .Add("zapTutorialText", &UIControl::zapTutorialText)
        .Add("gemCountUI_Small", &UIControl::gemCountUI_Small)
        .Add("gemCountUIText_Small", &UIControl::gemCountUIText_Small)
        .Add("revealGemUI", &UIControl::revealGemUI)
        .Add("revealGemUnlimitedUI", &UIControl::revealGemUnlimitedUI)
        .Add("revealGemsInProgressUI", &UIControl::revealGemsInProgressUI)
        .Add("revealGemPlusUI", &UIControl::revealGemPlusUI)
        .Add("revealGemNumberUI", &UIControl::revealGemNumberUI)
        .Add("revealGemNumberUpdate", &UIControl::revealGemNumberUpdate)
        .Add("findGemToast", &UIControl::findGemToast)
        .Add("rescueNumberUpdate", &UIControl::rescueNumberUpdate);
}

void UIControl::Awake() {
    if (!inst) inst = this;
}

void UIControl::OnDestroy() {
    if (inst.Get() == this) inst = nullptr;
}

float UIControl::ShowUIElement(const Ref<UITransition>& showUI) {
    UITransition* element = showUI.Get();
    if (!element) {
        Log::Warning("ui is null");
        return 0;
    }
    // An inactive element is activated and its enable handler starts the show.
    element->ShowUIElement();
    return element->TotalTransitionTime(true);
}

float UIControl::HideUIElement(const Ref<UITransition>& hideUI) {
    UITransition* element = hideUI.Get();
    if (!element) {
        Log::Warning("ui is null");
        return 0;
    }
    // An inactive element is simply deactivated.
    element->HideUIElement();
    return element->TotalTransitionTime(false);
}

void UIControl::PopUpTransition(const Ref<UITransition>& popUpUI, float popUpTime) {
    if (!popUpUI || popUpUI->Owner()->ActiveInHierarchy()) return;
    StartSequence(PopUp(popUpUI, popUpTime > 0 ? popUpTime : popUpDuration));
}

Sequence UIControl::PopUp(Ref<UITransition> element, float seconds) {
    ShowUIElement(element);
    co_await Wait::RealSeconds(seconds);
    HideUIElement(element);
}

void UIControl::SetAlienCounter(int aliens) {
    alienCounterTotal = aliens;
    alienCounterLeft = aliens;
}

void UIControl::UpdateAlienCounter(int aliensLeft) { alienCounterLeft = aliensLeft; }

void UIControl::SetProgressIndicators(int progress, int zone) {
    progressIndicator = progress;
    progressZone = zone;
}

float UIControl::ShowSmallGemCount(bool show) {
    if (!show) {
        // Quiet when the HUD has no such elements: hiding what is not there is no fault.
        if (revealGemUI) HideUIElement(revealGemUI);
        return gemCountUI_Small ? HideUIElement(gemCountUI_Small) : 0;
    }
    if (LevelManager* catalogue = GameControl::levelManager.Get()) {
        const int completed = catalogue->totalLevelsCompleted;
        const bool revealShown = completed >= 2 || (completed == 1 && catalogue->levelSectionsCompleted != 0);
        if (revealGemUI) {
            if (revealShown)
                ShowUIElement(revealGemUI);
            else
                HideUIElement(revealGemUI);
        }
    }
    return gemCountUI_Small ? ShowUIElement(gemCountUI_Small) : 0;
}

void UIControl::UpdateChosenSkins() {}

void UIControl::CheckForNewSkins() {}

void UIControl::StartLevel() {
    if (uiManagerIsbusy) return;
    uiManagerIsbusy = true;
    StartSequence(StartLevelSequence());
}

Sequence UIControl::StartLevelSequence() {
    if (selectTimeZoneButton) HideUIElement(selectTimeZoneButton);
    if (minLevelStartUI) HideUIElement(minLevelStartUI);
    const float hideTime = HideUIElement(levelStartUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    uiManagerIsbusy = false;
    if (GameControl::inst) GameControl::inst->RunLevel(0);
}

void UIControl::MakeDecision(int decision) { OnDecisionMade.Raise(decision); }

void UIControl::MissRiser(Vec2 screenPoint) { (void)screenPoint; }

}  // namespace zv
