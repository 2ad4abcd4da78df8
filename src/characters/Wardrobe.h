#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

#include <string>
#include <vector>

namespace zv {

class Scene;

// One outfit a person of the level can wear. An empty hair or hat material leaves that part off.
struct WardrobeLook {
    static constexpr const char* kTypeName = "WardrobeLook";

    enum class Hat { None, Hat, Cap, Beanie };

    std::string name;
    AssetRef<Material> skin;
    AssetRef<Material> hair;
    AssetRef<Material> shirt;
    AssetRef<Material> trousers;
    Hat hat = Hat::None;
    AssetRef<Material> hatColour;
    // Scale of the whole person, inside body and hit collider with it.
    float height = 1;

    static void DescribeFields(FieldTable<WardrobeLook>& t);
};

// The clothes every person of a level dresses from, citizens and disguised aliens alike, so that nothing but
// the scanner tells them apart.
class Wardrobe : public Component {
    ZV_COMPONENT(Wardrobe)
public:
    std::vector<WardrobeLook> looks;

    // The first wardrobe of the scene, inactive objects included; null when it has none.
    static Wardrobe* Of(const Scene* scene);
    int LookCount() const { return static_cast<int>(looks.size()); }
    // The look at an index taken modulo the count; null for an empty wardrobe.
    const WardrobeLook* LookAt(int index) const;

    static void DescribeFields(FieldTable<Wardrobe>& t);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::WardrobeLook::Hat, "None", "Hat", "Cap", "Beanie");
