#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"
#include "session/SessionLink.h"
#include "session/Skins.h"

#include <array>
#include <string>
#include <vector>

namespace zv {

// The three skin libraries (alien bodies, guns, scanners): which skins are unlocked and claimed, which one of
// each kind is chosen, and the templates play uses for them.
class SkinManager : public Skins {
    ZV_COMPONENT(SkinManager)
public:
    static inline SessionRef<SkinManager, &GameSession::skinManager> inst;
    static constexpr int kHumanSkeleton = 0;
    static constexpr int kInfectedSkeleton = 1;

    struct Skin {
        static constexpr const char* kTypeName = "Skin";
        // In play: for an alien skin the root holds the inside body; a gun or a scanner for the tools.
        AssetRef<TemplateAsset> skinTemplate;
        // The display model of the reward display.
        AssetRef<TemplateAsset> unlockTemplate;
        int keysNeededToUnlock = 0;  // 0: offered by levels; above 0: unlocked by that many keys
        bool unlocked = false;
        bool claimed = false;  // only a claimed skin can be chosen; claimed implies unlocked
        AssetRef<Sprite> unlockedImage;
        // Shown in the skin menu while the skin is unlocked but not yet claimed.
        AssetRef<Sprite> lockedImage;
        static void DescribeFields(FieldTable<Skin>& t);
    };
    struct SkinLibrary {
        static constexpr const char* kTypeName = "SkinLibrary";
        SkinType skinType = SkinType::Alien;
        std::vector<Skin> skins;  // index = skin number; 0 is the default skin
        SkinLibrary() = default;
        explicit SkinLibrary(SkinType inSkinType) : skinType(inSkinType) {}
        static void DescribeFields(FieldTable<SkinLibrary>& t);
    };

    // [0] the citizen's skeleton, [1] the infected citizen's skeleton with its parasite: templates whose root
    // holds the inside body.
    std::vector<AssetRef<TemplateAsset>> skeletonSkins;
    std::array<SkinLibrary, kSkinTypeCount> skinLibrarys{SkinLibrary(SkinType::Alien), SkinLibrary(SkinType::Gun),
                                                         SkinLibrary(SkinType::Scanner)};
    // One chosen skin number per skin type.
    std::vector<int> chosenSkins = std::vector<int>(kSkinTypeCount, 0);

    static bool IsSkinType(int type) { return type >= 0 && type < kSkinTypeCount; }
    // None when the type is unknown or the number is negative or not below the library's count.
    Skin* GetSkin(SkinType skinType, int skinNo);
    const Skin* GetSkin(SkinType skinType, int skinNo) const;
    // The chosen skin when it is above 0, in range and unlocked, else skin 0; none (logged) for an empty library.
    Skin* GetCurrentSkin(SkinType skinType);
    int ChosenSkin(SkinType skinType) const override;
    AssetRef<TemplateAsset> GetInside(InsideType insideType) const override;
    AssetRef<TemplateAsset> CurrentSkinTemplate(SkinType skinType) override;

    // x: skin type, y: skin number. Unlocks; with `claimed` also claims and chooses it. Does not save.
    void UnlockClaimSkin(Int2 offerCode, bool claimed);
    // Ignores a skin that does not exist; without `claim` only an already claimed skin is chosen.
    void MenuChooseSkin(SkinType skinType, int skinNo, bool claim);
    // One flag per skin of the library: unlocked (true) or claimed (false).
    std::vector<bool> SaveUnlocks(SkinType skinType, bool unlock) const;
    // Applies saved flags up to the shorter length of each pair; the chosen array keeps one entry per type.
    // The last two arrays are accepted for older callers and not used.
    void LoadRewardsFromSave(const std::vector<std::vector<bool>>& loadUnlocks,
                             const std::vector<std::vector<bool>>& loadClaims, const std::vector<int>& loadChosenSkins,
                             const std::vector<int>& loadNextReward = {},
                             const std::vector<int>& loadNextRewardProgress = {});

    static std::string SkinTypeName(SkinType skinType);

    static void DescribeFields(FieldTable<SkinManager>& t);
};

}  // namespace zv
