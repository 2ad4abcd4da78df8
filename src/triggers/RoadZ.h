#pragma once

#include "platform/data/ReadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

// A road that scrolls under a standing vehicle: its pieces move along z and wrap at roadEndZ, growing out of
// the road's start and sinking into its end.
class RoadZ : public Triggerable {
    ZV_COMPONENT(RoadZ)
public:
    std::vector<Ref<SceneObject>> roadPieces;
    float roadSpeed = 8;
    float scaleFactor = 0.05f;
    float roadEndZ = 0;
    bool startsMoving = false;
    // Run-time.
    std::vector<Vec3> roadPiecesFullScale;
    float frameMovement = 0;
    float inverseLerp = 0;
    bool moveRoad = false;
    bool moveRoadCRStarted = false;

    void Start() override;
    void Trigger() override;
    void ResetTrigger() override { moveRoad = false; }

    // One frame of the scroll by `movement` units.
    void MovePieces(float movement);

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<RoadZ>& t);

private:
    Sequence Scroll();
};

}  // namespace zv
