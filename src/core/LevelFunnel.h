#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldTable.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace zv {

// One ordering of the campaign: the level scenes in play order, the skins offered after some of them, the
// bonus levels reached from them and the campaign map drawn over them.
struct LevelFunnel {
    static constexpr const char* kTypeName = "LevelFunnel";

    std::string configValue;
    // Per level index, the scene number; the level's build index is one more.
    std::vector<int> sceneNumbers;
    // (level index, skin type, skin number) offered after that level is won.
    std::vector<Int3> offerSkinLevels;
    // (bonus level build index, level index of its regular level, section that level resumes at).
    std::vector<Int3> bonusLevelLinks;
    AssetRef<TemplateAsset> mapGO;

    int levelCount() const { return static_cast<int>(sceneNumbers.size()); }
    // Build index of a level; an index outside the campaign logs an error and gives level 1's scene (level 0's
    // when the funnel is shorter), or -1 for an empty funnel, which every loader refuses as out of range.
    int GetSceneNo(int levelNo) const;
    // (skin type, skin number) offered after that level, (0, 0) for none.
    Int2 IsOfferSkin(int levelNo) const;

    static void DescribeFields(FieldTable<LevelFunnel>& t);
};

}  // namespace zv
