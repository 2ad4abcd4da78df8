#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/ScanTutorial.h"
#include "tutorials/TutorialHost.h"

#include <string>
#include <vector>

namespace zv {

class Character;
class Outline;
class ShootableObject;
class UITransition;

// Teaches scan-and-zap on one target without speech: outlines it, shows the find hint while the player
// should scan, points at the tool button while the wrong tool is out and shows the zap hint while the player
// should shoot, until the target is zapped or destroyed.
class TutorialHelper : public ScanTutorial {
    ZV_COMPONENT(TutorialHelper)
public:
    static constexpr const char* kDefaultZapText = "Tap to Zap Aliens";

    std::vector<Ref<Outline>> outlines;
    Ref<Character> outlinedCharacter;
    Ref<ShootableObject> outlinedShootableObject;
    std::string zapTutorialString = kDefaultZapText;
    float outlineWidth = 16;
    float outlineDisplaySpeed = 32;
    int tutorialNo = 0;
    bool anyScan = false;
    // The interface's swerve hand shows with the find hint until the player's first hold.
    bool showSwerveHand = false;
    // Run-time.
    bool triggered = false;

    void Start() override;
    void OnDisable() override;
    void Trigger() override;
    void ResetTrigger() override;

    bool CheckReady();
    void DisplayTutorials(bool showFind, bool showZap);
    // A stage is under way (for tests and the bot).
    bool Running() const { return stage.IsRunning(); }
    bool InZapStage() const { return zapping; }

    void CheckLoaded(ReadContext& ctx) const { TutorialHost::CheckTutorialNo(tutorialNo, ctx); }
    static void DescribeFields(FieldTable<TutorialHelper>& t);

private:
    Sequence StartUp();
    Sequence ScanStage();
    void ShowArrow(bool show);
    static void ShowHint(const Ref<UITransition>& hint, bool show);
    void ShowSwerveHand(bool show);
    void OnScannerControl(bool scannerOn, Vec3 worldPos);

    SequenceHandle stage;
    bool zapping = false;
    bool held = false;
    bool listening = false;
};

}  // namespace zv
