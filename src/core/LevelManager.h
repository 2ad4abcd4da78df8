#pragma once

#include "core/LevelFunnel.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "session/Campaign.h"

#include <memory>
#include <optional>
#include <vector>

namespace zv {

// The campaign: which level scenes exist and in what order, where the player stands, which power crystals and
// keys are collected, and the loading of the level scene beside the persistent main scene.
class LevelManager : public Campaign {
    ZV_COMPONENT(LevelManager)
public:
    // Build indices below this are the splash and the main scene, never a level.
    static constexpr int firstLevelBuildIndex = 2;
    static constexpr int mainSceneBuildIndex = 1;

    int chosenFunnel = 0;
    std::vector<LevelFunnel> levelFunnels;

    int currentLevelNo = 0;
    // Keeps growing after the last level: the campaign starts over and currentLevelNo wraps.
    int totalLevelsCompleted = 0;
    int levelSectionsCompleted = 0;
    int highestLevelCompleted = 0;
    // Scene numbers of the levels whose crystal was collected, in order, no duplicates.
    std::vector<int> collectedCrystals;
    // Indices into bonusLevelLinks of the bonus levels whose key was collected, no duplicates.
    std::vector<int> collectedKeys;
    bool sceneLoaded = false;

    void Start() override;

    static bool SceneLoaded();
    int CurrentLevelNo() const override { return currentLevelNo; }
    int TotalLevelsCompleted() const override { return totalLevelsCompleted; }
    int LevelSectionsCompleted() const override { return levelSectionsCompleted; }

    // (totalLevelsCompleted, levelSectionsCompleted, highestLevelCompleted) as saved: after RecordVictory the
    // progress of the level won, though the catalogue moves on only when the next level loads.
    Int3 LevelSaveInfo() const;
    void SetLevelSaveInfo(Int3 info);
    // The chosen funnel's map template; empty without a funnel.
    AssetRef<TemplateAsset> CampaignMap() const;
    int ChosenFunnel() const { return chosenFunnel; }
    void SetChosenFunnel(int value);
    // The chosen funnel, or null when there is none or it lists no level.
    const LevelFunnel* Funnel() const;
    LevelFunnel* Funnel();
    int LevelCount() const;

    // Build index of the current level, -1 (logged) without a funnel.
    int CurrentSceneNo() const override;
    bool AllLevelsAttempted() const override;
    // Index of the bonus level linked to the current level.
    std::optional<int> GetBonusLevelIndex() const;
    // Level index within the campaign for a completed-level count; 0 for an empty funnel.
    int LevelNoFor(int levelsCompleted) const;

    // Each load refuses (with a warning) while another is under way and returns false.
    bool ReloadScene();
    bool LoadNextScene();
    bool LoadSpecificScene(int sceneNo);
    bool LoadTimeZone(int zoneNo) override;
    bool Loading() const;

    // Records a completed section of the current level and saves.
    void SectionCompleted();
    // Saves the current level as won the moment it is won, so a game closed on the win screen resumes at the
    // next level. Counted once: the load of the next level moves the campaign on and clears the record.
    void RecordVictory();
    bool VictoryRecorded() const { return victoryRecorded; }

    // The crystal and key bookkeeping behind GameControl's static operations. A value is a level number from 1
    // (level index + 1), both when checking and when collecting.
    void CollectPowerCrystal(std::optional<int> collectLevel) override;
    bool CheckPowerCrystalCollected(std::optional<int> checkLevel, bool isBonus) const override;
    int CountCollectedPowerCrystals() const override { return static_cast<int>(collectedCrystals.size()); }
    // Crystals of the levels lo <= i < hi of the range (either order); x == y counts level x alone.
    int CountCollectedPowerCrystals(Int2 levelRange) const override;
    int CountCollectedKeys() const override { return static_cast<int>(collectedKeys.size()); }

    // The level scene this catalogue loaded last, while it is loaded.
    Scene* LoadedLevelScene() const { return loadedLevel.Get(); }

    static void DescribeFields(FieldTable<LevelManager>& t);

private:
    Sequence StartSequenceBody();
    Sequence NextScene(bool fromBonus);
    Sequence Reload();
    Sequence SpecificScene(int sceneNo);
    // A valid level build index, else the warning and the fallback.
    int CheckedBuildIndex(int buildIndex, int fallback) const;
    Sequence MakeMainActive();
    Sequence UnloadLevel(Scene* scene);
    // The operation is the caller's local: the caller awaits this, so it outlives the wait.
    Sequence FinishLoad(const std::shared_ptr<AsyncOperation>& load, bool hideLoadingMessage);
    // The level scene to replace: the one loaded here, else the active scene when it is a level, else the
    // scene of the current level.
    Scene* LevelSceneToUnload() const;
    void UnlockKeySkins() const;
    void UpdateSmallGemCount() const;
    void Save() const;
    // The progress numbers once the current level is won: what NextScene moves the campaign to.
    Int3 ProgressAfterWin() const;

    Ref<Scene> loadedLevel;
    bool victoryRecorded = false;
    SequenceHandle loading;
};

}  // namespace zv
