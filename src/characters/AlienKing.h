#pragma once

#include "characters/Character.h"
#include "characters/Dialogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/SectionBoss.h"

#include <string>
#include <vector>

namespace zv {

class ChainStep;
class ReadContext;

// The Zozez Evur of a section. Zapped down, it stays as Dead; the section completion then plays its rant:
// the camera flies to a close-up, the king gets up and speaks its lines (tapped through), its escape chain
// runs and the camera comes back, optionally staying turned towards the king until released.
class AlienKing : public SectionBoss {
    ZV_COMPONENT(AlienKing)
public:
    static constexpr float kGetUpSeconds = 2.8f;
    static constexpr float kCameraReturnSeconds = 0.5f;
    static constexpr float kToolHideDelay = 1;
    static inline const Vec3 kCameraRestEuler{12, 0, 0};

    // Set by the character's start-up.
    Ref<Character> myCharacter;
    // Kneeling: gets up with Get_Up_Fail and the lines leave its animation alone.
    bool rantFromKnees = false;
    bool rantWithNoAnimChange = false;
    std::vector<Dialogue> rant;
    Vec3 rantLocalCamPos{0, 2, 2.45f};
    Vec3 rantLocalCamRot{12, 180, 0};
    // The escape actions give the king an angry rather than a laughing exit.
    bool badMood = false;
    bool moveCameraBeforeEscape = false;
    bool keeplookingTowardsAlienKing = false;
    bool waitForEscape = true;
    bool zoom = true;
    float manualDelayWaitAfterRant = 0;
    std::vector<Ref<ChainStep>> scriptedBeforeRant;
    std::string alienKingName = "Zozez Evur";

    // Run-time: while set, a camera that keeps looking at the king does so.
    bool lookingAtKing = true;

    Sequence Rant() override;
    Sequence ReturnCamera();
    Sequence KeepLookingTowardsAlienKing();
    void StopLookingAtAlienKing() { lookingAtKing = false; }

    // The extra rant of the boss sequences: the panel shown, the lines spoken with the king talking, the
    // panel hidden. The speaker name is whatever the panel shows already.
    static Sequence ExtraRant(Character* character, std::vector<Dialogue> lines);
    // A line's time limit of 0 or less would end it on its first frame; a chain that does not run under
    // Dead is skipped whole (a defeated king has no hit points). Both are level-data faults.
    static void CheckLines(ReadContext& ctx, const char* field, const std::vector<Dialogue>& lines);
    static void CheckChainUnderDead(ReadContext& ctx, const char* field, const std::vector<Ref<ChainStep>>& chain);

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<AlienKing>& t);

private:
    const SceneObject* Framed() const;
    // Where the player's eye looks to see the king's head.
    Quat LookAtKing(const SceneObject* camera) const;
};

}  // namespace zv
