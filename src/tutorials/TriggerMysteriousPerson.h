#pragma once

#include "characters/Dialogue.h"
#include "platform/data/Asset.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <string>
#include <vector>

namespace zv {

class Animator;
class ReadContext;
class TriggerWaypoint;

// A mysterious figure that teleports in on the route, counts the crystals the player missed in a range of
// levels and offers them for a rewarded advert; once a scene, and only when crystals are missing. The route
// waits at its gate until the visit ends.
class TriggerMysteriousPerson : public Triggerable {
    ZV_COMPONENT(TriggerMysteriousPerson)
public:
    static constexpr const char* kDefaultName = "?????";
    static constexpr const char* kDefaultZoneName = "this time zone";
    static constexpr const char* kMissedText = "You missed {0} gems in {1}";
    static constexpr float kTeleportSeconds = 1.2f;
    static constexpr float kSettleSeconds = 0.6f;

    Ref<Animator> mysteriousCharacterAnimator;
    AssetRef<TemplateAsset> teleportGO;
    Ref<TriggerWaypoint> triggerWaypoint;
    float lookTime = 1;
    std::string mysteriousName = kDefaultName;
    std::string timeZoneName = kDefaultZoneName;
    // Level numbers x <= n < y, counted from 1 as the catalogue counts them.
    Int2 levelsToCheck{0, 6};
    std::vector<Dialogue> openingDialogue;
    std::vector<Dialogue> offerDialogue;
    std::vector<Dialogue> acceptedDialogue;
    std::vector<Dialogue> refusedDialogue;
    std::vector<Dialogue> handOverGemsDialogue;
    // Run-time.
    Quat resetRotation{1, 0, 0, 0};
    int decision = -1;
    bool visitStarted = false;

    void Start() override;
    void OnDisable() override;
    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void OnDecisionMade(int inDecision) { decision = inDecision; }

    // The levels of the range whose crystal is missing; numbers outside the campaign are left out (logged).
    std::vector<int> MissingLevels() const;
    // The offer speech: the opening, then the offer with its first line telling the count. The designer's
    // lines are copied, not rewritten.
    std::vector<Dialogue> OfferSpeech(int missing) const;
    bool Visiting() const { return visit.IsRunning(); }

    // The range must count levels from 1, as the catalogue does.
    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<TriggerMysteriousPerson>& t);

private:
    Sequence Visit();
    Sequence Teleport(bool teleportIn);
    Sequence Speak(std::vector<Dialogue> lines);
    void ReleaseRoute();
    SceneObject* Figure() const;

    SequenceHandle visit;
    bool listening = false;
};

}  // namespace zv
