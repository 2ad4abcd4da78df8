#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <optional>
#include <string>

namespace zv {

class GameControl;
class LevelControl;

// The screens that end a level, run on the game controller (which outlives the level): the victory with its
// reward, skin offer and rating request, the failure, and the bonus level's failure with its revive. Each
// ends in the next scene, the reload, the run of the next section or (revived) the level going on.
class LevelOutcomeScreens {
public:
    explicit LevelOutcomeScreens(GameControl& game) : game(game) {}

    Sequence Victory();
    Sequence Fail();
    // The skin offer inside the victory: the skin ends up claimed (accepted) or only unlocked (rejected).
    Sequence ClaimSkin(Int2 offerCode);
    // The rating request; answering it at all stops it being asked again.
    Sequence AndroidRateUs();
    // What the failure screen says of the run's loss.
    static std::string FailReasonText();

private:
    // The bonus level's failure screen: give up, or revive through a rewarded advert.
    Sequence BonusFail(Ref<LevelControl> level);
    // The front cover turned opaque black and shown, waited out.
    Sequence FadeToBlack();
    // The skin the current level offers, unless there is none, it does not exist or it is claimed already.
    std::optional<Int2> PendingSkinOffer() const;

    GameControl& game;
};

}  // namespace zv
