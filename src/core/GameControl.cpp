#include "core/GameControl.h"

#include "audio/AudioManager.h"
#include "collectables/CollectablePowerCrystal.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "core/RewardedAdvert.h"
#include "core/SaveManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/Services.h"
#include "platform/services/TarvessaSDK.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerInput.h"
#include "tools/ChangeTool.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

#include <algorithm>
#include <ctime>

namespace zv {

namespace {

UIControl* Ui() { return UIControl::inst.Get(); }

// Shows (hides) an element and waits, in real time, exactly as long as its transition says.
Sequence ShowAndWait(Ref<UITransition> element) {
    const float seconds = UIControl::ShowUIElement(element);
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
}

Sequence HideAndWait(Ref<UITransition> element) {
    const float seconds = UIControl::HideUIElement(element);
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
}

}  // namespace

void GameControl::DescribeFields(FieldTable<GameControl>& t) {
    t.Add("minimalUI", &GameControl::minimalUI)
        .Add("stopAfterSection", &GameControl::stopAfterSection)
        .Add("googlePlayBundleID", &GameControl::googlePlayBundleID)
        .Add("defaultCamera", &GameControl::defaultCamera)
        .Add("defaultLighting", &GameControl::defaultLighting)
        .Add("totalRescued", &GameControl::totalRescued)
        .Add("eventSystemGO", &GameControl::eventSystemGO);
}

template <typename T>
T* GameControl::FindManager(T* current, SceneObject* owner) {
    if (current) return current;
    if (T* own = owner->GetComponent<T>()) return own;
    return Engine::Current().FindObjectOfType<T>();
}

void GameControl::Awake() {
    // The main scene may be loaded again; the first controller stays in charge.
    if (inst && inst.Get() != this) {
        Destroy(Owner());
        return;
    }
    if (eventSystemGO) eventSystemGO->SetActive(true);
    inst = this;
    // A controller taking charge starts the run afresh.
    SetMode(GameMode::Finished);
    InitialTouch(false);

    playerInput = FindManager(playerInput.Get(), Owner());
    if (!playerInput) Log::Error("Player Input Script not found");
    skinManager = FindManager(skinManager.Get(), Owner());
    if (!skinManager) Log::Error("Skin Manager Script not found");

    if (!Application::IsDevRun()) {
        minimalUI = false;
        Services::Haptics().SetEnabled(true);
        Application::SetTargetFrameRate(60);
        Application::SetBackKeyLeavesApp(true);
    }

    levelManager = FindManager(levelManager.Get(), Owner());
    if (!levelManager) Log::Error("Level Manager Script not found");
    if (levelManager) {
        SendNotification();
        SaveManager::LoadSettings();
    }

    if (freeRevealGemGiven < 1) {
        freeRevealGemGiven = RemoteConfigValues::startWith_x_revealGems;
        revealGemUsesAcquired += freeRevealGemGiven;
    }

    if (skinManager) {
        ClaimUnlockedSkins();
        // Only with all three owners present: a partial save would replace the player's progress with defaults.
        if (levelManager) SaveManager::SaveSettings();
    }
}

void GameControl::OnDisable() { UIControl::OnDecisionMade.Unsubscribe(this, &GameControl::OnDecisionMade); }

void GameControl::OnDestroy() {
    if (inst.Get() == this) inst = nullptr;
}

void GameControl::OnApplicationFocus(bool focused) {
    if (inst.Get() != this) return;
    if (focused)
        Services::Notifications().Initialize();
    else
        SendNotification();
}

void GameControl::ClaimUnlockedSkins() {
    for (auto& library : skinManager->skinLibrarys)
        for (auto& skin : library.skins) skin.claimed = skin.unlocked;
}

LevelControl* GameControl::CurrentLevel() { return static_cast<LevelControl*>(GameSession::Current().level.Get()); }

LevelControl* GameControl::thisLevel() const { return CurrentLevel(); }

CameraControl* GameControl::activeCamera() {
    if (!inst) return nullptr;
    return inst->savedActiveCamera ? inst->savedActiveCamera.Get() : inst->defaultCamera.Get();
}

SceneObject* GameControl::activeLighting() {
    if (!inst) return nullptr;
    return inst->savedActiveLighting ? inst->savedActiveLighting.Get() : inst->defaultLighting.Get();
}

void GameControl::SetMode(GameMode newMode) { GameSession::Current().mode = newMode; }

GameControl::GameMode GameControl::CurrentMode() { return GameSession::Current().mode; }

bool GameControl::InitialTouch() { return GameSession::Current().initialTouch; }

void GameControl::InitialTouch(bool value) { GameSession::Current().initialTouch = value; }

void GameControl::RewardAccepted(bool value) {
    if (!inst) return;
    if (value)
        inst->rewardAccepted = true;
    else
        inst->rewardRejected = true;
}

void GameControl::LevelOutcome(bool victory) {
    GameControl* self = inst.Get();
    if (!self) return;
    LevelControl* level = CurrentLevel();
    if (level && level->changeTool && level->changeTool->IsActiveAndEnabled()) level->changeTool->HideAll(1.0f);
    if (UIControl* ui = Ui()) {
        ui->SetAlienCounter(0);
        ui->ShowSmallGemCount(false);
    }
    if (victory) {
        OnVictory.Raise();
        self->StartSequence(self->Victory());
    } else {
        self->StartSequence(self->Fail());
    }
}

Sequence GameControl::Victory() {
    Ref<LevelControl> level = thisLevel();
    const bool minimal = minimalUI;
    bool rewardShow = false;
    std::vector<Ref<UITransition>> shownUI;

    if (LevelManager* catalogue = levelManager.Get()) {
        const int levelNo = catalogue->currentLevelNo;
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Complete, levelNo + 1);
        if (UIControl* ui = Ui())
            ui->SetProgressIndicators(LevelManager::PlaceInZone(levelNo) + 1, LevelManager::ZoneOf(levelNo));
    }
    co_await Wait::Seconds(1.0);

    AudioManager::StopAllLoops();
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->levelSuccessStinger, 0);
    Services::Haptics().Play(HapticsService::Effect::HeavyTap);

    UIControl* ui = Ui();
    if (!ui) co_return;
    Ref<DisplayReward> display = level ? level->displayReward : Ref<DisplayReward>();
    Ref<MapControl> map = level ? level->mapControl : Ref<MapControl>();
    Ref<UITransition> top;
    if (minimal) {
        top = ui->winRewardUI_MinTopProgress;
    } else if (level && level->isBonusLevel) {
        ui->UpdateDistrictName(kBonusDistrictName);
        top = ui->winRewardUI_TopActionA;
    } else if (level && level->isActionLevel && map) {
        ui->UpdateDistrictName(map->CurrentTileName());
        top = ui->winRewardUI_TopActionA;
    } else if (level && level->isActionLevel) {
        top = ui->winRewardUI_NextLevel;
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
        if (display) {
            SequenceHandle chest = display->StartSequence(display->OpenChest(kBonusChestLine));
            co_await chest;
        }
        const bool keyBefore =
            CheckPowerCrystalCollected(levelManager ? levelManager->GetBonusLevelIndex() : std::nullopt, true);
        if (display)
            display->DisplayOverlayObject(keyBefore ? display->threeTutorialGemsCollected : display->threeTutorialGems,
                                          true, false);
        CollectPowerCrystal();
    } else if (level && level->isActionLevel && map) {
        if (display) display->SetOverlayCamera(true);
        SequenceHandle board = map->StartSequence(map->SetUpMap(true));
        co_await board;
        co_await Wait::Seconds(2.0);
        if (map && map->isLastLevel())
            TarvessaSDK::TrackCustomEvent(fmt::format("Completed with {0}", CountCollectedPowerCrystals()),
                                          TarvessaSDK::Provider::ProductAnalytics);
    } else if (level && !level->isActionLevel) {
        if (const std::optional<Int2> offer = PendingSkinOffer()) {
            rewardShow = true;
            co_await ClaimSkin(*offer);
        }
    }
    ui = Ui();
    if (!ui) co_return;

    if (!minimal) {
        const bool sectionsRemain = level && level->SectionsRemain();
        Ref<UITransition> button;
        if (level && level->mapControl && level->mapControl->isLastLevel())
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

    co_await Wait::Until([] { return Input::PointerDown(); });

    if (level && level->SectionsRemain()) {
        float longest = 0;
        for (const Ref<UITransition>& element : shownUI) longest = std::max(longest, UIControl::HideUIElement(element));
        if (longest > 0) co_await Wait::RealSeconds(longest);
        RunLevel(0);
        co_return;
    }

    if (rewardShow && !minimal && level && level->displayReward) level->displayReward->HideReward(true);
    for (const Ref<UITransition>& element : shownUI) UIControl::HideUIElement(element);

    if (LevelManager* catalogue = levelManager.Get(); catalogue && catalogue->totalLevelsCompleted == 2 && !alreadyRated) {
        co_await Wait::Seconds(0.5);
        co_await AndroidRateUs();
    }

    co_await FadeToBlack();
    if (LevelManager* catalogue = levelManager.Get())
        catalogue->LoadNextScene();
    else
        Log::Info("No level catalogue: the level ends here");
}

std::optional<Int2> GameControl::PendingSkinOffer() const {
    LevelManager* catalogue = levelManager.Get();
    const LevelFunnel* funnel = catalogue ? catalogue->Funnel() : nullptr;
    if (!funnel) return std::nullopt;
    const Int2 offer = funnel->IsOfferSkin(catalogue->currentLevelNo);
    if (offer == Int2(0, 0)) return std::nullopt;
    // A funnel entry naming no skin must not reach the libraries, which index by type and number.
    const SkinManager::Skin* skin = nullptr;
    if (skinManager && SkinManager::IsSkinType(offer.x))
        skin = skinManager->GetSkin(static_cast<SkinManager::SkinType>(offer.x), offer.y);
    if (!skin) {
        Log::Warning("Offered skin ({0}, {1}) does not exist; no offer made", offer.x, offer.y);
        return std::nullopt;
    }
    if (skin->claimed) return std::nullopt;
    return offer;
}

Sequence GameControl::ClaimSkin(Int2 offerCode) {
    Ref<LevelControl> level = thisLevel();
    const auto type = static_cast<SkinManager::SkinType>(offerCode.x);
    rewardRejected = rewardAccepted = false;
    Ref<DisplayReward> display = level ? level->displayReward : Ref<DisplayReward>();
    if (display) display->SetOverlayCamera(true);
    co_await Wait::Seconds(0.5);

    if (display) {
        SequenceHandle chest = display->StartSequence(display->OpenChest(kSkinChestLine));
        co_await chest;
    }
    if (UIControl* ui = Ui()) UIControl::ShowUIElement(ui->winRewardUI_ClaimDirect);
    if (display) {
        display->StartSequence(display->DemoObjectsCR(true, type, true));
        const SkinManager::Skin* skin = skinManager ? skinManager->GetSkin(type, offerCode.y) : nullptr;
        const float showTime = display->ShowReward(true, skin, type);
        if (showTime > 0) co_await Wait::RealSeconds(showTime);
        if (display) display->PreviewReward(true);
    }

    co_await Wait::Until([this] { return rewardAccepted || rewardRejected; });
    if (UIControl* ui = Ui()) UIControl::HideUIElement(ui->winRewardUI_ClaimDirect);

    const bool accepted = rewardAccepted;
    if (skinManager) skinManager->UnlockClaimSkin(offerCode, accepted);
    if (accepted && display) display->ReactToDecision(true, true, type);
}

Sequence GameControl::Fail() {
    Ref<LevelControl> level = thisLevel();
    if (levelManager)
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Fail, levelManager->currentLevelNo + 1);
    if (UIControl* ui = Ui()) {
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
    if (!Ui()) co_return;
    const Ref<UITransition> lose = minimalUI ? Ui()->minLoseUI : Ui()->loseUI;
    co_await ShowAndWait(lose);
    co_await Wait::Until([] { return Input::PointerDown(); });
    UIControl::HideUIElement(lose);
    co_await FadeToBlack();
    // Progress is saved per section, so the reload resumes at the section that was lost.
    if (LevelManager* catalogue = levelManager.Get())
        catalogue->ReloadScene();
    else
        Log::Info("No level catalogue: the level ends here");
}

Sequence GameControl::BonusFail(Ref<LevelControl> level) {
    if (level && level->isActionLevel) OnBonusActionFail.Raise(false);

    decisionNo = -1;
    UIControl::OnDecisionMade.Subscribe(this, &GameControl::OnDecisionMade);
    if (UIControl* ui = Ui()) co_await ShowAndWait(ui->bonusLoseUI);
    co_await Wait::Until([this] { return decisionNo >= 0; });
    if (UIControl* ui = Ui()) co_await HideAndWait(ui->bonusLoseUI);
    UIControl::OnDecisionMade.Unsubscribe(this, &GameControl::OnDecisionMade);

    bool revived = false;
    if (decisionNo > 0) co_await RewardedAdvert::Show(this, &revived);

    if (revived && level) {
        RVEvents(Int2(-1, 1), false);
        if (level->changeTool) level->changeTool->Owner()->SetActive(true);
        Ref<UITransition> prompt;
        UIControl* ui = Ui();
        if (level->isActionLevel) {
            OnBonusActionFail.Raise(true);
            SetMode(GameMode::Shooting);
            if (ui) prompt = ui->zapUI;
        } else {
            SetMode(GameMode::Scanning);
            if (ui) prompt = ui->findUI;
        }
        UIControl::ShowUIElement(prompt);
        co_await Wait::Until([] { return Input::PointerDown(); });
        UIControl::HideUIElement(prompt);
        co_return;
    }

    if (!levelManager) co_return;
    co_await FadeToBlack();
    // Back to the regular level the bonus level belongs to, at the section its link names.
    if (LevelManager* catalogue = levelManager.Get()) catalogue->LoadNextScene();
}

Sequence GameControl::AndroidRateUs() {
    UIControl* ui = Ui();
    // Without the prompt on screen nobody can answer it: waiting would hold the victory for good.
    if (!ui || !ui->ratingUI_A) co_return;
    // A refusal earlier in the run must not count as this prompt's answer.
    ui->rated = 0;
    co_await ShowAndWait(ui->ratingUI_A);
    co_await Wait::While([] { return UIControl::inst && UIControl::inst->rated == 0; });
    ui = Ui();
    if (!ui) co_return;
    const int rating = ui->rated;
    if (rating < 0) {
        co_await HideAndWait(ui->ratingUI_A);
        co_return;
    }
    alreadyRated = true;
    co_await Wait::Seconds(0.25);
    if (!Ui()) co_return;
    if (rating < 5) {
        co_await HideAndWait(Ui()->ratingUI_A);
        if (Ui()) co_await ShowAndWait(Ui()->ratingUI_B);
    } else {
        Services::Store().OpenStorePage(kStorePagePrefix + googlePlayBundleID);
        co_await HideAndWait(Ui()->ratingUI_A);
        if (Ui()) UIControl::ShowUIElement(Ui()->ratingUI_B);
    }
    co_await Wait::Until([] { return Input::PointerDown(); });
    if (Ui()) co_await HideAndWait(Ui()->ratingUI_B);
}

void GameControl::RVEvents(Int2 offerCode, bool victory) {
    std::string app;
    std::string product;
    if (offerCode.x < 0) {
        switch (offerCode.y) {
            case 0: app = RewardedAdvert::rvEventrevealGems; break;
            case 1: app = RewardedAdvert::rvEventrevive; break;
            case 2: app = RewardedAdvert::rvEventGetMissedGems; break;
            default: return;
        }
        product = app;
    } else if (offerCode.x == 1 || offerCode.x == 2) {
        app = offerCode.x == 1 ? RewardedAdvert::rvEventClaimGun : RewardedAdvert::rvEventClaimScanner;
        product = fmt::format("{0}{1}{2}", app,
                              victory ? RewardedAdvert::rvEventClaimVictory : RewardedAdvert::rvEventClaimMenu,
                              offerCode.y);
    } else {
        return;
    }
    TarvessaSDK::TrackCustomEvent(app, TarvessaSDK::Provider::AppAnalytics);
    TarvessaSDK::TrackCustomEvent(product, TarvessaSDK::Provider::ProductAnalytics);
}

Sequence GameControl::FadeToBlack() {
    UIControl::SetPanelColor(false, Color::Black());
    if (UIControl* ui = Ui()) co_await ShowAndWait(ui->foregroundPanel);
}

void GameControl::Interact(const InteractPlayer& interaction) { GameSession::Current().Interact(interaction); }

void GameControl::InteractLater(const InteractPlayer& interaction) { StartSequence(DelayedInteract(interaction)); }

Sequence GameControl::DelayedInteract(InteractPlayer interaction) {
    co_await Wait::Seconds(interaction.triggerDelay);
    // Fire() skips a target destroyed meanwhile.
    interaction.Fire();
}

void GameControl::CollectPowerCrystal(std::optional<int> collectLevel) {
    if (levelManager) levelManager->CollectPowerCrystal(collectLevel);
}

bool GameControl::CheckPowerCrystalCollected(std::optional<int> checkLevel, bool isBonus) {
    return levelManager && levelManager->CheckPowerCrystalCollected(checkLevel, isBonus);
}

int GameControl::CountCollectedPowerCrystals() {
    return levelManager ? levelManager->CountCollectedPowerCrystals() : 0;
}

int GameControl::CountCollectedPowerCrystals(Int2 levelRange) {
    if (levelManager) return levelManager->CountCollectedPowerCrystals(levelRange);
    // No catalogue, no crystals: the count is 0, not the width of the range.
    return 0;
}

int GameControl::CountCollectedKeys() { return levelManager ? levelManager->CountCollectedKeys() : 0; }

void GameControl::StartLevel(LevelControl* newLevel) {
    GameSession::Current().level = newLevel;
    if (!newLevel) {
        Log::Error("Trying to start a null level");
        return;
    }
    savedActiveCamera = newLevel->levelCamera ? newLevel->levelCamera : defaultCamera;
    // Missing camera or lighting is logged, and the level still loads: stopping here would leave the player
    // on the loading cover with no way out. The touch input falls back to the main camera.
    if (!activeCamera()) Log::Error("Active Camera is null");
    // The main scene's camera and lighting give way only to the level's own; a level without them keeps them.
    if (defaultCamera && activeCamera() != defaultCamera.Get()) defaultCamera->Owner()->SetActive(false);

    savedActiveLighting = newLevel->levelLighting ? newLevel->levelLighting : defaultLighting;
    if (!activeLighting()) Log::Error("Active Lighting is null");
    if (defaultLighting && activeLighting() != defaultLighting.Get()) defaultLighting->SetActive(false);

    StopSequence(loading);
    StopSequence(running);
    loading = StartSequence(LoadSequence());
}

Sequence GameControl::LoadSequence() {
    Ref<LevelControl> level = thisLevel();
    SetMode(GameMode::StopControls);
    InitialTouch(false);

    co_await Wait::Until([] { return static_cast<bool>(UIControl::inst); });
    UIControl* ui = Ui();
    ui->SetAlienCounter(0);
    ui->ShowSmallGemCount(false);

    if (levelManager) {
        co_await Wait::Until([] { return LevelManager::SceneLoaded(); });
        if (!levelManager || !Ui()) co_return;
        const int levelNo = levelManager->currentLevelNo;
        Ui()->SetProgressIndicators(LevelManager::PlaceInZone(levelNo), LevelManager::ZoneOf(levelNo));
        co_await Wait::NextFrame();
    }
    if (!level || !Ui()) co_return;
    ui = Ui();

    if (level->levelPlayer) level->levelPlayer->SetStartingPos();
    level->SetUpSection();

    UIControl::HideUIElement(ui->loadingMessage);
    const float coverTime = UIControl::HideUIElement(ui->foregroundPanel);
    if (coverTime > 0) co_await Wait::RealSeconds(coverTime);
    if (!level || !Ui()) co_return;
    ui = Ui();

    if (minimalUI) {
        UIControl::ShowUIElement(ui->minLevelStartUI);
    } else {
        if (levelManager && levelManager->AllLevelsAttempted()) UIControl::ShowUIElement(ui->selectTimeZoneButton);
        ui->UpdateChosenSkins();
        UIControl::ShowUIElement(ui->levelStartUI);
        UIControl::HideUIElement(ui->backgroundPanel);
        ui->CheckForNewSkins();
    }
}

void GameControl::RunLevel(float delay) {
    if (!thisLevel()) {
        Log::Warning("RunLevel without a current level");
        return;
    }
    // One run at a time: a second start action must not ride the route twice.
    StopSequence(running);
    running = StartSequence(RunSequence(delay));
}

void GameControl::ShowRevealGemControl() {
    UIControl* ui = Ui();
    if (!ui) return;
    if (scanningForGems) {
        UIControl::HideUIElement(ui->revealGemPlusUI);
        UIControl::HideUIElement(ui->revealGemNumberUI);
        UIControl::HideUIElement(ui->revealGemUnlimitedUI);
        UIControl::ShowUIElement(ui->revealGemsInProgressUI);
    } else {
        if (ui->revealGemNumberUpdate) ui->revealGemNumberUpdate->UpdateText(revealGemUsesLeft());
        UIControl::HideUIElement(ui->revealGemPlusUI);
        UIControl::ShowUIElement(ui->revealGemUnlimitedUI);
        UIControl::HideUIElement(ui->revealGemsInProgressUI);
    }
}

Sequence GameControl::RunSequence(float delay) {
    Ref<LevelControl> level = thisLevel();
    if (UIControl* ui = Ui(); ui && ui->gemCountUIText_Small)
        ui->gemCountUIText_Small->UpdateText(CountCollectedPowerCrystals());
    if (playerInput) {
        playerInput->toolChangeDisabled = false;
        playerInput->panningDisabled = false;
    }
    if (delay > 0) co_await Wait::Seconds(delay);
    if (!level) co_return;

    if (ChangeTool* tools = level->changeTool.Get()) {
        if (!tools->IsActiveAndEnabled())
            tools->Owner()->SetActive(true);
        else if (!level->isActionLevel)
            tools->StartSequence(tools->SwapTools(true));
    }

    if (PlayerCharacter* rig = level->levelPlayer.Get()) {
        // Run on the rig, so a rig unloaded mid-ride ends the ride instead of leaving it dangling here.
        SequenceHandle ride = rig->StartSequence(rig->MoveRoute(&CurrentSection().waypoints));
        co_await ride;
    }
    if (!level) co_return;
    // A search goes on into every further section (and level) until its crystal is collected.
    if (scanningForGems) StartSequence(CheckForGemsAndReveal());

    UIControl* ui = Ui();
    Ref<UITransition> prompt;
    if (!minimalUI && ui) {
        if (level->isActionLevel) {
            if (ui->zapTutorialText) ui->zapTutorialText->SetText(UIControl::kZapPrompt);
            prompt = ui->zapUI;
        } else {
            prompt = ui->findUI;
            ui->SetAlienCounter(level->CountAliensLeft(true));
        }
        UIControl::ShowUIElement(prompt);
    }

    if (level->isActionLevel) {
        if (ui) ui->ShowSmallGemCount(false);
        SetMode(GameMode::Shooting);
    } else {
        if (!minimalUI && !level->isBonusLevel && ui) {
            ShowRevealGemControl();
            ui->ShowSmallGemCount(true);
        }
        SetMode(GameMode::Scanning);
    }

    co_await Wait::Until([] { return Input::PointerDown(); });

    InitialTouch(true);
    if (prompt) UIControl::HideUIElement(prompt);
    // Once per level: the run restarts for every further section, the level started only once.
    if (levelManager && levelStartSentFor != level) {
        levelStartSentFor = level;
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Start, levelManager->currentLevelNo + 1);
    }
}

void GameControl::UseBuyRevealGems() {
    if (!scanningForGems && !revealingGem) {
        ++revealGemUsesUsed;
        scanningForGems = true;
        SaveManager::SaveSettings();
        ShowRevealGemControl();
    }
    // A press during a search checks again.
    StartSequence(CheckForGemsAndReveal());
}

Sequence GameControl::CheckForGemsAndReveal() {
    Ref<LevelControl> level = thisLevel();
    if (!level) co_return;
    const Ref<CollectablePowerCrystal> found = level->CheckForCollectablesInSection();
    if (level->revealGemsFilter) level->revealGemsFilter->Trigger();
    co_await Wait::Seconds(0.5);
    if (!level) co_return;
    UIControl* ui = Ui();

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
        scanningForGems = true;
        revealingGem = true;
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
    if (revealingGem) {
        revealingGem = false;
        SaveManager::SaveSettings();
    }
}

void GameControl::TurnOffFilter() {
    scanningForGems = false;
    revealingGem = false;
    if (LevelControl* level = thisLevel(); level && level->revealGemsFilter) level->revealGemsFilter->ResetTrigger();
    ShowRevealGemControl();
}

std::chrono::system_clock::time_point GameControl::NextNoon(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_mday += 1;
    local.tm_hour = kReminderHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Let the calendar decide on daylight saving for that day.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

LocalNotification GameControl::ReminderFor(int totalRescued, std::chrono::system_clock::time_point now) {
    LocalNotification n;
    n.title = kReminderTitle;
    n.text = fmt::format("Come back! You still have {0} citizens to save!", std::max(0, kCitizensToSave - totalRescued));
    n.fireTime = NextNoon(now);
    n.repeatInterval = std::chrono::hours(24);
    n.smallIcon = kReminderSmallIcon;
    n.largeIcon = kReminderLargeIcon;
    n.customData = kReminderCustomData;
    return n;
}

void GameControl::SendNotification() {
    Services::Notifications().ScheduleRepeating(ReminderFor(totalRescued, Application::Now()));
}

void GameControl::TutorialEvents(int tutorialNo, int stageNo) {
    const std::string name = fmt::format("Tutorial_{0}_Stage_{1}_Completed", tutorialNo, stageNo);
    TarvessaSDK::TrackCustomEvent(name, TarvessaSDK::Provider::AppAnalytics);
    TarvessaSDK::TrackCustomEvent(name, TarvessaSDK::Provider::ProductAnalytics);
}

void GameControl::OnDecisionMade(int inDecision) { decisionNo = inDecision; }

}  // namespace zv
