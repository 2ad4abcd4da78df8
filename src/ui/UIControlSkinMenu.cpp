// The skin menu's operations of UIControl: kept apart from the rest of the controller.
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/Campaign.h"
#include "session/GameHost.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "ui/DisplayReward.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

#include <string>

namespace zv {

namespace {

using SkinType = SkinManager::SkinType;

// Looks the stand up anew on each call and gives null when the session has no level or the level
// has no display. Callers that wait hold the result in a Ref and test it again afterwards.
DisplayReward* MenuDisplay() {
    Level* level = GameSession::Current().level.Get();
    return level ? level->displayReward.Get() : nullptr;
}

// Without a game host nothing is written, and the caller is not told.
void SaveChoices() {
    if (GameHost* game = GameSession::Current().game.Get()) game->SaveGame();
}

// Gives null both for an index outside the list and for an empty entry. The slot lists are filled
// separately and may differ in length, and a slot index can be -1 before anything is selected.
template <typename T>
T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

}  // namespace

// Takes the busy flag for the whole opening; it is given back by SkinSelect at the end of the
// sequence, or by the early exit when there is no stand. The type is checked as an int because it
// later indexes the skin libraries.
void UIControl::OpenSkinMenu(int skinType) {
    if (uiManagerIsbusy) return;
    if (Log::WarningIf(!SkinManager::IsSkinType(skinType), "Skin menu of unknown type {0}", skinType)) return;
    uiManagerIsbusy = true;
    skinMenuType = static_cast<SkinType>(skinType);
    StartSequence(OpenSkinMenuSequence());
}

Sequence UIControl::OpenSkinMenuSequence() {
    Campaign* catalogue = GameSession::Current().campaign.Get();
    Ref<DisplayReward> display(MenuDisplay());
    if (!display) {
        // Without the stand there is no model to show: the start screen stays as it is.
        if (catalogue)
            Log::Error("displayReward Missing in scene {0}", catalogue->CurrentSceneNo());
        else
            Log::Error("displayReward Missing");
        // This exit never reaches SkinSelect, so the flag has to be released here or the menu's
        // buttons would stay blocked.
        uiManagerIsbusy = false;
        co_return;
    }
    if (!display->overlayCamera) {
        if (catalogue)
            Log::Error("overlayCamera Missing in scene {0}", catalogue->CurrentSceneNo());
        else
            Log::Error("overlayCamera Missing");
    } else {
        display->SetOverlayCamera(true);
    }

    HideUIElement(selectTimeZoneButton);
    const float hideTime = HideUIElement(levelStartUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);

    const SkinType type = skinMenuType;
    SetUpSkins(type);
    if (display) display->StartSequence(display->DemoObjectsCR(true, type, false));

    // A slot left from an earlier opening (maybe of the other library) must not block or feed this one.
    currentSkinButton = -1;
    // The first unlocked but unclaimed skin wins over the chosen one. With slot 0 chosen and
    // claimed, 1 locked, and 2 and 3 unlocked but unclaimed, the pick is 2; with nothing left to
    // claim it stays 0.
    int pick = 0;
    if (SkinManager* skins = SkinManager::inst.Get()) {
        const auto& library = skins->skinLibrarys[static_cast<size_t>(type)].skins;
        pick = skins->ChosenSkin(type);
        for (size_t i = 0; i < library.size(); ++i)
            if (library[i].unlocked && !library[i].claimed) {
                pick = static_cast<int>(i);
                break;
            }
    }
    // Marks the slot before the menu is shown, so it appears with its frame and colour already
    // set. The model follows only once the menu is up, through SkinSelect, which also clears the
    // busy flag.
    SkinSelectInstant(pick);

    const float showTime = ShowUIElement(skinMenuUI);
    if (showTime > 0) co_await Wait::RealSeconds(showTime);
    co_await SkinSelect(pick);
}

void UIControl::SkinSelectButton(int skinNo) {
    if (uiManagerIsbusy || skinNo == currentSkinButton) return;
    uiManagerIsbusy = true;
    StartSequence(SkinSelect(skinNo));
}

// Works on the library in skinMenuType. MarkSelectedSlot leaves the selected slot's colour alone,
// so this sets it.
void UIControl::ShowSlotState(int skinNo, bool claimed) {
    if (Image* colour = At(skinMenuColors, skinNo)) colour->color = claimed ? claimedColor : unlockedColor;
    if (claimed) {
        if (SkinManager* skins = SkinManager::inst.Get()) skins->MenuChooseSkin(skinMenuType, skinNo, false);
        if (skinMenuClaimButton) HideUIElement(skinMenuClaimButton);
    } else if (skinMenuClaimButton) {
        ShowUIElement(skinMenuClaimButton);
    }
}

void UIControl::MarkSelectedSlot(int skinNo) {
    for (int i = 0; i < static_cast<int>(skinMenuSelection.size()); ++i)
        if (UITransition* frame = skinMenuSelection[i].Get()) frame->Owner()->SetActive(i == skinNo);
    // slotColours is empty until SetUpSkins has run, and the double bound then makes this loop do
    // nothing.
    for (int i = 0; i < static_cast<int>(skinMenuColors.size()) && i < static_cast<int>(slotColours.size()); ++i)
        if (Image* colour = skinMenuColors[i].Get(); colour && i != skinNo) colour->color = slotColours[i];
}

// Touches neither currentSkinButton nor the model on the stand; both belong to SkinSelect.
void UIControl::SkinSelectInstant(int skinNo) {
    MarkSelectedSlot(skinNo);
    SkinManager* skins = SkinManager::inst.Get();
    SkinManager::Skin* skin = skins ? skins->GetSkin(skinMenuType, skinNo) : nullptr;
    if (!skin) return;
    if (Image* colour = At(skinMenuColors, skinNo)) colour->color = skin->claimed ? claimedColor : unlockedColor;
    if (skin->keysNeededToUnlock > 0 && skin->unlocked && !skin->claimed) {
        skin->claimed = true;
        SaveChoices();
    }
}

// Expects the busy flag to be held by the caller and releases it on both exits. A locked or
// unknown skin leaves the current selection, its frame and its model as they were.
Sequence UIControl::SkinSelect(int skinNo) {
    const SkinType type = skinMenuType;
    SkinManager* skins = SkinManager::inst.Get();
    SkinManager::Skin* skin = skins ? skins->GetSkin(type, skinNo) : nullptr;
    if (!skin || !skin->unlocked) {
        uiManagerIsbusy = false;
        co_return;
    }
    currentSkinButton = skinNo;
    // A key skin is claimed by selecting it: as claimed it is also chosen, saved, and offers no claim.
    const bool claimByKeys = skin->keysNeededToUnlock > 0 && !skin->claimed;
    // The order matters: claimed is set first so that ShowSlotState takes its claimed branch and
    // chooses the skin, and the save comes after that so it follows both changes.
    if (claimByKeys) skin->claimed = true;
    MarkSelectedSlot(skinNo);
    ShowSlotState(skinNo, skin->claimed);
    if (claimByKeys) SaveChoices();

    Ref<DisplayReward> display(MenuDisplay());
    if (display && display->displayedReward) {
        // Ends the old model's demonstration (its dummy back at rest) before it goes.
        display->PreviewReward(false);
        const float hideTime = display->HideReward(false);
        if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
        co_await Wait::NextFrame();
    }
    // The manager and the skin are fetched again because the waits above may have spanned many
    // frames; the earlier pointers are not used past them.
    skins = SkinManager::inst.Get();
    const SkinManager::Skin* shown = skins ? skins->GetSkin(type, skinNo) : nullptr;
    if (display && shown) {
        const float showTime = display->ShowReward(false, shown, type);
        if (showTime > 0) co_await Wait::RealSeconds(showTime);
        if (display) display->PreviewReward(true);
    }
    currentDisplayedSkin = skinNo;
    uiManagerIsbusy = false;
}

void UIControl::SkinMenuClaim() {
    if (uiManagerIsbusy) return;
    uiManagerIsbusy = true;
    StartSequence(SkinMenuClaimSequence());
}

Sequence UIControl::SkinMenuClaimSequence() {
    if (skinMenuClaimButton) HideUIElement(skinMenuClaimButton);
    const SkinType type = skinMenuType;
    SkinManager* skins = SkinManager::inst.Get();
    // With no skin behind the current slot there is nothing to claim, so only the flag is
    // released.
    if (!skins || !skins->GetSkin(type, currentSkinButton)) {
        uiManagerIsbusy = false;
        co_return;
    }
    skins->UnlockClaimSkin(Int2(static_cast<int>(type), currentSkinButton), true);
    if (Image* colour = At(skinMenuColors, currentSkinButton)) colour->color = claimedColor;
    if (DisplayReward* display = MenuDisplay()) display->ReactToDecision(true, false, type);
    // Redrawn after the claim because the picture depends on the claimed state: a skin without a
    // key cost changes from its lockedImage to its unlockedImage.
    SetUpSkins(type);
    SaveChoices();
    // The busy flag stays held for this second and one more frame, so selecting, claiming and
    // going back are ignored meanwhile.
    co_await Wait::RealSeconds(1.0);
    co_await Wait::NextFrame();
    uiManagerIsbusy = false;
}

void UIControl::SkinMenuBack() {
    if (uiManagerIsbusy) return;
    uiManagerIsbusy = true;
    StartSequence(SkinMenuBackSequence());
}

// Takes the model away first, then the menu, and turns the overlay camera off only after the
// menu's hide time has passed.
Sequence UIControl::SkinMenuBackSequence() {
    const SkinType type = skinMenuType;
    Ref<DisplayReward> display(MenuDisplay());
    if (display && display->displayedReward) {
        const float hideTime = display->HideReward(false);
        if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    }
    currentDisplayedSkin = -1;
    // Opening the menu hides this button unconditionally, but it comes back only once all levels
    // have been attempted.
    if (Campaign* catalogue = GameSession::Current().campaign.Get(); catalogue && catalogue->AllLevelsAttempted())
        ShowUIElement(selectTimeZoneButton);
    if (display) display->StartSequence(display->DemoObjectsCR(false, type, false));
    const float hideTime = HideUIElement(skinMenuUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    if (display) display->SetOverlayCamera(false);
    CheckForNewSkins();
    uiManagerIsbusy = false;
    const float showTime = ShowUIElement(levelStartUI);
    if (showTime > 0) co_await Wait::RealSeconds(showTime);
}

void UIControl::SetUpSkins(Skins::SkinType skinType) {
    // The sizes differ on the first drawing, before any slot has been given a state colour. Later
    // drawings skip this, so claimed or unlocked colours are not stored as the designed ones.
    if (slotColours.size() != skinMenuColors.size()) {
        slotColours.clear();
        for (const Ref<Image>& colour : skinMenuColors) slotColours.push_back(colour ? colour->color : Color::White());
    }
    Campaign* catalogue = GameSession::Current().campaign.Get();
    const int keys = catalogue ? catalogue->CountCollectedKeys() : 0;
    if (collectedKeys) collectedKeys->SetText(std::to_string(keys));
    SkinManager* skins = SkinManager::inst.Get();
    constexpr Color kBlack{0, 0, 0, 1};
    constexpr Color kWhite{1, 1, 1, 1};
    for (int i = 0; i < static_cast<int>(skinMenuImages.size()); ++i) {
        const SkinManager::Skin* skin = skins ? skins->GetSkin(skinType, i) : nullptr;
        AssetRef<Sprite> picture = missingSkinImage;
        Color colour = kBlack;
        bool keyShown = false;
        // A key skin goes by the key count alone: at a cost of 5, 3 keys give the locked picture
        // with "5" beside it, and 5 keys give the unlocked picture in white. Without a campaign
        // the key skins are drawn locked.
        if (skin && skin->keysNeededToUnlock > 0 && (!catalogue || keys < skin->keysNeededToUnlock)) {
            picture = lockedWithKeysSkinImage;
            keyShown = true;
        } else if (skin && (skin->keysNeededToUnlock > 0 || (skin->unlocked && skin->claimed))) {
            picture = skin->unlockedImage;
            colour = kWhite;
        } else if (skin && skin->unlocked) {
            // An unlocked, unclaimed skin without a key cost keeps the black tint. Whatever
            // matches no branch, such as a slot past the library's end, shows missingSkinImage in
            // black.
            picture = skin->lockedImage;
        }
        if (Image* image = skinMenuImages[i].Get()) {
            image->sprite = picture;
            image->color = colour;
        }
        if (Text* amount = At(skinMenuKeyAmounts, i)) {
            amount->Owner()->SetActive(keyShown);
            // skin cannot be null here, since keyShown is set only in the branch that has tested
            // it.
            if (keyShown) amount->SetText(std::to_string(skin->keysNeededToUnlock));
        }
        if (Image* key = At(skinMenuKeys, i)) key->Owner()->SetActive(keyShown);
    }
}

}  // namespace zv
