/*
 * Keeps the skins of each type with their unlocked and claimed flags and the chosen number per
 * type, and turns a choice into the template to use. Offers come in through UnlockClaimSkin, menu
 * picks through MenuChooseSkin and saved state through LoadRewardsFromSave. Reads go through range
 * checks and fall back to skin 0 when the choice cannot be used. The two choosing methods also
 * tell UIControl to redraw its pictures; loading does not.
 */
#include "ui/SkinManager.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/services/TarvessaSDK.h"
#include "ui/UIControl.h"

#include <fmt/format.h>

#include <algorithm>

namespace zv {

void SkinManager::Skin::DescribeFields(FieldTable<Skin>& t) {
    t.Add("skinTemplate", &Skin::skinTemplate)
        .Add("unlockTemplate", &Skin::unlockTemplate)
        .Add("keysNeededToUnlock", &Skin::keysNeededToUnlock)
        .Add("unlocked", &Skin::unlocked)
        .Add("claimed", &Skin::claimed)
        .Add("unlockedImage", &Skin::unlockedImage)
        .Add("lockedImage", &Skin::lockedImage);
}

void SkinManager::SkinLibrary::DescribeFields(FieldTable<SkinLibrary>& t) {
    t.Add("skinType", &SkinLibrary::skinType).Add("skins", &SkinLibrary::skins);
}

void SkinManager::DescribeFields(FieldTable<SkinManager>& t) {
    t.Add("skeletonSkins", &SkinManager::skeletonSkins);
    // The three libraries are made by the component in type order; the scene gives each its skins.
    auto library = [&t](const char* name, SkinType type) {
        // The index is captured by value below because the accessors are called after this
        // function's locals are gone.
        const int i = static_cast<int>(type);
        // Only the skins vector is exchanged; the library keeps the skinType it was built with.
        t.Property(
            name, [i](const SkinManager& m) { return m.skinLibrarys[i].skins; },
            [i](SkinManager& m, const std::vector<Skin>& skins) { m.skinLibrarys[i].skins = skins; });
    };
    library("alienSkins", SkinType::Alien);
    library("gunSkins", SkinType::Gun);
    library("scannerSkins", SkinType::Scanner);
}

std::string SkinManager::SkinTypeName(SkinType skinType) {
    const int i = static_cast<int>(skinType);
    // An unknown type gives its number as text, so log messages can name a bad value without
    // reading past the names table.
    return IsSkinType(i) ? std::string(EnumNames<SkinType>::names[i]) : std::to_string(i);
}

// Returns a pointer into the library's vector. Replacing or resizing that vector, as the field
// setter above does, makes the pointer invalid.
const SkinManager::Skin* SkinManager::GetSkin(SkinType skinType, int skinNo) const {
    const int type = static_cast<int>(skinType);
    if (!IsSkinType(type)) return nullptr;
    const auto& skins = skinLibrarys[type].skins;
    if (skinNo < 0 || skinNo >= static_cast<int>(skins.size())) return nullptr;
    return &skins[skinNo];
}

SkinManager::Skin* SkinManager::GetSkin(SkinType skinType, int skinNo) {
    // The const overload holds the checks. Casting its result back is allowed because this object
    // is not const here.
    return const_cast<Skin*>(static_cast<const SkinManager*>(this)->GetSkin(skinType, skinNo));
}

int SkinManager::ChosenSkin(SkinType skinType) const {
    const int type = static_cast<int>(skinType);
    // A chosen array shorter than the type count reads as skin 0 rather than past its end. The
    // number returned is the raw choice and may still name a locked or absent skin.
    if (!IsSkinType(type) || type >= static_cast<int>(chosenSkins.size())) return 0;
    return chosenSkins[type];
}

// Needs a library with at least one skin, as skin 0 is the fallback and is returned without
// looking at its flags. A choice of 3 that is still locked gives skin 0, while chosenSkins keeps
// the 3.
SkinManager::Skin* SkinManager::GetCurrentSkin(SkinType skinType) {
    const int type = static_cast<int>(skinType);
    if (!IsSkinType(type) || skinLibrarys[type].skins.empty()) {
        Log::Error("No {0} Skins", SkinTypeName(skinType));
        return nullptr;
    }
    const int chosen = ChosenSkin(skinType);
    Skin* skin = GetSkin(skinType, chosen);
    if (chosen > 0 && skin && skin->unlocked) return skin;
    return &skinLibrarys[type].skins[0];
}

AssetRef<TemplateAsset> SkinManager::CurrentSkinTemplate(SkinType skinType) {
    const Skin* skin = GetCurrentSkin(skinType);
    // A null skin, possible only for an unknown type or an empty library, becomes an empty
    // template reference.
    return skin ? skin->skinTemplate : AssetRef<TemplateAsset>();
}

// Being const, this cannot call GetCurrentSkin, which hands out a changeable skin. A change to the
// fallback rule has to be made in both places.
AssetRef<TemplateAsset> SkinManager::GetInside(InsideType insideType) const {
    switch (insideType) {
        case InsideType::Alien: {
            // The current skin without mutating anything: the same rule as GetCurrentSkin.
            const auto& skins = skinLibrarys[static_cast<int>(SkinType::Alien)].skins;
            if (skins.empty()) {
                Log::Error("No {0} Skins", SkinTypeName(SkinType::Alien));
                return {};
            }
            const int chosen = ChosenSkin(SkinType::Alien);
            const Skin* skin = GetSkin(SkinType::Alien, chosen);
            if (!(chosen > 0 && skin && skin->unlocked)) skin = &skins[0];
            // The number logged is that of the skin really used: 0 after a fallback, otherwise the
            // chosen one.
            if (!skin->skinTemplate) Log::Error("Alien skin {0} has no skinTemplate", skin == &skins[0] ? 0 : chosen);
            return skin->skinTemplate;
        }
        case InsideType::Human:
        case InsideType::Infected_Head: {
            const size_t i = insideType == InsideType::Human ? kHumanSkeleton : kInfectedSkeleton;
            // The size check comes first, so a short list is logged and gives an empty template
            // instead of being read out of range.
            if (i < skeletonSkins.size() && skeletonSkins[i]) return skeletonSkins[i];
            Log::Error("No skeleton skin {0} for inside type {1}", i,
                       EnumNames<InsideType>::names[static_cast<int>(insideType)]);
            return {};
        }
        default:
            return {};
    }
}

void SkinManager::UnlockClaimSkin(Int2 offerCode, bool claimed) {
    const auto skinType = static_cast<SkinType>(offerCode.x);
    Skin* skin = GetSkin(skinType, offerCode.y);
    if (Log::ErrorIf(!skin, "Skin offer ({0}, {1}) names no skin", offerCode.x, offerCode.y)) return;
    // Unlocking stands even when the offer is not claimed, which is what makes a skin count as new
    // in UIControl.
    skin->unlocked = true;
    if (!claimed) return;
    // The resize must come before the indexed write. offerCode.x is a valid type by now, because
    // GetSkin returned a skin for it.
    if (chosenSkins.size() < kSkinTypeCount) chosenSkins.resize(kSkinTypeCount, 0);
    chosenSkins[offerCode.x] = offerCode.y;
    skin->claimed = true;
    if (UIControl* ui = UIControl::inst.Get()) ui->UpdateChosenSkins();
    TarvessaSDK::TrackCustomEvent(fmt::format("SkinClaimed_{0}_{1}", SkinTypeName(skinType), offerCode.y),
                                  TarvessaSDK::Provider::ProductAnalytics);
}

// A claim sets both flags together, keeping the rule that a claimed skin is unlocked. Without a
// claim, an unclaimed skin leaves the choice and the pictures as they were.
void SkinManager::MenuChooseSkin(SkinType skinType, int skinNo, bool claim) {
    Skin* skin = GetSkin(skinType, skinNo);
    if (!skin) return;
    if (claim) {
        skin->unlocked = true;
        skin->claimed = true;
    } else if (!skin->claimed) {
        return;
    }
    if (chosenSkins.size() < kSkinTypeCount) chosenSkins.resize(kSkinTypeCount, 0);
    chosenSkins[static_cast<int>(skinType)] = skinNo;
    if (UIControl* ui = UIControl::inst.Get()) ui->UpdateChosenSkins();
}

std::vector<bool> SkinManager::SaveUnlocks(SkinType skinType, bool unlock) const {
    const int type = static_cast<int>(skinType);
    if (!IsSkinType(type)) return {};
    const auto& skins = skinLibrarys[type].skins;
    std::vector<bool> out(skins.size(), false);
    // The position in the result is the skin number, so LoadRewardsFromSave puts the flags back by
    // index and reordering a library would move them to other skins.
    for (size_t i = 0; i < skins.size(); ++i) out[i] = unlock ? skins[i].unlocked : skins[i].claimed;
    return out;
}

void SkinManager::LoadRewardsFromSave(const std::vector<std::vector<bool>>& loadUnlocks,
                                      const std::vector<std::vector<bool>>& loadClaims,
                                      const std::vector<int>& loadChosenSkins, const std::vector<int>& loadNextReward,
                                      const std::vector<int>& loadNextRewardProgress) {
    (void)loadNextReward;
    (void)loadNextRewardProgress;
    // Shorter saves are accepted: with 3 saved flags and 5 skins, skins 3 and 4 keep the flags
    // they already had. Surplus saved flags are ignored.
    for (size_t i = 0; i < std::min<size_t>(loadUnlocks.size(), kSkinTypeCount); ++i) {
        auto& skins = skinLibrarys[i].skins;
        for (size_t j = 0; j < std::min(loadUnlocks[i].size(), skins.size()); ++j)
            skins[j].unlocked = loadUnlocks[i][j];
    }
    for (size_t i = 0; i < std::min<size_t>(loadClaims.size(), kSkinTypeCount); ++i) {
        auto& skins = skinLibrarys[i].skins;
        for (size_t j = 0; j < std::min(loadClaims[i].size(), skins.size()); ++j) skins[j].claimed = loadClaims[i][j];
    }
    // Always one entry per type: a short saved array would leave later lookups reading past its end.
    chosenSkins.assign(kSkinTypeCount, 0);
    // A wrong length is only a warning; the entries that exist are still copied over the zeros.
    // The numbers are not checked here, since GetSkin and GetCurrentSkin do that on use.
    if (loadChosenSkins.size() != kSkinTypeCount)
        Log::Warning("Saved chosenSkins has {0} entries, not {1}; the missing ones choose skin 0",
                     loadChosenSkins.size(), kSkinTypeCount);
    for (size_t i = 0; i < std::min<size_t>(loadChosenSkins.size(), kSkinTypeCount); ++i)
        chosenSkins[i] = loadChosenSkins[i];
}

}  // namespace zv
