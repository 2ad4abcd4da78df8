#include "core/RevealGemSearch.h"

#include "collectables/CollectablePowerCrystal.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/SaveFile.h"
#include "core/SaveManager.h"
#include "ui/UIControl.h"
#include "ui/UINumberUpdateAndAnim.h"

namespace zv {

void RevealGemSearch::UseBuyRevealGems() {
    if (!game.scanningForGems && !game.revealingGem) {
        game.revealGemUsesUsed = SaveFile::CountUp(game.revealGemUsesUsed);
        game.scanningForGems = true;
        SaveManager::SaveSettings();
        ShowRevealGemControl();
    }
    if (game.revealingGem) return;
    // A press during a search with nothing found yet checks again.
    StartCheck();
}

void RevealGemSearch::StartCheck() {
    if (!checking.IsRunning()) checking = game.StartSequence(CheckForGemsAndReveal());
}

Sequence RevealGemSearch::CheckForGemsAndReveal() {
    Ref<LevelControl> level = game.thisLevel();
    if (!level) co_return;
    // No scanner comes out in an action level: a crystal shown there could never be collected, and the section
    // would wait for it for ever. The search looks again in the next level.
    const Ref<CollectablePowerCrystal> found = level->isActionLevel ? nullptr : level->CheckForCollectablesInSection();
    if (level->revealGemsFilter) level->revealGemsFilter->Trigger();
    co_await Wait::Seconds(0.5);
    if (!level) co_return;
    UIControl* ui = UIControl::inst.Get();

    if (found && found->collected) {
        // Scanned up in the half second before it would have been shown: the search has its crystal.
        TurnOffFilter();
        co_return;
    }
    if (found) {
        if (ui) {
            UIControl::HideUIElement(ui->noGemsToast);
            const bool aliensLeft = level->CountAliensLeft(true) > 0;
            UIControl::HideUIElement(aliensLeft ? ui->findGemToast : ui->gemFoundToast);
            ui->PopUpTransition(aliensLeft ? ui->gemFoundToast : ui->findGemToast, 5);
        }
        game.scanningForGems = true;
        game.revealingGem = true;
        SaveManager::SaveSettings();
        found->RevealCollectable(false);
        co_return;
    }

    if (level->revealGemsFilter) level->revealGemsFilter->ResetTrigger();
    if (ui) {
        UIControl::HideUIElement(ui->gemFoundToast);
        UIControl::HideUIElement(ui->findGemToast);
        ui->PopUpTransition(ui->noGemsToast, 5);
    }
    // No crystal is on show here, so none can be collected: a reveal left over from a lost or closed level
    // would hold the section's completion for ever.
    if (game.revealingGem) {
        game.revealingGem = false;
        SaveManager::SaveSettings();
    }
}

void RevealGemSearch::TurnOffFilter() {
    game.scanningForGems = false;
    game.revealingGem = false;
    if (LevelControl* level = game.thisLevel(); level && level->revealGemsFilter)
        level->revealGemsFilter->ResetTrigger();
    ShowRevealGemControl();
}

void RevealGemSearch::ShowRevealGemControl() {
    UIControl* ui = UIControl::inst.Get();
    if (!ui) return;
    if (game.scanningForGems) {
        UIControl::HideUIElement(ui->revealGemPlusUI);
        UIControl::HideUIElement(ui->revealGemNumberUI);
        UIControl::HideUIElement(ui->revealGemUnlimitedUI);
        UIControl::ShowUIElement(ui->revealGemsInProgressUI);
    } else {
        if (ui->revealGemNumberUpdate) ui->revealGemNumberUpdate->UpdateText(game.revealGemUsesLeft());
        UIControl::HideUIElement(ui->revealGemPlusUI);
        UIControl::ShowUIElement(ui->revealGemUnlimitedUI);
        UIControl::HideUIElement(ui->revealGemsInProgressUI);
    }
}

}  // namespace zv
