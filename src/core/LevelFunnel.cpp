/*
 * Turns a level index of one campaign ordering into the scene to load or the skin to offer, and
 * registers the ordering's fields under their data names.
 */
#include "core/LevelFunnel.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

int LevelFunnel::GetSceneNo(int levelNo) const {
    const int count = levelCount();
    if (levelNo >= 0 && levelNo < count) return sceneNumbers[levelNo] + 1;
    Log::Error("levelNo {0} is out of range", levelNo);
    if (count == 0) return -1;
    // With scene numbers {4, 7} and levelNo 9, index 1 is used and 8 returned.
    return sceneNumbers[count > 1 ? 1 : 0] + 1;
}

Int2 LevelFunnel::IsOfferSkin(int levelNo) const {
    for (const Int3& offer : offerSkinLevels)
        if (offer.x == levelNo) return Int2(offer.y, offer.z);
    return Int2(0, 0);
}

void LevelFunnel::DescribeFields(FieldTable<LevelFunnel>& t) {
    t.Add("configValue", &LevelFunnel::configValue)
        .Add("sceneNumbers", &LevelFunnel::sceneNumbers)
        .Add("offerSkinLevels", &LevelFunnel::offerSkinLevels)
        .Add("bonusLevelLinks", &LevelFunnel::bonusLevelLinks)
        .Add("mapGO", &LevelFunnel::mapGO);
}

}  // namespace zv
