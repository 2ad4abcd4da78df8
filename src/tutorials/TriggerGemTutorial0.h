#pragma once

#include "characters/Dialogue.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/GameSession.h"
#include "session/Triggerable.h"
#include "tutorials/TutorialHost.h"

#include <string>
#include <vector>

namespace zv {

class CollectablePowerCrystal;

// The hidden-crystal tutorial: in its section the player is turned towards the level's crystal, told about
// it, given the scanner and must collect it. Where the crystal was collected on an earlier play it says so
// instead and marks itself done.
class TriggerGemTutorial0 : public Triggerable {
    ZV_COMPONENT(TriggerGemTutorial0)
public:
    static constexpr const char* kDefaultName = "Your Big Brain";

    std::string nameNPC = kDefaultName;
    int mySection = 0;
    std::vector<Dialogue> initialTutorialDialogue;
    std::vector<Dialogue> finishTutorialDialogue;
    std::vector<Dialogue> skippedTutorialDialogue;
    int showGemPositionFinish = -1;
    int showGemPositionSkipped = -1;
    Ref<CollectablePowerCrystal> tutorialGem;
    float gemLookTime = 1;
    Vec3 gemLooktargetEuler{0, 0, 0};
    int tutorialNo = 0;
    int tutorialSteps = 1;
    // Run-time.
    bool tutorialRunning = false;

    void Start() override;
    void OnDestroy() override;
    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    virtual Sequence RunTutorial();
    virtual void ShowObject(bool show);

    void CheckLoaded(ReadContext& ctx) const { TutorialHost::CheckTutorialNo(tutorialNo, ctx); }
    static void DescribeFields(FieldTable<TriggerGemTutorial0>& t);

protected:
    // The tutorial's progress; none (logged) for a number out of range, which then never runs.
    std::optional<int> Progress() const;
    bool Offered() const;
    Sequence Arm();
    Sequence Speak(std::vector<Dialogue> lines, int pictureAt);
    // The tutorial crystal is there to be found: not collected, on this play or an earlier one.
    bool GemToFind() const;
    // The end of every path: the picture away, the section released, the stage recorded, the controls back.
    void Finish(int stage, bool save);
    Ref<SceneObject> OverlayObject(bool powerUp) const;
    void ShowOverlay(const Ref<SceneObject>& object, bool show);
    // Sets or clears the flag that holds the section, remembering that this tutorial holds it.
    void Hold(bool hold);

    SequenceHandle running;
    // A scene unloaded under a holding tutorial (a bonus level entered, a restart) lets the section go.
    bool holding = false;
    GameSession::GameMode tookFrom = GameSession::GameMode::Scanning;
};

}  // namespace zv
