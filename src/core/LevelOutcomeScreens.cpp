/*
 * Plays out the end of a level as sequences that suspend between steps. Victory and Fail are the
 * two ways in: Victory brings in ClaimSkin and AndroidRateUs when their conditions hold, and Fail
 * hands a bonus level over to BonusFail. The player's answers arrive through shared state on the
 * game controller and the interface (rewardAccepted, rewardRejected, decisionNo, rated), so each
 * is reset before its prompt appears and then polled. Level, interface and catalogue can vanish
 * during a wait, which is why they are tested or fetched again after one.
 */
#include "core/LevelOutcomeScreens.h"

#include "audio/AudioManager.h"
#include "core/GameAnalytics.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelFunnel.h"
#include "core/LevelManager.h"
#include "core/RewardedAdvert.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/services/TarvessaSDK.h"
#include "platform/ui/Text.h"
#include "tools/ChangeTool.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace zv {

namespace {

// Looked up at the point of use rather than kept across waits. Null means there is no catalogue,
// and callers then skip saving and loading.
LevelManager* Catalogue() { return GameControl::levelManager.Get(); }

// Shows (hides) an element and waits, in real time, exactly as long as its transition says.
Sequence ShowAndWait(Ref<UITransition> element) {
    // The show call starts the transition and returns its length. Zero or less starts no wait at
    // all.
    const float seconds = UIControl::ShowUIElement(element);
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
}

Sequence HideAndWait(Ref<UITransition> element) {
    const float seconds = UIControl::HideUIElement(element);
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
}

}  // namespace

// Records the win first, then shows banner, reward and button, waits for a press, and ends in
// RunLevel when sections remain or in a scene load otherwise. The level is held as a Ref and
// tested before use, because the waits give it time to be destroyed.
Sequence LevelOutcomeScreens::Victory() {
    Ref<LevelControl> level = game.thisLevel();
    const bool minimal = game.minimalUI;
    bool rewardShow = false;
    std::vector<Ref<UITransition>> shownUI;

    if (LevelManager* catalogue = Catalogue()) {
        const int levelNo = catalogue->currentLevelNo;
        // currentLevelNo counts from 0 and the tracked number from 1, so index 4 is reported as
        // level 5. Fail does the same, which keeps both events on one numbering.
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Complete, levelNo + 1);
        if (UIControl* ui = UIControl::inst.Get())
            ui->SetProgressIndicators(LevelManager::PlaceInZone(levelNo) + 1, LevelManager::ZoneOf(levelNo));
        // Saved now, not when the next level loads: a game closed on the win screen keeps the win. A stop after
        // a section is no win of the level, and a bonus level returns to its regular level uncounted.
        if (!(level && (level->SectionsRemain() || level->isBonusLevel))) catalogue->RecordVictory();
    }
    co_await Wait::Seconds(1.0);

    AudioManager::StopAllLoops();
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->levelSuccessStinger, 0);
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);

    UIControl* ui = UIControl::inst.Get();
    // Without an interface the sequence stops here, after the win is recorded but before any scene
    // load.
    if (!ui) co_return;
    Ref<DisplayReward> display = level ? level->displayReward : Ref<DisplayReward>();
    Ref<MapControl> map = level ? level->mapControl : Ref<MapControl>();
    Ref<UITransition> top;
    // The order decides: the reduced interface overrides every kind of level, and bonus is tested
    // before action because a bonus level can be an action level too.
    if (minimal) {
        top = ui->winRewardUI_MinTopProgress;
    } else if (level && level->isBonusLevel) {
        ui->UpdateDistrictName(GameControl::kBonusDistrictName);
        top = ui->winRewardUI_TopActionA;
    } else if (level && level->isActionLevel && map) {
        ui->UpdateDistrictName(map->CurrentTileName());
        top = ui->winRewardUI_TopActionA;
    } else if (level && level->isActionLevel) {
        // Without a campaign map the banner names the level itself, over the one next-level prompt below.
        const Scene* scene = level->Owner()->GetScene();
        ui->UpdateDistrictName(scene ? scene->Name() : std::string());
        top = ui->winRewardUI_TopActionA;
    } else {
        top = ui->winRewardUI_TopProgress;
    }
    co_await ShowAndWait(top);
    // A missing element was reported once by the show; it is not hidden (and reported) again.
    if (top) shownUI.push_back(top);

    if (minimal) {
        // The reduced interface shows its banner only.
    } else if (level && level->isBonusLevel) {
        if (display) {
            display->SetOverlayCamera(true);
            co_await Wait::Seconds(0.5);
        }
        // Tested again because the display may have gone during the half second above. The chest
        // sequence is started on the display itself and only awaited here.
        if (display) {
            SequenceHandle chest = display->StartSequence(display->OpenChest(GameControl::kBonusChestLine));
            co_await chest;
        }
        const std::optional<int> bonusLevel = Catalogue() ? Catalogue()->GetBonusLevelIndex() : std::nullopt;
        // Asked before CollectPowerCrystal below, so the display reflects the state before this
        // win. Asked afterwards, a key gained just now could pass for one the player already had.
        const bool keyBefore = GameControl::CheckPowerCrystalCollected(bonusLevel, true);
        if (display)
            display->DisplayOverlayObject(keyBefore ? display->threeTutorialGemsCollected : display->threeTutorialGems,
                                          true, false);
        GameControl::CollectPowerCrystal();
    } else if (level && level->isActionLevel && map) {
        if (display) display->SetOverlayCamera(true);
        SequenceHandle board = map->StartSequence(map->SetUpMap(true));
        co_await board;
        co_await Wait::Seconds(2.0);
        // The map is tested again after the board sequence and the two seconds that follow it.
        if (map && map->isLastLevel())
            TarvessaSDK::TrackCustomEvent(fmt::format("Completed with {0}", GameControl::CountCollectedPowerCrystals()),
                                          TarvessaSDK::Provider::ProductAnalytics);
    } else if (level && !level->isActionLevel) {
        // Only a level that is neither bonus nor action gets here, and only under the full
        // interface. ClaimSkin returns once the player has answered, and rewardShow remembers that
        // a reward has to be hidden later.
        if (const std::optional<Int2> offer = PendingSkinOffer()) {
            rewardShow = true;
            co_await ClaimSkin(*offer);
        }
    }
    // The pointer fetched before the banner is stale after the waits in between, so it is read
    // again before a button is picked from it.
    ui = UIControl::inst.Get();
    if (!ui) co_return;

    if (!minimal) {
        const bool sectionsRemain = level && level->SectionsRemain();
        Ref<UITransition> button;
        // The campaign is complete only when the last zone's action level is won, not at every level of it.
        if (level && level->isActionLevel && !level->isBonusLevel && level->mapControl &&
            level->mapControl->isLastLevel())
            button = ui->winRewardUI_Restart;
        else if (sectionsRemain)
            button = ui->winRewardUI_Continue;
        else if (level && level->isActionLevel && !level->isBonusLevel)
            button = ui->winRewardUI_NextLevelLow;
        else
            button = ui->winRewardUI_NextLevel;
        co_await ShowAndWait(button);
        if (button) shownUI.push_back(button);
    }

    // Any pointer press moves on, wherever it lands. The button shown above is a prompt and is not
    // itself checked here.
    co_await Wait::Until([] { return Input::PointerDown(); });

    // A stop between sections goes on through RunLevel, with no rating request, fade or scene
    // load.
    if (level && level->SectionsRemain()) {
        float longest = 0;
        // The transitions start together, so the longest one covers them all: with 0.3 and 0.5
        // seconds the wait is 0.5, not 0.8.
        for (const Ref<UITransition>& element : shownUI) longest = std::max(longest, UIControl::HideUIElement(element));
        if (longest > 0) co_await Wait::RealSeconds(longest);
        game.RunLevel(0);
        co_return;
    }

    if (rewardShow && !minimal && level && level->displayReward) level->displayReward->HideReward(true);
    // Hidden without waiting for the transitions, unlike the section branch above, since a fade to
    // black follows.
    for (const Ref<UITransition>& element : shownUI) UIControl::HideUIElement(element);

    // RecordVictory leaves this count alone until the next level loads, so on a regular level a
    // count of 2 means the third win has just happened.
    if (LevelManager* catalogue = Catalogue();
        catalogue && catalogue->totalLevelsCompleted == 2 && !game.alreadyRated) {
        co_await Wait::Seconds(0.5);
        co_await AndroidRateUs();
    }

    co_await FadeToBlack();
    if (LevelManager* catalogue = Catalogue())
        catalogue->LoadNextScene();
    else
        Log::Info("No level catalogue: the level ends here");
}

// Reads the offer as (skin type, skin number), with (0, 0) standing for no offer. Only the claimed
// flag rules out an existing skin, so one that was merely unlocked by a refusal can be offered
// again.
std::optional<Int2> LevelOutcomeScreens::PendingSkinOffer() const {
    LevelManager* catalogue = Catalogue();
    const LevelFunnel* funnel = catalogue ? catalogue->Funnel() : nullptr;
    if (!funnel) return std::nullopt;
    const Int2 offer = funnel->IsOfferSkin(catalogue->currentLevelNo);
    if (offer == Int2(0, 0)) return std::nullopt;
    // A funnel entry naming no skin must not reach the libraries, which index by type and number.
    const SkinManager::Skin* skin = nullptr;
    // The type is checked before the cast. An unknown type, an absent skin manager and an unknown
    // number all leave skin null and share the warning below.
    if (SkinManager::inst.Get() && SkinManager::IsSkinType(offer.x))
        skin = SkinManager::inst.Get()->GetSkin(static_cast<SkinManager::SkinType>(offer.x), offer.y);
    if (!skin) {
        Log::Warning("Offered skin ({0}, {1}) does not exist; no offer made", offer.x, offer.y);
        return std::nullopt;
    }
    if (skin->claimed) return std::nullopt;
    return offer;
}

// Shows the offered skin, waits for the answer and books it. The type is cast here without a
// check, so callers must pass an existing skin, as Victory does by way of PendingSkinOffer.
Sequence LevelOutcomeScreens::ClaimSkin(Int2 offerCode) {
    Ref<LevelControl> level = game.thisLevel();
    const auto type = static_cast<SkinManager::SkinType>(offerCode.x);
    // Cleared before the prompt appears; an answer left from an earlier offer would end the wait
    // below at once.
    game.rewardRejected = game.rewardAccepted = false;
    Ref<DisplayReward> display = level ? level->displayReward : Ref<DisplayReward>();
    if (display) display->SetOverlayCamera(true);
    co_await Wait::Seconds(0.5);

    if (display) {
        SequenceHandle chest = display->StartSequence(display->OpenChest(GameControl::kSkinChestLine));
        co_await chest;
    }
    if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->winRewardUI_ClaimDirect);
    if (display) {
        // Started but not awaited, so the demonstration runs alongside the reward shown next.
        display->StartSequence(display->DemoObjectsCR(true, type, true));
        const SkinManager::Skin* skin =
            SkinManager::inst.Get() ? SkinManager::inst.Get()->GetSkin(type, offerCode.y) : nullptr;
        const float showTime = display->ShowReward(true, skin, type);
        if (showTime > 0) co_await Wait::RealSeconds(showTime);
        if (display) display->PreviewReward(true);
    }

    // There is no time limit: the victory stays here until one of the two flags is set.
    co_await Wait::Until([this] { return game.rewardAccepted || game.rewardRejected; });
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->winRewardUI_ClaimDirect);

    // If both flags were set, acceptance wins. The copy keeps the booking and the display's
    // reaction on the same answer.
    const bool accepted = game.rewardAccepted;
    if (SkinManager::inst.Get()) SkinManager::inst.Get()->UnlockClaimSkin(offerCode, accepted);
    if (accepted && display) display->ReactToDecision(true, true, type);
}

// Shows the prompt and polls rated: 0 is unanswered, a negative value is a refusal and a positive
// one is the rating.
Sequence LevelOutcomeScreens::AndroidRateUs() {
    UIControl* ui = UIControl::inst.Get();
    // Without the prompt on screen nobody can answer it: waiting would hold the victory for good.
    if (!ui || !ui->ratingUI_A) co_return;
    // A refusal earlier in the run must not count as this prompt's answer.
    ui->rated = 0;
    co_await ShowAndWait(ui->ratingUI_A);
    // Also ends when the interface disappears, hence the fresh fetch and null test that follow.
    co_await Wait::While([] { return UIControl::inst && UIControl::inst->rated == 0; });
    ui = UIControl::inst.Get();
    if (!ui) co_return;
    const int rating = ui->rated;
    if (rating < 0) {
        co_await HideAndWait(ui->ratingUI_A);
        co_return;
    }
    game.alreadyRated = true;
    co_await Wait::Seconds(0.25);
    if (!UIControl::inst.Get()) co_return;
    // A rating of 4 swaps the first panel for the second; a rating of 5 opens the store page
    // before doing so.
    if (rating < 5) {
        co_await HideAndWait(UIControl::inst.Get()->ratingUI_A);
        if (UIControl::inst.Get()) co_await ShowAndWait(UIControl::inst.Get()->ratingUI_B);
    } else {
        Services::Store().OpenStorePage(GameControl::kStorePagePrefix + game.googlePlayBundleID);
        co_await HideAndWait(UIControl::inst.Get()->ratingUI_A);
        if (UIControl::inst.Get()) UIControl::ShowUIElement(UIControl::inst.Get()->ratingUI_B);
    }
    co_await Wait::Until([] { return Input::PointerDown(); });
    if (UIControl::inst.Get()) co_await HideAndWait(UIControl::inst.Get()->ratingUI_B);
}

// Unknown leaves the switch for the general line at the end. Fail must call this before it resets
// failReason.
std::string LevelOutcomeScreens::FailReasonText() {
    switch (GameSession::Current().failReason) {
        case GameSession::FailReason::ZappedCitizen:
            return "You zapped a citizen!";
        case GameSession::FailReason::AlienAttack:
            return "An alien got you!";
        case GameSession::FailReason::Unknown:
            break;
    }
    return "The aliens got away with it";
}

// Clears the play prompts and plays the failure effects for both kinds of level, then either
// passes to BonusFail or shows the lose screen and reloads.
Sequence LevelOutcomeScreens::Fail() {
    Ref<LevelControl> level = game.thisLevel();
    if (LevelManager* catalogue = Catalogue())
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Fail, catalogue->currentLevelNo + 1);
    if (UIControl* ui = UIControl::inst.Get()) {
        UIControl::HideUIElement(ui->zapUI);
        UIControl::HideUIElement(ui->findUI);
        UIControl::HideUIElement(ui->rescueUI);
    }
    if (level && level->revealGemsFilter) level->revealGemsFilter->ResetTrigger();

    const bool bonus = level && level->isBonusLevel;
    if (!bonus) co_await Wait::Seconds(2.0);

    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->levelFailStinger, 0);
    AudioManager::StopAllLoops();
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);

    if (bonus) {
        co_await BonusFail(level);
        co_return;
    }
    if (!UIControl::inst.Get()) co_return;
    if (Text* reason = UIControl::inst.Get()->loseReasonText.Get()) reason->SetText(FailReasonText());
    // Reset once the text has been set, so the next failure does not inherit this reason.
    GameSession::Current().failReason = GameSession::FailReason::Unknown;
    // Kept as a reference of its own, so the same element is hidden after the press without asking
    // the interface again.
    const Ref<UITransition> lose = game.minimalUI ? UIControl::inst.Get()->minLoseUI : UIControl::inst.Get()->loseUI;
    co_await ShowAndWait(lose);
    co_await Wait::Until([] { return Input::PointerDown(); });
    UIControl::HideUIElement(lose);
    co_await FadeToBlack();
    // Progress is saved per section, so the reload resumes at the section that was lost.
    if (LevelManager* catalogue = Catalogue())
        catalogue->ReloadScene();
    else
        Log::Info("No level catalogue: the level ends here");
}

// Offers a choice through decisionNo: 0 gives up, above 0 plays the advert. The level is passed by
// value so the sequence owns its reference across the waits.
Sequence LevelOutcomeScreens::BonusFail(Ref<LevelControl> level) {
    if (level && level->isActionLevel) GameControl::OnBonusActionFail.Raise(false);

    // Set to -1 before subscribing, as an old decision of 0 or more would satisfy the wait
    // immediately.
    game.decisionNo = -1;
    UIControl::OnDecisionMade.Subscribe(&game, &GameControl::OnDecisionMade);
    if (UIControl* ui = UIControl::inst.Get()) co_await ShowAndWait(ui->bonusLoseUI);
    co_await Wait::Until([this] { return game.decisionNo >= 0; });
    if (UIControl* ui = UIControl::inst.Get()) co_await HideAndWait(ui->bonusLoseUI);
    // Paired with the subscription above, so repeated bonus failures do not pile up handlers.
    UIControl::OnDecisionMade.Unsubscribe(&game, &GameControl::OnDecisionMade);

    bool revived = false;
    // The advert reports through this local, which stays alive because the sequence awaits the
    // call. It remains false when the player gives up.
    if (game.decisionNo > 0) co_await RewardedAdvert::Show(&game, &revived);

    if (revived && level) {
        GameAnalytics::RVEvents(Int2(-1, 1), false);
        if (level->changeTool) level->changeTool->Owner()->SetActive(true);
        Ref<UITransition> prompt;
        UIControl* ui = UIControl::inst.Get();
        // The action level returns to Shooting and raises the event with true, answering the false
        // raised at the start; the other kind returns to Scanning. No scene is loaded, as the same
        // level goes on.
        if (level->isActionLevel) {
            GameControl::OnBonusActionFail.Raise(true);
            GameControl::SetMode(GameControl::GameMode::Shooting);
            if (ui) prompt = ui->zapUI;
        } else {
            GameControl::SetMode(GameControl::GameMode::Scanning);
            if (ui) prompt = ui->findUI;
        }
        UIControl::ShowUIElement(prompt);
        co_await Wait::Until([] { return Input::PointerDown(); });
        UIControl::HideUIElement(prompt);
        co_return;
    }

    // Tested before the fade: with nothing to load, the screen would just stay black.
    if (!Catalogue()) co_return;
    co_await FadeToBlack();
    // Back to the regular level the bonus level belongs to, at the section its link names.
    if (LevelManager* catalogue = Catalogue()) catalogue->LoadNextScene();
}

Sequence LevelOutcomeScreens::FadeToBlack() {
    // Coloured before it is shown, so the panel does not appear in an earlier colour.
    UIControl::SetPanelColor(false, Color::Black());
    if (UIControl* ui = UIControl::inst.Get()) co_await ShowAndWait(ui->foregroundPanel);
}

}  // namespace zv
