#include "ui/SkinManager.h"

#include "platform/data/Fields.h"

namespace zv {

void SkinManager::Skin::DescribeFields(FieldTable<Skin>& t) {
    t.Add("keysNeededToUnlock", &Skin::keysNeededToUnlock).Add("unlocked", &Skin::unlocked).Add("claimed", &Skin::claimed);
}

void SkinManager::SkinLibrary::DescribeFields(FieldTable<SkinLibrary>& t) {
    t.Add("skinType", &SkinLibrary::skinType).Add("skins", &SkinLibrary::skins);
}

void SkinManager::DescribeFields(FieldTable<SkinManager>& t) {
    // The three libraries are made by the component in type order; the scene gives each its skins.
    auto library = [&t](const char* name, SkinType type) {
        const int i = static_cast<int>(type);
        t.Property(
            name, [i](const SkinManager& m) { return m.skinLibrarys[i].skins; },
            [i](SkinManager& m, const std::vector<Skin>& skins) { m.skinLibrarys[i].skins = skins; });
    };
    library("alienSkins", SkinType::Alien);
    library("gunSkins", SkinType::Gun);
    library("scannerSkins", SkinType::Scanner);
}

SkinManager::Skin* SkinManager::GetSkin(SkinType skinType, int skinNo) {
    auto& skins = skinLibrarys[static_cast<int>(skinType)].skins;
    if (skinNo < 0 || skinNo >= static_cast<int>(skins.size())) return nullptr;
    return &skins[skinNo];
}

std::vector<bool> SkinManager::SaveUnlocks(SkinType skinType, bool unlock) const {
    const auto& skins = skinLibrarys[static_cast<int>(skinType)].skins;
    std::vector<bool> out(skins.size(), false);
    for (size_t i = 0; i < skins.size(); ++i) out[i] = unlock ? skins[i].unlocked : skins[i].claimed;
    return out;
}

}  // namespace zv
