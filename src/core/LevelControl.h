#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "session/Level.h"
#include "session/Section.h"
#include "session/SessionLink.h"
#include "session/Triggerable.h"
#include "tools/ChangeTool.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"

#include <vector>

namespace zv {

class Character;
class Collectable;
class CollectablePowerCrystal;
class ShootableObject;

// The level scene's own controller: what the level is made of (camera, lighting, rig, tools, sections) and,
// while it runs, who can be hit in each section, how many enemies are left and when a section is done.
class LevelControl : public Level {
    ZV_COMPONENT(LevelControl)
public:
    static inline SessionEvent<&GameSession::OnJammed> OnJammed;

    // Designer-set, beside what every folder reads of the level (on Level).
    Ref<SceneObject> levelLighting;
    float defaultMoveSpeed = 3;
    int rescueCounter = 0;
    Ref<Triggerable> revealGemsFilter;
    // The section whose completion has started; a section completes at most once.
    int sectionCompleteCRRunning = -1;

    void Start() override;

    ZonePicker* MapPicker() const override;
    OverlayCameraSource* RewardOverlay() const override;
    ScannerAim* ScannerAiming() const override;

    // Some section of this level has not been completed yet (the level was ended early after a section).
    bool SectionsRemain() const { return sectionCompleteCRRunning < currentSection; }

    void RegisterCharacter(std::vector<Ref<SceneObject>> colliderObjects, Character* character, int sectionNo) override;
    void RegisterShootableObject(std::vector<Ref<SceneObject>> colliderObjects, ShootableObject* object,
                                 int sectionNo) override;
    void RegisterCollectable(SceneObject* colliderObject, Collectable* collectable, int sectionNo) override;
    Collectable* GetCollectableFromList(SceneObject* colliderObject) const override;
    void RemoveCollectableFromList(Collectable* collectable) override;
    CollectablePowerCrystal* CheckForCollectablesInSection() const;

    // toBeZapped: enemies still to be hit (the count at the moment of a zap); otherwise enemies not yet dead.
    int CountAliensLeft(bool toBeZapped) const;
    void CheckAliensLeft(bool toBeZapped) override;
    Sequence SectionCompleted();

    void GunHit(SceneObject* hitObject, Vec3 hitPoint) override;
    void GunMiss(Vec3 missPos) override;
    Sequence SwapTool() override;
    bool ScannerJammed() const override;
    void AbducteeRescued() override;
    void HideAllTools(float delay) override;
    SceneObject* ToolSwitcherObject() const override;
    float ToolSwapTime() const override;
    void PortalLayerVisibility(bool throughPortal) override;
    void SetUpSection();
    // Waypoints left without a speed take defaultMoveSpeed (applied when level data is checked).
    void ValidateRouteSpeeds();

    static void DescribeFields(FieldTable<LevelControl>& t);
    // Run by the loader on every level it builds: data the game could load but never finish is refused.
    void CheckLoaded(ReadContext& ctx) const;

private:
    Sequence StartSequenceBody();
    Sequence GunHitSequence(Ref<SceneObject> hitObject);
    void SetUpMap();
};

}  // namespace zv
