#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Section.h"

#include <vector>

namespace zv {

class CameraControl;
class ChangeTool;
class Character;
class Collectable;
class DisplayReward;
class Gun;
class MapControl;
class OverlayCameraSource;
class PlayerCharacter;
class Scanner;
class ScannerAim;
class ShootableObject;
class ZonePicker;

// The level being played, as the game's folders see it: what it is made of (designer-set on the level's
// controller, which is the one implementation), where play is, and the registrations, hits and counts the
// characters, tools and input report to it.
class Level : public Component {
public:
    bool isActionLevel = false;
    bool isBonusLevel = false;
    Ref<CameraControl> levelCamera;
    Ref<PlayerCharacter> levelPlayer;
    Ref<Scanner> levelScanner;
    Ref<Gun> levelGun;
    Ref<ChangeTool> changeTool;
    int currentSection = 0;
    std::vector<Section> sections = std::vector<Section>(1);
    // Ground rectangles: x strictly between components 1 and 3, z strictly between components 2 and 4.
    std::vector<Vec4> noZapMoveZone;
    Ref<DisplayReward> displayReward;
    Ref<MapControl> mapControl;
    bool applyPortalLayerVisibility = false;
    int defaultZoneNo = 0;

    int SectionCount() const { return static_cast<int>(sections.size()); }
    bool SectionInRange(int sectionNo) const { return sectionNo >= 0 && sectionNo < SectionCount(); }

    // The touch input's view of the level's map, reward display and scanner; empty where there is none.
    virtual ZonePicker* MapPicker() const = 0;
    virtual OverlayCameraSource* RewardOverlay() const = 0;
    virtual ScannerAim* ScannerAiming() const = 0;

    virtual void RegisterCharacter(std::vector<Ref<SceneObject>> colliderObjects, Character* character,
                                   int sectionNo) = 0;
    virtual void RegisterShootableObject(std::vector<Ref<SceneObject>> colliderObjects, ShootableObject* object,
                                         int sectionNo) = 0;
    virtual void RegisterCollectable(SceneObject* colliderObject, Collectable* collectable, int sectionNo) = 0;
    virtual Collectable* GetCollectableFromList(SceneObject* colliderObject) const = 0;
    virtual void RemoveCollectableFromList(Collectable* collectable) = 0;

    // toBeZapped: enemies still to be hit (the count at the moment of a zap); otherwise enemies not yet dead.
    virtual void CheckAliensLeft(bool toBeZapped) = 0;
    virtual bool ScannerJammed() const = 0;
    virtual void GunHit(SceneObject* hitObject, Vec3 hitPoint) = 0;
    virtual void GunMiss(Vec3 missPos) = 0;
    virtual Sequence SwapTool() = 0;
    // false: every character but an exposed alien is drawn only through a window (a portal room's);
    // true: their default layers again.
    virtual void PortalLayerVisibility(bool throughPortal) = 0;
    // A captive set free: one more on the level's rescue counter, shown by the interface.
    virtual void AbducteeRescued() = 0;
    // The tool switcher as the boss sequences drive it; nothing (or none, or 0) without one.
    virtual void HideAllTools(float delay) = 0;
    virtual SceneObject* ToolSwitcherObject() const = 0;
    virtual float ToolSwapTime() const = 0;
};

}  // namespace zv
