#pragma once

#include "core/Section.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "tools/ChangeTool.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"
#include "triggers/Triggerable.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Character;
class Collectable;
class CollectablePowerCrystal;
class ShootableObject;

// The level scene's own controller: what the level is made of (camera, lighting, rig, tools, sections) and,
// while it runs, who can be hit in each section, how many enemies are left and when a section is done.
class LevelControl : public Component {
    ZV_COMPONENT(LevelControl)
public:
    static inline Event<bool> OnJammed;

    bool isActionLevel = false;
    bool isBonusLevel = false;
    Ref<CameraControl> levelCamera;
    Ref<SceneObject> levelLighting;
    Ref<PlayerCharacter> levelPlayer;
    Ref<Scanner> levelScanner;
    Ref<Gun> levelGun;
    Ref<ChangeTool> changeTool;
    float defaultMoveSpeed = 3;
    int rescueCounter = 0;
    int currentSection = 0;
    std::vector<Section> sections = std::vector<Section>(1);
    // Ground rectangles: x strictly between components 1 and 3, z strictly between components 2 and 4.
    std::vector<Vec4> noZapMoveZone;
    Ref<DisplayReward> displayReward;
    Ref<MapControl> mapControl;
    bool applyPortalLayerVisibility = false;
    int defaultZoneNo = 0;
    Ref<Triggerable> revealGemsFilter;
    // The section whose completion has started; a section completes at most once.
    int sectionCompleteCRRunning = -1;

    void Start() override;

    int SectionCount() const { return static_cast<int>(sections.size()); }
    bool SectionInRange(int sectionNo) const { return sectionNo >= 0 && sectionNo < SectionCount(); }
    // Some section of this level has not been completed yet (the level was ended early after a section).
    bool SectionsRemain() const { return sectionCompleteCRRunning < currentSection; }

    void RegisterCharacter(std::vector<Ref<SceneObject>> colliderObjects, Character* character, int sectionNo);
    void RegisterShootableObject(std::vector<Ref<SceneObject>> colliderObjects, ShootableObject* object,
                                 int sectionNo);
    void RegisterCollectable(SceneObject* colliderObject, Collectable* collectable, int sectionNo);
    Collectable* GetCollectableFromList(SceneObject* colliderObject) const;
    void RemoveCollectableFromList(Collectable* collectable);
    CollectablePowerCrystal* CheckForCollectablesInSection() const;

    // toBeZapped: enemies still to be hit (the count at the moment of a zap); otherwise enemies not yet dead.
    int CountAliensLeft(bool toBeZapped) const;
    void CheckAliensLeft(bool toBeZapped);
    Sequence SectionCompleted();

    void GunHit(SceneObject* hitObject, Vec3 hitPoint);
    void GunMiss(Vec3 missPos);
    Sequence SwapTool();
    bool ScannerJammed() const;
    void AbducteeRescued();
    void PortalLayerVisibility(bool throughPortal);
    void SetUpSection();
    // Waypoints left without a speed take defaultMoveSpeed (applied when level data is checked).
    void ValidateRouteSpeeds();

    static void DescribeFields(FieldTable<LevelControl>& t);

private:
    Sequence StartSequenceBody();
    Sequence GunHitSequence(Ref<SceneObject> hitObject);
    void SetUpMap();
};

}  // namespace zv
