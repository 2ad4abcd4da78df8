#pragma once

#include "core/BonusPortalServices.h"
#include "core/LevelOutcomeScreens.h"
#include "core/RevealGemSearch.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/services/LocalNotification.h"
#include "session/GameHost.h"
#include "session/GameSession.h"
#include "session/InteractPlayer.h"
#include "session/SessionLink.h"
#include "tutorials/TutorialHost.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zv {

class CameraControl;
class LevelControl;
class LevelManager;
class PlayerInput;
class SkinManager;
struct Section;

// The one component that lives for the whole run: the game mode, the running level, the start and run
// of each section, the dispatch of a level's outcome and of trigger interactions, and the daily reminder.
class GameControl : public GameHost, public TutorialHost {
    ZV_COMPONENT(GameControl)
public:
    using GameMode = GameSession::GameMode;
    enum class StopAfterSection { Never = 0, Always = 1, By_Section = 2 };

    static constexpr int kTutorialCount = 4;
    static_assert(kTutorialCount == TutorialHost::kTutorialCount);
    // The reminder counts down from this many citizens.
    static constexpr int kCitizensToSave = 163;
    static constexpr int kReminderHour = 12;
    static constexpr const char* kReminderTitle = "Don't let the Zozez Evur Win!";
    static constexpr const char* kReminderSmallIcon = "icon_0";
    static constexpr const char* kReminderLargeIcon = "icon_1";
    static constexpr const char* kReminderCustomData = "Opened from Notification";
    static constexpr const char* kBonusDistrictName = "Secret portal";
    static constexpr const char* kBonusChestLine = "What have we here?";
    static constexpr const char* kSkinChestLine = "This will help you blend in!";
    static constexpr const char* kStorePagePrefix = "market://details?id=";

    // The run's events and managers, kept on the session under the names the game has always used.
    static inline SessionEvent<&GameSession::OnVictory> OnVictory;
    static inline SessionEvent<&GameSession::OnBonusActionFail> OnBonusActionFail;
    static inline SessionRef<GameControl, &GameSession::game> inst;
    // May be empty when a level scene runs on its own.
    static inline SessionRef<LevelManager, &GameSession::campaign> levelManager;
    static inline SessionRef<PlayerInput, &GameSession::playerInput> playerInput;
    static inline SessionRef<SkinManager, &GameSession::skinManager> skinManager;

    // Designer-set.
    bool minimalUI = false;
    StopAfterSection stopAfterSection = StopAfterSection::Never;
    std::string googlePlayBundleID;
    Ref<CameraControl> defaultCamera;
    Ref<SceneObject> defaultLighting;
    int totalRescued = 0;  // the start; every rescue adds one, and the save keeps it
    Ref<SceneObject> eventSystemGO;

    // Run-time.
    Ref<CameraControl> savedActiveCamera;
    Ref<SceneObject> savedActiveLighting;
    bool rewardRejected = false;
    bool rewardAccepted = false;
    bool alreadyRated = false;
    std::vector<int> tutorialProgress = std::vector<int>(kTutorialCount, 0);
    int freeRevealGemGiven = 0;
    int revealGemUsesAcquired = 0;
    int revealGemUsesUsed = 0;
    // The reveal-gem search: under way (only collecting the revealed crystal clears it), and a crystal found
    // and on show (the section's completion waits for it).
    bool scanningForGems = false;
    bool revealingGem = false;
    bool secretTutorialActive = false;
    int rvCount = 0;
    int decisionNo = -1;
    RevealGemSearch gemSearch{*this};

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    int revealGemUsesLeft() const { return revealGemUsesAcquired - revealGemUsesUsed; }
    // The mode and the first touch live on the session; these read and write them there.
    GameMode gameMode() const { return GameSession::Current().mode; }
    LevelControl* thisLevel() const;
    bool tutorialActive() const { return secretTutorialActive; }
    void tutorialActive(bool value) { secretTutorialActive = value; }

    static LevelControl* CurrentLevel();
    static Section& CurrentSection() { return GameSession::Current().CurrentSection(); }
    static CameraControl* activeCamera();
    static SceneObject* activeLighting();
    static void SetMode(GameMode newMode);
    static GameMode CurrentMode();
    static bool InitialTouch();
    static void InitialTouch(bool value);
    // true sets rewardAccepted, false sets rewardRejected; neither is cleared here.
    static void RewardAccepted(bool value);

    // Ends the level: victory raises OnVictory and starts the victory sequence, failure the failure one.
    static void LevelOutcome(bool victory);
    // A loss with the reason the failure screen gives.
    static void LevelOutcome(bool victory, GameSession::FailReason reason);

    // Fires an interaction at once, or after its delay in game time on a sequence owned by the game
    // controller (which outlives levels); a target gone by then is skipped.
    static void Interact(const InteractPlayer& interaction);

    // Crystal and key bookkeeping on the level catalogue's lists; level numbers count from 1.
    static void CollectPowerCrystal(std::optional<int> collectLevel = std::nullopt);
    static bool CheckPowerCrystalCollected(std::optional<int> checkLevel, bool isBonus);
    static int CountCollectedPowerCrystals();
    static int CountCollectedPowerCrystals(Int2 levelRange);
    static int CountCollectedKeys();

    void StartLevel(LevelControl* newLevel);
    void RunLevel(float delay) override;
    // True between RunLevel (or a section's completion) starting the run and the first touch ending it.
    bool Running() const { return running.IsRunning(); }

    void SendNotification();
    // The reminder as it would be scheduled at `now` (local time).
    static LocalNotification ReminderFor(int totalRescued, std::chrono::system_clock::time_point now);
    // Noon of the local day after `now`.
    static std::chrono::system_clock::time_point NextNoon(std::chrono::system_clock::time_point now);

    void OnDecisionMade(int inDecision);
    // The game's analytics events (see GameAnalytics).
    void TutorialEvents(int tutorialNo, int stageNo);
    void RVEvents(Int2 offerCode, bool victory);

    // The reveal-gem button and the collected crystal ending the search (see RevealGemSearch).
    void UseBuyRevealGems() override { gemSearch.UseBuyRevealGems(); }
    void TurnOffFilter() override { gemSearch.TurnOffFilter(); }
    void SaveGame() override;

    // The level's outcome: the end-of-level screens, the reward, and the next scene or the reload
    // (see LevelOutcomeScreens).
    Sequence Victory() { return outcomeScreens.Victory(); }
    Sequence Fail() { return outcomeScreens.Fail(); }
    Sequence ClaimSkin(Int2 offerCode) { return outcomeScreens.ClaimSkin(offerCode); }
    Sequence AndroidRateUs() { return outcomeScreens.AndroidRateUs(); }

    // What the game's folders reach through the session.
    void DispatchOutcome(bool victory) override { LevelOutcome(victory); }
    void InteractLater(const InteractPlayer& interaction) override;
    CameraControl* ActiveCamera() const override { return activeCamera(); }
    void RewardAnswered(bool accepted) override { RewardAccepted(accepted); }
    bool ScanningForGems() const override { return scanningForGems; }
    bool RevealingGem() const override { return revealingGem; }
    int RevealGemUsesLeft() const override { return revealGemUsesLeft(); }
    BonusPortalHost* PortalHost() override { return &portalServices; }
    // What the tutorials reach.
    std::vector<int>& TutorialProgress() override { return tutorialProgress; }
    bool TutorialActive() const override { return secretTutorialActive; }
    void SetTutorialActive(bool active) override { secretTutorialActive = active; }
    void SendTutorialEvent(int tutorialNo, int stageNo) override { TutorialEvents(tutorialNo, stageNo); }
    bool MinimalUI() const override { return minimalUI; }
    void GrantRevealGemUse() override { ++revealGemUsesAcquired; }
    void SaveTutorials() override { SaveGame(); }
    bool SetBonusResumeSection(int section) override;
    int CampaignLevelCount() const override;
    Sequence ShowRewardedAdvert(bool* granted) override;
    void ReportMissedGemsAdvert() override { RVEvents(Int2(-1, 2), false); }

    static void DescribeFields(FieldTable<GameControl>& t);

private:
    Sequence LoadSequence();
    Sequence RunSequence(float delay);
    Sequence DelayedInteract(InteractPlayer interaction);
    Sequence CheckForGemsAndReveal() { return gemSearch.CheckForGemsAndReveal(); }
    void ShowRevealGemControl() { gemSearch.ShowRevealGemControl(); }
    // Marks every unlocked skin claimed (the offers rejected during the last run are claimed now).
    void ClaimUnlockedSkins();
    template <typename T>
    static T* FindManager(T* current, SceneObject* owner);

    LevelOutcomeScreens outcomeScreens{*this};
    BonusPortalServices portalServices;
    SequenceHandle loading;
    SequenceHandle running;
    // The level whose level-start event went out, so a run restarted for a further section does not resend it.
    Ref<LevelControl> levelStartSentFor;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::GameControl::StopAfterSection, "Never", "Always", "By_Section");
