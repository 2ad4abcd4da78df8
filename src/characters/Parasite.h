#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

// The parasite on an infected citizen's head: the enemy of that citizen, referenced by its inside body.
class Parasite : public Component {
    ZV_COMPONENT(Parasite)
public:
    // Shown on layer 0 when it is zapped or its host turns on the player.
    std::vector<Ref<SceneObject>> meshGOs;
    // The aim point.
    Vec3 shootOffset{0, 0, 0};
    // Where the gun lifts it when zapped.
    Vec3 zapLocalPosition{-0.04f, 1.85f, 0.05f};
    Ref<SceneObject> parasitePoof;
    // Run-time: marked by the gun.
    bool zapped = false;

    void SetMeshLayer(int layerNo);
    // Its puff effect, left at the scene root so it outlives the parasite.
    void Poof();

    static void DescribeFields(FieldTable<Parasite>& t);
};

}  // namespace zv
