#pragma once

#include "characters/Dialogue.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/GameSession.h"
#include "session/Triggerable.h"
#include "tutorials/TutorialHost.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

class BonusLevelEntrance;

// The bonus-portal tutorial: in its section the player is turned towards the portal, told about it, given the
// scanner and must deal with its offer. A bonus level entered meanwhile returns to the next section.
class TriggerPortalTutorial : public Triggerable {
    ZV_COMPONENT(TriggerPortalTutorial)
public:
    static constexpr const char* kDefaultName = "Your Big Brain";

    std::string nameNPC = kDefaultName;
    int mySection = 1;
    std::vector<Dialogue> initialTutorialDialogue;
    Ref<BonusLevelEntrance> tutorialPortal;
    float portalLookTime = 1;
    Vec3 portalLooktargetEuler{0, 0, 0};
    int tutorialNo = 0;
    int tutorialSteps = 1;
    // Run-time.
    bool tutorialRunning = false;

    void Start() override;
    void OnDestroy() override;
    void Trigger() override;
    // Marks the tutorial done without running it.
    void ResetTrigger() override;

    Sequence RunTutorial();

    void CheckLoaded(ReadContext& ctx) const { TutorialHost::CheckTutorialNo(tutorialNo, ctx); }
    static void DescribeFields(FieldTable<TriggerPortalTutorial>& t);

private:
    bool Offered() const;
    Sequence Arm();
    void Hold(bool hold);

    // This tutorial set the flag that holds the section: a scene unloaded under it (the bonus level entered)
    // lets it go.
    bool holding = false;
};

}  // namespace zv
