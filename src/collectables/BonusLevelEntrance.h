#pragma once

#include "characters/Dialogue.h"
#include "collectables/Collectable.h"
#include "platform/animation/AnimationCurve.h"
#include "session/InteractPlayer.h"
#include "session/Waypoint.h"

#include <string>
#include <vector>

namespace zv {

class BonusPortalHost;

// A wobbling portal hidden in a section of a regular level. Scanned up, it turns the view to itself, says
// what the player thinks of it and offers the bonus level linked to this level: accepted, the player rides
// into it and the bonus level loads; declined, scanning goes on and the portal can be scanned again.
class BonusLevelEntrance : public Collectable {
    ZV_COMPONENT(BonusLevelEntrance)
public:
    static constexpr const char* kNoLinkWarning = "Portal {0}: no bonus level is linked to this level; it stays hidden";

    // Designer-set.
    std::string nameNPC = "Your Big Brain";
    std::vector<Dialogue> innerMonologue;
    Ref<SceneObject> portalGO;
    // Shown and hidden with the portal; empty entries are skipped.
    std::vector<Ref<SceneObject>> otherPortalObjects;
    // Registered for the scanner's search; put on the collectable layer whatever the data says.
    Ref<SceneObject> colliderGO;
    float scaleTime = 1;
    float zoomTime = 0.5f;
    std::vector<Waypoint> waypoints;
    Vec3 shakeStrength{0.1f, 0.1f, 0.1f};
    float shakesDelay = 0.025f;
    AnimationCurve shakeCurve = AnimationCurve::Linear(0, 1, 1, 0);
    std::vector<InteractPlayer> triggerOnScan;
    std::vector<InteractPlayer> triggerOnAccept;

    // Run-time.
    int decisionNo = -1;
    // Read by the portal tutorial.
    bool portalDeclined = false;

    void Start() override;
    void OnDisable() override;

    // Starts the offer, once until it is declined. The entry stays registered with its section.
    void Collected() override;
    void OnDecisionMade(int inDecision);

    static void DescribeFields(FieldTable<BonusLevelEntrance>& t);

private:
    Sequence Appear();
    Sequence PortalSequence();
    Sequence Wobble();
    Sequence Scale(float from, float to);
    Sequence TurnRig(Quat to);
    void ShowPortal(bool show);
    void Subscribe(bool on);
    static BonusPortalHost* Host();

    bool subscribed = false;
};

}  // namespace zv
