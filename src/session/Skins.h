#pragma once

#include "platform/data/Asset.h"
#include "platform/data/EnumNames.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Component.h"

namespace zv {

// What characters and tools need of the skins: the kinds, and the templates play takes for the chosen
// ones. The skin manager implements it.
class Skins : public Component {
public:
    enum class SkinType { Alien = 0, Gun = 1, Scanner = 2 };
    // An alien is a character of a type below Human.
    enum class InsideType { AlienKing = 0, Alien = 1, Human = 2, Infected_Head = 3 };
    static constexpr int kSkinTypeCount = 3;

    // The template of a character's inside body: the current alien skin's, or a skeleton. Empty when there
    // is none (logged); the Zozez Evur brings its own body.
    virtual AssetRef<TemplateAsset> GetInside(InsideType insideType) const = 0;
    // The play template of the current skin of a type (a gun or a scanner for the tools); empty when the
    // skin has none or the library is empty (logged).
    virtual AssetRef<TemplateAsset> CurrentSkinTemplate(SkinType skinType) = 0;
    // The chosen number of a type; 0 when the array has no entry for it.
    virtual int ChosenSkin(SkinType skinType) const = 0;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Skins::SkinType, "Alien", "Gun", "Scanner");
ZV_ENUM_NAMES(zv::Skins::InsideType, "AlienKing", "Alien", "Human", "Infected_Head");
