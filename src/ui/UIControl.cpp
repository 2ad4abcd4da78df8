/*
 * Runs the game's menus and HUD: it shows and hides panels, fills in counters and pictures, and
 * passes button presses on to the game host, the campaign and the map. Showing or hiding a panel
 * returns the transition's length in seconds, and the sequences wait that long before the next
 * step. The flag uiManagerIsbusy keeps StartLevel, SelectTimeZoneUI and SelectTimeZone from
 * overlapping; each sequence clears it once the screen can take input again. The level, map and
 * host are looked up at each use and may be absent.
 */
#include "ui/UIControl.h"

#include "audio/Pools.h"
#include "characters/DialogueLines.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/services/TarvessaSDK.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "session/Campaign.h"
#include "session/GameHost.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/ScoreRiser.h"
#include "ui/SkinManager.h"

namespace zv {

namespace {

// Fetched afresh for each use rather than stored, because the level can change while a sequence is
// waiting. Null when there is no level or it has no display.
DisplayReward* LevelDisplay() {
    Level* level = GameSession::Current().level.Get();
    return level ? level->displayReward.Get() : nullptr;
}
MapControl* LevelMap() {
    Level* level = GameSession::Current().level.Get();
    return level ? level->mapControl.Get() : nullptr;
}

std::string TileNameOf(int zone) {
    MapControl* map = LevelMap();
    return map ? map->TileName(zone) : std::string();
}

// The type indexes the libraries directly, so the caller must pass a real skin type. A missing
// manager counts as nothing new.
bool AnyUnlockedNotClaimed(SkinManager* skins, SkinManager::SkinType type) {
    if (!skins) return false;
    for (const SkinManager::Skin& skin : skins->skinLibrarys[static_cast<size_t>(type)].skins)
        if (skin.unlocked && !skin.claimed) return true;
    return false;
}

void ShowPicture(const Ref<Image>& image, SkinManager* skins, SkinManager::SkinType type) {
    if (!image || !skins) return;
    const size_t typeNo = static_cast<size_t>(type);
    // A chosen array that is too short falls back to skin 0, the same default ChosenSkin uses.
    const int chosen = typeNo < skins->chosenSkins.size() ? skins->chosenSkins[typeNo] : 0;
    // A skin without a picture leaves the designer's picture in place rather than a white square.
    if (const SkinManager::Skin* skin = skins->GetSkin(type, chosen); skin && skin->unlockedImage)
        image->sprite = skin->unlockedImage;
}

}  // namespace

// Lists the fields that are set up from data. Run-time state such as targetLevel, rated,
// uiManagerIsbusy and timeZoneCloses is left out.
void UIControl::DescribeFields(FieldTable<UIControl>& t) {
    t.Add("rect", &UIControl::rect)
        .Add("graphicRaycaster", &UIControl::graphicRaycaster)
        .Add("popUpDuration", &UIControl::popUpDuration)
        .Add("crossPromotionAddress", &UIControl::crossPromotionAddress)
        .Add("loadingMessage", &UIControl::loadingMessage)
        .Add("backgroundPanel", &UIControl::backgroundPanel)
        .Add("backGroundImage", &UIControl::backGroundImage)
        .Add("foregroundPanel", &UIControl::foregroundPanel)
        .Add("foreGroundImage", &UIControl::foreGroundImage)
        .Add("levelStartUI", &UIControl::levelStartUI)
        .Add("minLevelStartUI", &UIControl::minLevelStartUI)
        .Add("selectTimeZoneButton", &UIControl::selectTimeZoneButton)
        .Add("chosenGunImage", &UIControl::chosenGunImage)
        .Add("chosenScannerImage", &UIControl::chosenScannerImage)
        .Add("newIndicatorGun", &UIControl::newIndicatorGun)
        .Add("newIndicatorScanner", &UIControl::newIndicatorScanner)
        .Add("selectTimeZoneUI", &UIControl::selectTimeZoneUI)
        .Add("selectLevelText", &UIControl::selectLevelText)
        .Add("findGemWarning", &UIControl::findGemWarning)
        .Add("findUI", &UIControl::findUI)
        .Add("zapUI", &UIControl::zapUI)
        .Add("zapTutorialText", &UIControl::zapTutorialText)
        .Add("counterParent", &UIControl::counterParent)
        .Add("alienCounters", &UIControl::alienCounters)
        .Add("gemCountUI_Small", &UIControl::gemCountUI_Small)
        .Add("gemCountUIText_Small", &UIControl::gemCountUIText_Small)
        .Add("gemCountUI_Large", &UIControl::gemCountUI_Large)
        .Add("gemCountUIText_Large", &UIControl::gemCountUIText_Large)
        .Add("revealGemUI", &UIControl::revealGemUI)
        .Add("revealGemUnlimitedUI", &UIControl::revealGemUnlimitedUI)
        .Add("revealGemsInProgressUI", &UIControl::revealGemsInProgressUI)
        .Add("revealGemPlusUI", &UIControl::revealGemPlusUI)
        .Add("revealGemNumberUI", &UIControl::revealGemNumberUI)
        .Add("revealGemNumberUpdate", &UIControl::revealGemNumberUpdate)
        .Add("gemFoundToast", &UIControl::gemFoundToast)
        .Add("noGemsToast", &UIControl::noGemsToast)
        .Add("findGemToast", &UIControl::findGemToast)
        .Add("saveFailedToast", &UIControl::saveFailedToast)
        .Add("rescueUI", &UIControl::rescueUI)
        .Add("rescueNumberUpdate", &UIControl::rescueNumberUpdate)
        .Add("alienKingUI", &UIControl::alienKingUI)
        .Add("talkNameText", &UIControl::talkNameText)
        .Add("alienKingTalkText", &UIControl::alienKingTalkText)
        .Add("destinationUI", &UIControl::destinationUI)
        .Add("destinationTalkText", &UIControl::destinationTalkText)
        .Add("uiProgressIndicators", &UIControl::uiProgressIndicators)
        .Add("currentZone", &UIControl::currentZone)
        .Add("nextZone", &UIControl::nextZone)
        .Add("nextZoneGlow", &UIControl::nextZoneGlow)
        .Add("zones", &UIControl::zones)
        .Add("winRewardUI_TopProgress", &UIControl::winRewardUI_TopProgress)
        .Add("winRewardUI_MinTopProgress", &UIControl::winRewardUI_MinTopProgress)
        .Add("winRewardUI_TopActionA", &UIControl::winRewardUI_TopActionA)
        .Add("districtNameText", &UIControl::districtNameText)
        .Add("winRewardUI_NextLevel", &UIControl::winRewardUI_NextLevel)
        .Add("winRewardUI_NextLevelLow", &UIControl::winRewardUI_NextLevelLow)
        .Add("winRewardUI_Continue", &UIControl::winRewardUI_Continue)
        .Add("winRewardUI_Restart", &UIControl::winRewardUI_Restart)
        .Add("winRewardUI_ClaimDirect", &UIControl::winRewardUI_ClaimDirect)
        .Add("loseUI", &UIControl::loseUI)
        .Add("loseReasonText", &UIControl::loseReasonText)
        .Add("minLoseUI", &UIControl::minLoseUI)
        .Add("bonusLoseUI", &UIControl::bonusLoseUI)
        .Add("bonusLevelUI", &UIControl::bonusLevelUI)
        .Add("bonusLevelAlreadyCollectedUI", &UIControl::bonusLevelAlreadyCollectedUI)
        .Add("mysteriousOfferUI", &UIControl::mysteriousOfferUI)
        .Add("collectablePowerUpUI", &UIControl::collectablePowerUpUI)
        .Add("ratingUI_A", &UIControl::ratingUI_A)
        .Add("ratingUI_B", &UIControl::ratingUI_B)
        .Add("stars", &UIControl::stars)
        .Add("unlockedColor", &UIControl::unlockedColor)
        .Add("notRatedColor", &UIControl::notRatedColor)
        .Add("skinMenuUI", &UIControl::skinMenuUI)
        .Add("skinMenuSelection", &UIControl::skinMenuSelection)
        .Add("skinMenuImages", &UIControl::skinMenuImages)
        .Add("skinMenuColors", &UIControl::skinMenuColors)
        .Add("skinMenuKeyAmounts", &UIControl::skinMenuKeyAmounts)
        .Add("skinMenuKeys", &UIControl::skinMenuKeys)
        .Add("collectedKeys", &UIControl::collectedKeys)
        .Add("skinMenuClaimButton", &UIControl::skinMenuClaimButton)
        .Add("claimedColor", &UIControl::claimedColor)
        .Add("missingSkinImage", &UIControl::missingSkinImage)
        .Add("lockedWithKeysSkinImage", &UIControl::lockedWithKeysSkinImage);
}

void UIControl::Awake() {
    // The first interface stays. A second one destroys its owner and returns before it can replace
    // inst or interfaceRoot.
    if (inst && inst.Get() != this) {
        Destroy(Owner());
        return;
    }
    inst = this;
    GameSession::Current().interfaceRoot = Owner();
    // References already set are kept; only empty ones are looked up on the same object.
    if (!rect) rect = GetComponent<RectTransform>();
    if (!graphicRaycaster) graphicRaycaster = GetComponent<GraphicRaycaster>();
}

void UIControl::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the pointers of
    // the interface that stayed.
    if (inst.Get() != this) return;
    inst = nullptr;
    GameSession::Current().interfaceRoot = nullptr;
}

// The result is the show time in seconds, for the caller to wait on; nothing waits here. A null
// reference logs a warning and gives 0, so a sequence carries on without a pause.
float UIControl::ShowUIElement(const Ref<UITransition>& showUI) {
    UITransition* element = showUI.Get();
    if (Log::WarningIf(!element, "ui is null")) return 0;
    // An inactive element is activated and its enable handler starts the show.
    element->ShowUIElement();
    return element->TotalTransitionTime(true);
}

// Returns the hide time, which may differ from the show time. Optional elements are tested by the
// caller first, to keep the null warning for those that ought to exist.
float UIControl::HideUIElement(const Ref<UITransition>& hideUI) {
    UITransition* element = hideUI.Get();
    if (Log::WarningIf(!element, "ui is null")) return 0;
    // An inactive element is simply deactivated.
    element->HideUIElement();
    return element->TotalTransitionTime(false);
}

void UIControl::PopUpTransition(const Ref<UITransition>& popUpUI, float popUpTime) {
    if (Log::WarningIf(!popUpUI, "ui is null")) return;
    // Up (or on its way up): left alone. On its way out: the earlier pop-up is over, so this one
    // brings it back rather than being lost.
    if (popUpUI->Owner()->ActiveInHierarchy() && popUpUI->show) return;
    // A time of zero or less means the default popUpDuration.
    StartSequence(PopUp(popUpUI, popUpTime > 0 ? popUpTime : popUpDuration));
}

Sequence UIControl::PopUp(Ref<UITransition> element, float seconds) {
    ShowUIElement(element);
    // Waits in real seconds, so a paused or slowed game clock does not hold the pop-up on screen.
    co_await Wait::RealSeconds(seconds);
    // The element can be destroyed during the wait, so the reference is tested again before use.
    if (element) HideUIElement(element);
}

// Static, so it can be called without an instance at hand and does nothing when there is no
// interface. Call it before showing the panel, as ZoneJumpSequence does, so the transition has the
// new alpha as its target.
void UIControl::SetPanelColor(bool backPanel, Color newColor) {
    UIControl* ui = inst.Get();
    if (!ui) return;
    const Ref<Image>& image = backPanel ? ui->backGroundImage : ui->foreGroundImage;
    const Ref<UITransition>& panel = backPanel ? ui->backgroundPanel : ui->foregroundPanel;
    if (image) image->color = newColor;
    if (panel) panel->alphaTarget = newColor.a;
}

// With five icons and three aliens, icons 0 to 2 are shown without their checks and icons 3 and 4
// are hidden. More aliens than icons simply shows all the icons.
void UIControl::SetAlienCounter(int aliens) {
    if (counterParent) counterParent->SetActive(true);
    for (size_t i = 0; i < alienCounters.size(); ++i) {
        const AlienCounter& counter = alienCounters[i];
        if (static_cast<int>(i) < aliens) {
            // Through the transition, so an icon still shrinking from the last section turns back.
            if (counter.alien) ShowUIElement(counter.alien);
            if (counter.check) counter.check->Owner()->SetActive(false);
        } else if (counter.alien) {
            HideUIElement(counter.alien);
        }
    }
}

// Checks fill from the highest index down: of three aliens with one left, icons 1 and 2 are
// checked and icon 0 is not.
void UIControl::UpdateAlienCounter(int aliensLeft) {
    for (size_t i = 0; i < alienCounters.size(); ++i)
        if (const Ref<UITransition>& check = alienCounters[i].check)
            check->Owner()->SetActive(static_cast<int>(i) >= aliensLeft);
}

void UIControl::SetProgressIndicators(int progress, int zone) {
    for (const Ref<UIProgressIndicator>& indicator : uiProgressIndicators)
        if (indicator) indicator->currentPosition = progress;
    for (const Ref<SceneObject>& glow : nextZoneGlow)
        if (glow) glow->SetActive(progress >= kZoneComplete);
    const int zoneCount = static_cast<int>(zones.size());
    // The indicators and glows above are updated even without zone pictures; the picture choice
    // below needs at least one.
    if (zoneCount == 0) return;
    // A zone outside the list shows picture 0. With four pictures, zone 2 shows 2 and then 3,
    // while zone 3 shows 3 and then 1. With a single picture both are 0.
    const AssetRef<Sprite>& current = zones[zone >= 0 && zone < zoneCount ? zone : 0];
    // Past the last zone the next picture is zone 1's, as the campaign starts over from there.
    const AssetRef<Sprite>& next = zones[zone + 1 >= 0 && zone + 1 < zoneCount ? zone + 1 : (zoneCount > 1 ? 1 : 0)];
    for (const Ref<Image>& image : currentZone)
        if (image) image->sprite = current;
    for (const Ref<Image>& image : nextZone)
        if (image) image->sprite = next;
}

// Shows or hides the small gem counter together with the reveal control. The returned time is that
// of the counter alone, so a caller waiting on it does not wait for the reveal elements.
float UIControl::ShowSmallGemCount(bool show) {
    if (!show) {
        // Quiet when the HUD has no such elements: hiding what is not there is no fault.
        if (revealGemUI) HideUIElement(revealGemUI);
        return gemCountUI_Small ? HideUIElement(gemCountUI_Small) : 0;
    }
    if (Campaign* catalogue = GameSession::Current().campaign.Get()) {
        const int completed = catalogue->TotalLevelsCompleted();
        // The reveal control appears once two levels are complete, or one level plus at least one
        // section. One level and no sections keeps it hidden.
        const bool revealShown = completed >= 2 || (completed == 1 && catalogue->LevelSectionsCompleted() != 0);
        if (revealGemUI) {
            if (revealShown)
                ShowUIElement(revealGemUI);
            else
                HideUIElement(revealGemUI);
        }
    }
    if (GameHost* game = GameSession::Current().game.Get()) {
        // These elements are optional, and calling ShowUIElement or HideUIElement with null would
        // log a warning each time.
        auto quietly = [](const Ref<UITransition>& e, bool on) {
            if (e) on ? ShowUIElement(e) : HideUIElement(e);
        };
        // The in-progress and unlimited elements exclude each other: a running scan shows the
        // first, otherwise the second is shown.
        if (game->ScanningForGems()) {
            quietly(revealGemPlusUI, false);
            quietly(revealGemNumberUI, false);
            quietly(revealGemUnlimitedUI, false);
            quietly(revealGemsInProgressUI, true);
        } else {
            if (revealGemNumberUpdate) revealGemNumberUpdate->UpdateText(game->RevealGemUsesLeft());
            quietly(revealGemPlusUI, false);
            quietly(revealGemUnlimitedUI, true);
            quietly(revealGemsInProgressUI, false);
        }
    }
    return gemCountUI_Small ? ShowUIElement(gemCountUI_Small) : 0;
}

// Reads the choice from SkinManager, which calls this after changing it. Alien skins have no
// picture here. Without a manager both images stay as they are.
void UIControl::UpdateChosenSkins() {
    SkinManager* skins = SkinManager::inst.Get();
    ShowPicture(chosenGunImage, skins, SkinManager::SkinType::Gun);
    ShowPicture(chosenScannerImage, skins, SkinManager::SkinType::Scanner);
}

// Sets each indicator both ways, so one that was on goes off once its last unclaimed skin is
// claimed. Without a manager both go off.
void UIControl::CheckForNewSkins() {
    SkinManager* skins = SkinManager::inst.Get();
    if (newIndicatorGun) newIndicatorGun->SetActive(AnyUnlockedNotClaimed(skins, SkinManager::SkinType::Gun));
    if (newIndicatorScanner)
        newIndicatorScanner->SetActive(AnyUnlockedNotClaimed(skins, SkinManager::SkinType::Scanner));
}

void UIControl::UpdateDistrictName(const std::string& districtName) {
    if (districtNameText) districtNameText->SetText(districtName);
}

// Only remembers the zone and updates the label; loading waits for SelectTimeZone. Without a map
// the tile name is empty and the label is just the prefix.
void UIControl::TargetLevel(int zone) {
    targetLevel = zone;
    if (selectLevelText) selectLevelText->SetText(kGoToPrefix + TileNameOf(zone));
}

void UIControl::StartLevel() {
    if (uiManagerIsbusy) return;
    // Set before the sequence starts, so a second tap is turned away while the start screen is
    // still leaving.
    uiManagerIsbusy = true;
    StartSequence(StartLevelSequence());
}

Sequence UIControl::StartLevelSequence() {
    if (selectTimeZoneButton) HideUIElement(selectTimeZoneButton);
    if (minLevelStartUI) HideUIElement(minLevelStartUI);
    // The two optional buttons hide alongside the start screen, but only the start screen's time
    // is waited for.
    const float hideTime = HideUIElement(levelStartUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    // Released even when there is no game host, so the menus do not stay locked.
    uiManagerIsbusy = false;
    if (GameHost* game = GameSession::Current().game.Get()) game->RunLevel(0);
}

void UIControl::SelectTimeZoneUI(bool show) {
    if (uiManagerIsbusy) return;
    if (GameHost* game = GameSession::Current().game.Get(); game && game->RevealingGem()) {
        // This refusal comes before the busy flag is set, so it leaves the menus free.
        PopUpTransition(findGemWarning, kMapRefusalTime);
        return;
    }
    uiManagerIsbusy = true;
    StartSequence(show ? OpenTimeZoneSequence() : CloseTimeZoneSequence());
}

Sequence UIControl::OpenTimeZoneSequence() {
    HideUIElement(selectTimeZoneButton);
    const float hideTime = HideUIElement(levelStartUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);

    // The overlay camera goes on after the start screen has gone and before the map is set up and
    // shown.
    if (DisplayReward* display = LevelDisplay()) display->SetOverlayCamera(true);
    // Run on the map, so a map unloaded meanwhile ends the set-up rather than leaving it dangling here.
    if (MapControl* map = LevelMap()) {
        SequenceHandle setUp = map->StartSequence(map->SetUpMap(false));
        co_await setUp;
    }

    uiManagerIsbusy = false;
    // The busy flag is already clear, so the player can close the map during the show below.
    // Comparing the count detects that: if it was 4 before and 5 after, the mode is left alone.
    const int closesBefore = timeZoneCloses;
    const float showTime = ShowUIElement(selectTimeZoneUI);
    if (showTime > 0) co_await Wait::RealSeconds(showTime);
    // Closed while it was coming up: the start screen is back and must keep its controls stopped.
    if (timeZoneCloses == closesBefore) GameSession::Current().mode = GameSession::GameMode::ChoosingLevel;
}

Sequence UIControl::CloseTimeZoneSequence() {
    // Counted before anything else, so an opening sequence still waiting for its panel sees the
    // close.
    ++timeZoneCloses;
    GameSession::Current().mode = GameSession::GameMode::StopControls;
    if (MapControl* map = LevelMap()) map->HideMap();
    const float hideTime = HideUIElement(selectTimeZoneUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);

    // The camera stays on until the map panel has finished hiding, so the view does not change
    // beneath it.
    if (DisplayReward* display = LevelDisplay()) display->SetOverlayCamera(false);
    // Cleared before the start screen comes up, so its buttons respond during the transition.
    uiManagerIsbusy = false;
    ShowUIElement(selectTimeZoneButton);
    const float showTime = ShowUIElement(levelStartUI);
    if (showTime > 0) co_await Wait::RealSeconds(showTime);
}

void UIControl::SelectTimeZone() {
    if (!GameSession::Current().campaign) return;
    // A second tap on the go control while the jump is under way would load the zone twice.
    if (uiManagerIsbusy) return;
    uiManagerIsbusy = true;
    // Stops the controls at once, ahead of the transitions, for the whole of the jump.
    GameSession::Current().mode = GameSession::GameMode::StopControls;
    StartSequence(ZoneJumpSequence());
}

Sequence UIControl::ZoneJumpSequence() {
    const float hideTime = HideUIElement(selectTimeZoneUI);
    if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    // The colour is set before the panel is shown, so the cover fades in as opaque black. Loading
    // begins only after the cover's full show time.
    SetPanelColor(false, Color{0, 0, 0, 1});
    const float coverTime = ShowUIElement(foregroundPanel);
    if (coverTime > 0) co_await Wait::RealSeconds(coverTime);
    uiManagerIsbusy = false;
    // targetLevel is read here, after the waits, so a TargetLevel call made during them decides
    // which zone loads.
    if (Campaign* catalogue = GameSession::Current().campaign.Get()) catalogue->LoadTimeZone(targetLevel);
}

// With no listeners the choice is dropped; it is not kept for one that subscribes later.
void UIControl::MakeDecision(int decisionNo) {
    if (OnDecisionMade.Count() > 0) OnDecisionMade.Raise(decisionNo);
}

// This and RewardRejected are the two answers to the same question, passed to the host as true or
// false.
void UIControl::RewardAccepted() {
    if (GameHost* game = GameSession::Current().game.Get()) game->RewardAnswered(true);
}

void UIControl::RewardRejected() {
    if (GameHost* game = GameSession::Current().game.Get()) game->RewardAnswered(false);
}

void UIControl::UseBuyRevealGems() {
    if (GameHost* game = GameSession::Current().game.Get()) game->UseBuyRevealGems();
}

// A rating of 3 colours stars 0, 1 and 2 as unlocked and the rest as not rated. Zero clears them
// all. The number is kept in rated.
void UIControl::RatingButtons(int rating) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < rating ? unlockedColor : notRatedColor;
    rated = rating;
}

void UIControl::CrossPromotion() {
    // Both events go out before the address is tested, so a tap is counted even when no store page
    // opens.
    TarvessaSDK::TrackCustomEvent(kCrossPromoEvent, TarvessaSDK::Provider::ProductAnalytics);
    TarvessaSDK::TrackCustomEvent(kCrossPromoEvent, TarvessaSDK::Provider::AppAnalytics);
    if (crossPromotionAddress.empty()) {
        Log::Info("No promoted game is set; the promotion opens nothing");
        return;
    }
    Services::Store().OpenStorePage(crossPromotionAddress);
}

// Scales each axis separately, without moving the origin or flipping an axis. On a 1920 by 1080
// screen with a 960 by 540 canvas, (480, 270) becomes (240, 135). With no rect or no screen size
// the position comes back unchanged.
Vec2 UIControl::ScreenToCanvas(Vec2 screenPos) const {
    const Vec2 screen = Canvas::ScreenSize();
    if (!rect || screen.x <= 0 || screen.y <= 0) return screenPos;
    const Vec2 canvas = rect->Size();
    return {screenPos.x * canvas.x / screen.x, screenPos.y * canvas.y / screen.y};
}

void UIControl::MissRiser(Vec2 screenPos) {
    // Take logs when there is no pool (none configured, or it is gone); the miss then shows nothing.
    SceneObject* marker = Pools::Take(Pools::Pool::missRiser);
    if (!marker) return;
    auto* riser = marker->GetComponent<ScoreRiser>();
    if (!riser) {
        Log::Warning("Miss marker {} has no ScoreRiser", marker->Name());
        // The marker was already taken, and without a ScoreRiser nothing on it would bring it
        // back, so it is returned here.
        Pools::Return(Pools::Pool::missRiser, marker);
        return;
    }
    // From here the riser owns the marker's way back: ScoreRiser::FinishRise returns it to the
    // pool.
    riser->InitializeRiser(ScreenToCanvas(screenPos), kMissText, kMissFontSize);
}

// Static, with its arguments taken by value, because the sequence outlives the call that started
// it. The interface is fetched again after each wait, as it can be destroyed in between. With no
// interface at the start the lines are not run.
Sequence UIControl::SpeechSequence(std::string speakerName, std::vector<Dialogue> lines, LineStart onLine) {
    UIControl* ui = inst.Get();
    if (!ui) co_return;
    if (ui->talkNameText) ui->talkNameText->SetText(speakerName);
    // The old text is cleared before the panel shows, so the previous speech does not appear while
    // it comes up.
    if (ui->alienKingTalkText) ui->alienKingTalkText->ClearText();
    const float showTime = ShowUIElement(ui->alienKingUI);
    if (showTime > 0) co_await Wait::RealSeconds(showTime);

    co_await Wait::NextFrame();
    // The blank speech gets a frame before and after it, so the text element has handled it before
    // the first real line arrives.
    if (UIControl* u = inst.Get(); u && u->alienKingTalkText)
        u->alienKingTalkText->SpeakNewText(UITalkText::blankSpeech);
    co_await Wait::NextFrame();

    // The lines and the callback are moved, so neither may be used after this point. The panel
    // stays up until the whole run has finished.
    co_await DialogueLines::Run(std::move(lines), std::move(onLine));

    if (UIControl* u = inst.Get()) {
        const float hideTime = HideUIElement(u->alienKingUI);
        if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    }
}

// This and the next four methods are the separate steps of a speech, for callers that pace it
// themselves instead of using SpeechSequence.
void UIControl::SetSpeakerName(const std::string& name) {
    if (talkNameText) talkNameText->SetText(name);
}

void UIControl::ClearSpeech() {
    if (alienKingTalkText) alienKingTalkText->ClearText();
}

void UIControl::Speak(const std::string& speech) {
    if (alienKingTalkText) alienKingTalkText->SpeakNewText(speech);
}

// The caller waits for the returned seconds; a missing panel logs a warning and gives 0.
float UIControl::ShowSpeechPanel() { return ShowUIElement(alienKingUI); }

float UIControl::HideSpeechPanel() { return HideUIElement(alienKingUI); }

// Unlike the small counter, a missing large counter is logged on hiding as well as on showing.
float UIControl::ShowLargeCrystalCount(bool show) {
    return show ? ShowUIElement(gemCountUI_Large) : HideUIElement(gemCountUI_Large);
}

void UIControl::UpdateLargeCrystalCount(int count) {
    if (gemCountUIText_Large) gemCountUIText_Large->UpdateText(count);
}

}  // namespace zv
