#pragma once

#include "collectables/BonusPortalHost.h"

namespace zv {

// The bonus portals' way to the campaign, the tools and the interface, kept by the game controller.
class BonusPortalServices : public BonusPortalHost {
public:
    std::optional<BonusLink> LinkedBonusLevel() const override;
    bool KeyCollected(int linkIndex) const override;
    bool LoadBonusLevel(int buildIndex) override;
    void HideTools() override;
    void ShowToolSwitcher() override;
    void ShowPortalOffer(bool keyCollected) override;
    float HidePortalOffer() override;
    void ShowSmallGemCount() override;
    Sequence InnerMonologue(std::string speakerName, std::vector<Dialogue> lines) override;
};

}  // namespace zv
