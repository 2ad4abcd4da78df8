/*
 * Runs the game from start-up to the outcome of each level. Awake claims the single instance,
 * finds the managers, loads the save and grants the starting extras. StartLevel then takes a level
 * and starts LoadSequence, which prepares it under the loading cover and shows the start screen;
 * RunLevel starts RunSequence, which rides to the section and waits for the first touch;
 * LevelOutcome starts the closing sequence. Mode, first touch and current level live on the
 * session, and the sequences check their objects again after waits because a level can be unloaded
 * meanwhile.
 */
#include "core/GameControl.h"

#include "core/DailyReminder.h"
#include "core/GameAnalytics.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "core/RemoteSettings.h"
#include "core/RewardedAdvert.h"
#include "core/SaveFile.h"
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
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

namespace zv {

// These are the designer-set fields; run-time state is left out of the table.
void GameControl::DescribeFields(FieldTable<GameControl>& t) {
    t.Add("minimalUI", &GameControl::minimalUI)
        .Add("stopAfterSection", &GameControl::stopAfterSection)
        .Add("googlePlayBundleID", &GameControl::googlePlayBundleID)
        .Add("defaultCamera", &GameControl::defaultCamera)
        .Add("defaultLighting", &GameControl::defaultLighting)
        .Add("totalRescued", &GameControl::totalRescued)
        .Add("eventSystemGO", &GameControl::eventSystemGO);
}

// Prefers the manager already known, then one on the controller's own object, and searches the
// whole scene only as a last resort. The result may be null, which the caller has to handle.
template <typename T>
T* GameControl::FindManager(T* current, SceneObject* owner) {
    if (current) return current;
    if (T* own = owner->GetComponent<T>()) return own;
    return Engine::Current().FindObjectOfType<T>();
}

// The order matters: the instance is claimed first, the managers are found before the load that
// depends on them, and the free gems and skin claims come after the load so that they build on the
// saved values and go into the save that follows.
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

    // A development run keeps the designer's minimalUI and leaves haptics, frame rate and back key
    // as they are.
    if (!Application::IsDevRun()) {
        minimalUI = false;
        Services::Haptics().SetEnabled(true);
        Application::SetTargetFrameRate(60);
        Application::SetBackKeyLeavesApp(true);
    }

    levelManager = FindManager(levelManager.Get(), Owner());
    if (!levelManager) Log::Error("Level Manager Script not found");
    if (levelManager) {
        SaveManager::LoadSettings();
        // After the load: the reminder counts the citizens the saved plays rescued.
        SendNotification();
    }

    // freeRevealGemGiven doubles as the mark that the grant was made: once it is 1 or more,
    // nothing is added again. A configured amount of 0 adds nothing and leaves the grant open for
    // a later start.
    if (freeRevealGemGiven < 1) {
        freeRevealGemGiven = RemoteConfigValues::startWith_x_revealGems;
        revealGemUsesAcquired = SaveFile::CountUp(revealGemUsesAcquired, freeRevealGemGiven);
    }

    if (skinManager) {
        ClaimUnlockedSkins();
        // Only with all three owners present: a partial save would replace the player's progress with defaults.
        if (levelManager) SaveManager::SaveSettings();
    }
    RemoteSettings::Start(*this);
}

// Stores the section in the z of the chosen funnel's first link. False means nothing was stored.
bool GameControl::SetBonusResumeSection(int section) {
    LevelManager* catalogue = levelManager.Get();
    if (!catalogue) return false;
    const int chosen = catalogue->chosenFunnel;
    // Tested as a signed number before the cast, since -1 turned into size_t would be a huge
    // index.
    if (chosen < 0 || chosen >= static_cast<int>(catalogue->levelFunnels.size())) {
        Log::Error("Chosen funnel {0} out of range", chosen);
        return false;
    }
    std::vector<Int3>& links = catalogue->levelFunnels[static_cast<std::size_t>(chosen)].bonusLevelLinks;
    if (links.empty()) {
        Log::Error("Funnel {0} has no bonus level links", chosen);
        return false;
    }
    links[0].z = section;
    return true;
}

int GameControl::CampaignLevelCount() const {
    LevelManager* catalogue = levelManager.Get();
    const LevelFunnel* funnel = catalogue ? catalogue->Funnel() : nullptr;
    return funnel ? funnel->levelCount() : 0;
}

Sequence GameControl::ShowRewardedAdvert(bool* granted) { return RewardedAdvert::Show(this, granted); }

void GameControl::SaveGame() {
    // As at start-up: without the catalogue a save would replace the player's progress with defaults.
    if (levelManager && skinManager) SaveManager::SaveSettings();
}

void GameControl::OnDisable() { UIControl::OnDecisionMade.Unsubscribe(this, &GameControl::OnDecisionMade); }

// A duplicate destroyed by Awake also comes through here, and must not clear the reference to the
// controller in charge.
void GameControl::OnDestroy() {
    if (inst.Get() == this) inst = nullptr;
}

// Losing focus plans the reminder again, so it uses the latest rescue count and falls on the day
// after the player last left.
void GameControl::OnApplicationFocus(bool focused) {
    if (inst.Get() != this) return;
    if (focused)
        Services::Notifications().Initialize();
    else
        SendNotification();
}

// The assignment works both ways: a skin that is not unlocked also loses its claimed mark. The
// caller makes sure skinManager is set.
void GameControl::ClaimUnlockedSkins() {
    for (auto& library : skinManager->skinLibrarys)
        for (auto& skin : library.skins) skin.claimed = skin.unlocked;
}

// The cast is unchecked and relies on StartLevel having stored a LevelControl; a null level stays
// null.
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

// Two flags instead of one let a waiting sequence tell accepted, rejected and not yet answered
// apart.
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
    if (UIControl* ui = UIControl::inst.Get()) {
        ui->SetAlienCounter(0);
        ui->ShowSmallGemCount(false);
    }
    // OnVictory handlers run before the victory sequence starts. Either sequence belongs to the
    // controller, so unloading the level does not end it.
    if (victory) {
        OnVictory.Raise();
        self->StartSequence(self->Victory());
    } else {
        self->StartSequence(self->Fail());
    }
}

void GameControl::LevelOutcome(bool victory, GameSession::FailReason reason) {
    // Stored before the dispatch, because the failure sequence starts inside that call. A victory
    // leaves the previous reason untouched.
    if (!victory) GameSession::Current().failReason = reason;
    LevelOutcome(victory);
}

void GameControl::Interact(const InteractPlayer& interaction) { GameSession::Current().Interact(interaction); }

void GameControl::InteractLater(const InteractPlayer& interaction) { StartSequence(DelayedInteract(interaction)); }

// Takes its own copy of the interaction, since the caller's may be gone once the delay is over.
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
    // A null level is stored too, so CurrentLevel() stops returning the previous one.
    GameSession::Current().level = newLevel;
    if (!newLevel) {
        Log::Error("Trying to start a null level");
        return;
    }
    // Must be set before the activeCamera() calls below, which read it. The lighting follows the
    // same pattern.
    savedActiveCamera = newLevel->levelCamera ? newLevel->levelCamera : defaultCamera;
    // Missing camera or lighting is logged, and the level still loads: stopping here would leave the player
    // on the loading cover with no way out. The touch input falls back to the main camera.
    if (!activeCamera()) Log::Error("Active Camera is null");
    // The main scene's camera and lighting give way only to the level's own; a level without them keeps them.
    if (defaultCamera && activeCamera() != defaultCamera.Get()) defaultCamera->Owner()->SetActive(false);

    savedActiveLighting = newLevel->levelLighting ? newLevel->levelLighting : defaultLighting;
    if (!activeLighting()) Log::Error("Active Lighting is null");
    if (defaultLighting && activeLighting() != defaultLighting.Get()) defaultLighting->SetActive(false);

    // A load or run left from the previous level could still be waiting and would otherwise wake
    // up and act on the new one.
    StopSequence(loading);
    StopSequence(running);
    loading = StartSequence(LoadSequence());
}

// Keeps its own reference to the level, because the session's current level can change during the
// waits.
Sequence GameControl::LoadSequence() {
    Ref<LevelControl> level = thisLevel();
    SetMode(GameMode::StopControls);
    InitialTouch(false);

    co_await Wait::Until([] { return static_cast<bool>(UIControl::inst); });
    UIControl* ui = UIControl::inst.Get();
    ui->SetAlienCounter(0);
    ui->ShowSmallGemCount(false);

    if (levelManager) {
        co_await Wait::Until([] { return LevelManager::SceneLoaded(); });
        // The wait may have outlasted the catalogue or the interface, so both are looked up again
        // instead of using the earlier pointer.
        if (!levelManager || !UIControl::inst.Get()) co_return;
        const int levelNo = levelManager->currentLevelNo;
        UIControl::inst.Get()->SetProgressIndicators(LevelManager::PlaceInZone(levelNo), LevelManager::ZoneOf(levelNo));
        co_await Wait::NextFrame();
    }
    if (!level || !UIControl::inst.Get()) co_return;
    ui = UIControl::inst.Get();

    // The player is placed and the section set up while foregroundPanel still covers the screen,
    // so neither step is seen.
    if (level->levelPlayer) level->levelPlayer->SetStartingPos();
    level->SetUpSection();

    UIControl::HideUIElement(ui->loadingMessage);
    const float coverTime = UIControl::HideUIElement(ui->foregroundPanel);
    // Waits in real time, so a changed game speed does not stretch the wait; a hide time of 0 goes
    // straight on.
    if (coverTime > 0) co_await Wait::RealSeconds(coverTime);
    if (!level || !UIControl::inst.Get()) co_return;
    ui = UIControl::inst.Get();

    // The load ends with a start screen and does not begin the run itself; that takes a call to
    // RunLevel.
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

// Carries one section from its start to the first touch: tools, ride, prompt, then the mode that
// lets the player act. Since the mode is set after the ride, neither shooting nor scanning is
// switched on by this sequence while the rig is still moving.
Sequence GameControl::RunSequence(float delay) {
    Ref<LevelControl> level = thisLevel();
    if (UIControl* ui = UIControl::inst.Get(); ui && ui->gemCountUIText_Small)
        ui->gemCountUIText_Small->UpdateText(CountCollectedPowerCrystals());
    if (playerInput) {
        playerInput->toolChangeDisabled = false;
        playerInput->panningDisabled = false;
    }
    if (delay > 0) co_await Wait::Seconds(delay);
    if (!level) co_return;

    // Inactive tools are switched on. Tools already active, as after an earlier section, are
    // swapped instead, except in an action level, where they stay as they are.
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
    if (scanningForGems) gemSearch.StartCheck();

    UIControl* ui = UIControl::inst.Get();
    // Stays empty with the minimal interface, which makes the hide after the first touch a no-op.
    Ref<UITransition> prompt;
    if (!minimalUI && ui) {
        if (level->isActionLevel) {
            if (ui->zapTutorialText) ui->zapTutorialText->SetText(UIControl::kZapPrompt);
            prompt = ui->zapUI;
        } else {
            prompt = ui->findUI;
        }
        // An action level says how many aliens are left too.
        ui->SetAlienCounter(level->CountAliensLeft(true));
        UIControl::ShowUIElement(prompt);
    }

    if (level->isActionLevel) {
        if (ui) ui->ShowSmallGemCount(false);
        SetMode(GameMode::Shooting);
    } else {
        // The reveal-gem button is offered only while scanning in an ordinary level with the full
        // interface, not in action or bonus levels.
        if (!minimalUI && !level->isBonusLevel && ui) {
            ShowRevealGemControl();
            ui->ShowSmallGemCount(true);
        }
        SetMode(GameMode::Scanning);
    }

    // Running() stays true through this wait, so the run counts as under way until the player
    // touches the screen.
    co_await Wait::Until([] { return Input::PointerDown(); });

    InitialTouch(true);
    if (prompt) UIControl::HideUIElement(prompt);
    // Once per level: the run restarts for every further section, the level started only once.
    if (levelManager && levelStartSentFor != level) {
        levelStartSentFor = level;
        // currentLevelNo counts from 0 and the event from 1: the first level is sent as 1.
        TarvessaSDK::TrackLevelEvents(TarvessaSDK::LevelEventType::Start, levelManager->currentLevelNo + 1);
    }
}

std::chrono::system_clock::time_point GameControl::NextNoon(std::chrono::system_clock::time_point now) {
    return DailyReminder::NextNoon(now);
}

LocalNotification GameControl::ReminderFor(int totalRescued, std::chrono::system_clock::time_point now) {
    return DailyReminder::For(totalRescued, now);
}

void GameControl::SendNotification() { DailyReminder::Schedule(totalRescued); }

void GameControl::TutorialEvents(int tutorialNo, int stageNo) { GameAnalytics::TutorialEvents(tutorialNo, stageNo); }

void GameControl::RVEvents(Int2 offerCode, bool victory) { GameAnalytics::RVEvents(offerCode, victory); }

// Only records the answer. decisionNo is -1 until a first decision arrives, and a later one
// overwrites it.
void GameControl::OnDecisionMade(int inDecision) { decisionNo = inDecision; }

}  // namespace zv
