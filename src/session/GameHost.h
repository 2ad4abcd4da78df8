#pragma once

#include "platform/engine/Component.h"

namespace zv {

class BonusPortalHost;
class CameraControl;
struct InteractPlayer;

// What the game's folders need of the game controller, which implements it: outcomes, delayed
// interactions, running the next section, and the reveal-gem search.
class GameHost : public Component {
public:
    virtual void DispatchOutcome(bool victory) = 0;
    // Fires the interaction after its delay on a sequence the controller owns.
    virtual void InteractLater(const InteractPlayer& interaction) = 0;
    virtual void RunLevel(float delay) = 0;
    virtual CameraControl* ActiveCamera() const = 0;
    // true for an accepted offer, false for a rejected one.
    virtual void RewardAnswered(bool accepted) = 0;

    virtual bool ScanningForGems() const = 0;
    virtual bool RevealingGem() const = 0;
    virtual int RevealGemUsesLeft() const = 0;
    virtual void UseBuyRevealGems() = 0;
    virtual void TurnOffFilter() = 0;
    // What the bonus portals reach above them; none where the game offers no portal.
    virtual BonusPortalHost* PortalHost() { return nullptr; }
    // Writes the save file now (the skin menu's choices).
    virtual void SaveGame() = 0;
};

}  // namespace zv
