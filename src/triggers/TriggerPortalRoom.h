#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// A room seen only through a portal's window: its overlapping meshes are drawn only inside the window, its
// blocking meshes not at all, and the characters too are drawn only through the window. Triggering shows the
// plain background and the destination banner; a reset leaves the room for good.
class TriggerPortalRoom : public Triggerable {
    ZV_COMPONENT(TriggerPortalRoom)
public:
    bool portalAtStart = false;
    std::vector<Ref<SceneObject>> overlappingDefaultMeshGOs;
    std::vector<Ref<SceneObject>> blockingDefaultMeshGOs;
    Color backgroundColor{0.929f, 0.929f, 0.929f, 1};

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override;

    static void DescribeFields(FieldTable<TriggerPortalRoom>& t);

private:
    Sequence EnterWhenLevelLoaded();
    // The layers the meshes had before the room took them, put back when it is left.
    std::vector<int> overlappingLayers;
    std::vector<int> blockingLayers;
    bool left = false;
};

}  // namespace zv
