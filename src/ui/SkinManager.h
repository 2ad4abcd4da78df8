#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"

#include <array>
#include <vector>

namespace zv {

// The three skin libraries (alien bodies, guns, scanners): which skins are unlocked and claimed and which one
// of each kind is chosen. The skins' templates and pictures arrive with the skin work; here are the flags
// the save file and the campaign bookkeeping need.
class SkinManager : public Component {
    ZV_COMPONENT(SkinManager)
public:
    enum class SkinType { Alien = 0, Gun = 1, Scanner = 2 };
    // An alien is a character of a type below Human.
    enum class InsideType { AlienKing = 0, Alien = 1, Human = 2, Infected_Head = 3 };
    static constexpr int kSkinTypeCount = 3;

    struct Skin {
        static constexpr const char* kTypeName = "Skin";
        int keysNeededToUnlock = 0;  // 0: offered by levels; above 0: unlocked by that many keys
        bool unlocked = false;
        bool claimed = false;  // only a claimed skin can be chosen; claimed implies unlocked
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

    std::array<SkinLibrary, kSkinTypeCount> skinLibrarys{SkinLibrary(SkinType::Alien), SkinLibrary(SkinType::Gun),
                                                         SkinLibrary(SkinType::Scanner)};
    std::vector<int> chosenSkins = std::vector<int>(kSkinTypeCount, 0);

    // None when the number is negative or not below the library's count.
    Skin* GetSkin(SkinType skinType, int skinNo);
    // One flag per skin of the library: unlocked (true) or claimed (false).
    std::vector<bool> SaveUnlocks(SkinType skinType, bool unlock) const;

    static void DescribeFields(FieldTable<SkinManager>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::SkinManager::SkinType, "Alien", "Gun", "Scanner");
ZV_ENUM_NAMES(zv::SkinManager::InsideType, "AlienKing", "Alien", "Human", "Infected_Head");
