/*
 * Drives a lasso through one long sequence: it hovers by the hand until the attack flag is set,
 * flies past a list of offsets round the target, is parented to it, tightens, then pulls the
 * target over and holds it relative to the hand. The stage field is written as each phase begins.
 * Since any of the objects may vanish between frames, the sequence looks at its references again
 * after waiting and ends early if one is gone. The rope line is drawn apart from this, once per
 * update.
 */
#include "triggers/LassoRope.h"

#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "triggers/DoorFeedback.h"

namespace zv {

void LassoRope::DescribeFields(FieldTable<LassoRope>& t) {
    t.Inherit<Triggerable>();
    t.Add("lassoRope", &LassoRope::lassoRope)
        .Add("lassoKnot", &LassoRope::lassoKnot)
        .Add("lassoSkinnedRenderer", &LassoRope::lassoSkinnedRenderer)
        .Add("handGO", &LassoRope::handGO)
        .Add("idleOffset", &LassoRope::idleOffset)
        .Add("idleSpinSpeed", &LassoRope::idleSpinSpeed)
        .Add("lassoGO", &LassoRope::lassoGO)
        .Add("lassoTargetCharacter", &LassoRope::lassoTargetCharacter)
        .Add("lassoOffsetTargets", &LassoRope::lassoOffsetTargets)
        .Add("cinchTime", &LassoRope::cinchTime)
        .Add("attackSpeed", &LassoRope::attackSpeed)
        .Add("fallSpeed", &LassoRope::fallSpeed)
        .Add("fallEuler", &LassoRope::fallEuler)
        .Add("fallExtraOffset", &LassoRope::fallExtraOffset)
        .Add("blend0Offset", &LassoRope::blend0Offset)
        .Add("blend1Offset", &LassoRope::blend1Offset);
}

// Reports a missing target while the data is read, with the field's name in the error path, since
// the lasso would otherwise end its work as soon as it was triggered.
void LassoRope::CheckLoaded(ReadContext& ctx) const {
    if (lassoTargetCharacter) return;
    FieldPathScope at(ctx, "lassoTargetCharacter");
    ctx.Error("a lasso needs the character it catches; set lassoTargetCharacter");
}

void LassoRope::Update() {
    LineRenderer* rope = lassoRope.Get();
    if (!rope || !handGO || !lassoKnot) return;
    // Both points are world positions, so the line must not be read in the renderer's local space.
    rope->useWorldSpace = true;
    rope->SetPositions({handGO->Position(), lassoKnot->Position()});
}

// Moves the knot and the rope's first blend shape together, k running from 0 (open) to 1 (tight).
// With the default offsets k = 0.5 puts the knot at z 0.78375 and the weight at 50. A mesh with no
// blend shapes only gets the knot moved.
void LassoRope::SetKnot(float k) {
    if (lassoKnot) lassoKnot->SetLocalPosition(math::Lerp(blend0Offset, blend1Offset, k));
    if (SkinnedMeshRenderer* skin = lassoSkinnedRenderer.Get(); skin && skin->BlendShapeCount() > 0)
        skin->SetBlendShapeWeight(0, k * 100.0f);
}

Sequence LassoRope::Lasso() {
    if (!lassoGO || !handGO) {
        stage = Stage::Ended;
        co_return;
    }
    SceneObject* lasso = lassoGO.Get();
    // Every later step checks its target still lives: a zapped target is poofed and removed with the lasso on it.
    auto gone = [this] { return !lassoTargetCharacter || !lassoGO || !handGO; };
    stage = Stage::Idle;
    // The only place that reads attack: a reset after the lasso has left the hand does not call it
    // back. The target is not needed yet, so just the lasso and the hand are checked here.
    while (!attack) {
        co_await Wait::NextFrame();
        if (!lassoGO || !handGO) {
            stage = Stage::Ended;
            co_return;
        }
        const float dt = Time::DeltaTime();
        lasso->SetPosition(math::MoveTowards(lasso->Position(), handGO->Position() + idleOffset, attackSpeed * dt));
        lasso->SetRotation(math::AngleAxis(idleSpinSpeed * dt, lasso->Up()) * lasso->Rotation());
    }
    stage = Stage::Attacking;
    for (size_t i = 0; i < lassoOffsetTargets.size(); ++i) {
        if (gone()) break;
        // The first offset is the approach. From the second on the target is stiffened and looks
        // shocked.
        if (i >= 1) {
            lassoTargetCharacter->SetAnim(Character::Anim::Rigid_Idle);
            lassoTargetCharacter->ChangeExpression(Character::FacialExpressions::Shocked);
        }
        for (;;) {
            if (gone()) break;
            const Vec3 target = lassoTargetCharacter->Owner()->Position() + lassoOffsetTargets[i];
            if (math::Arrived(lasso->Position(), target)) break;
            co_await Wait::NextFrame();
            if (gone()) break;
            const float dt = Time::DeltaTime();
            // Worked out again after the wait, because the target may have moved in the meantime.
            const Vec3 goal = lassoTargetCharacter->Owner()->Position() + lassoOffsetTargets[i];
            lasso->SetPosition(math::MoveTowards(lasso->Position(), goal, attackSpeed * dt));
            const Vec3 along = lasso->Position() - handGO->Position();
            // A lasso right at the hand gives no direction to look along, so its rotation is left
            // as it is.
            if (glm::dot(along, along) > 1e-12f)
                lasso->SetRotation(
                    math::RotateTowards(lasso->Rotation(), math::LookRotation(along), idleSpinSpeed * dt));
        }
    }
    // Breaking out of the inner loop only leaves the current offset, so this check catches a loss
    // during the last one, and also covers an empty offset list.
    if (gone()) {
        stage = Stage::Ended;
        co_return;
    }
    SceneObject* caught = lassoTargetCharacter->Owner();
    // From here the lasso rides on the target and needs no moves of its own.
    lasso->SetParent(caught, true);
    stage = Stage::Cinching;
    co_await Wait::NextFrame();
    SetKnot(cinchTime > 0 ? math::Clamp01(Time::DeltaTime() / cinchTime) : 1.0f);
    co_await Wait::NextFrame();
    SetKnot(1);
    if (gone()) {
        stage = Stage::Ended;
        co_return;
    }
    stage = Stage::Dragging;
    // The target's place is kept as an offset from the hand, so it follows when the hand moves.
    // The offset slides towards the raised one at kDragSpeed: the default 0.3 at 2.4 per second
    // takes 0.125 s.
    Vec3 dragOffset = caught->Position() - handGO->Position();
    const Vec3 dragTarget = dragOffset + fallExtraOffset;
    const Quat fallRotation = math::Euler(fallEuler);
    bool landed = false;
    for (;;) {
        co_await Wait::NextFrame();
        if (gone()) break;
        caught = lassoTargetCharacter->Owner();
        if (!landed) {
            const float dt = Time::DeltaTime();
            dragOffset = math::MoveTowards(dragOffset, dragTarget, kDragSpeed * dt);
            caught->SetRotation(math::RotateTowards(caught->Rotation(), fallRotation, fallSpeed * dt));
            // Landing is judged by rotation alone and happens once; the offset then stays wherever
            // it has got to. At the default 90 degrees per second, a quarter turn lands after
            // about one second.
            if (math::SameRotation(caught->Rotation(), fallRotation)) {
                landed = true;
                stage = Stage::Holding;
                DoorFeedback::MediumTap();
                DoorFeedback::ShakeActiveCamera(kLandShakeSeconds);
            }
        }
        // Still done after landing, so the caught target keeps following the hand until one of the
        // objects is gone.
        caught->SetPosition(handGO->Position() + dragOffset);
    }
    stage = Stage::Ended;
}

}  // namespace zv
