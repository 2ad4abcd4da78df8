#pragma once

#include "platform/data/ReadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class Character;
class LineRenderer;
class SkinnedMeshRenderer;

// A cowboy's lasso: it twirls by the hand until triggered, then flies round the target's offsets, cinches
// on the target and drags it over.
class LassoRope : public Triggerable {
    ZV_COMPONENT(LassoRope)
public:
    static constexpr float kDragSpeed = 2.4f;
    static constexpr float kLandShakeSeconds = 0.25f;

    Ref<LineRenderer> lassoRope;
    Ref<SceneObject> lassoKnot;
    Ref<SkinnedMeshRenderer> lassoSkinnedRenderer;
    Ref<SceneObject> handGO;
    Vec3 idleOffset{0, 0, 0};
    float idleSpinSpeed = 360;
    Ref<SceneObject> lassoGO;
    Ref<Character> lassoTargetCharacter;
    std::vector<Vec3> lassoOffsetTargets;
    float cinchTime = 0.5f;
    float attackSpeed = 10;
    float fallSpeed = 90;
    Vec3 fallEuler{0, 0, 0};
    Vec3 fallExtraOffset{0, 0.3f, 0};
    Vec3 blend0Offset{0, 0, 1.225f};
    Vec3 blend1Offset{0, 0, 0.3425f};
    // Run-time.
    bool attack = false;

    void Start() override { StartSequence(Lasso()); }
    void Update() override;
    void Trigger() override { attack = true; }
    void ResetTrigger() override { attack = false; }

    // Where the lasso is in its work, for tests and the debug dump.
    enum class Stage { Idle, Attacking, Cinching, Dragging, Holding, Ended };
    Stage CurrentStage() const { return stage; }

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<LassoRope>& t);

private:
    Sequence Lasso();
    void SetKnot(float k);
    Stage stage = Stage::Idle;
};

}  // namespace zv
