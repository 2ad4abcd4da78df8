#pragma once

#include "characters/Dialogue.h"
#include "platform/engine/Sequence.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

// What a bonus portal needs of the game above it: the campaign's link to the bonus level, the tools, the
// offer screen and the speech panel. The game controller provides it.
class BonusPortalHost {
public:
    struct BonusLink {
        // Index into the funnel's bonus links (the key's number).
        int linkIndex = 0;
        int buildIndex = 0;
    };

    virtual ~BonusPortalHost() = default;

    // The bonus level linked to the level in play; none without a catalogue or a link.
    virtual std::optional<BonusLink> LinkedBonusLevel() const = 0;
    virtual bool KeyCollected(int linkIndex) const = 0;
    // Replaces the level scene by the bonus level's; false (logged) when the load is refused.
    virtual bool LoadBonusLevel(int buildIndex) = 0;

    // All tools put away at once; the tool switcher brought back.
    virtual void HideTools() = 0;
    virtual void ShowToolSwitcher() = 0;

    // The offer screen up (with the already-won note when the key is collected) and the small gem count down.
    virtual void ShowPortalOffer(bool keyCollected) = 0;
    // Both screens down; the real seconds the offer screen takes to go.
    virtual float HidePortalOffer() = 0;
    virtual void ShowSmallGemCount() = 0;

    // The speech panel with these lines under the speaker's name, ending with the panel hidden.
    virtual Sequence InnerMonologue(std::string speakerName, std::vector<Dialogue> lines) = 0;
};

}  // namespace zv
