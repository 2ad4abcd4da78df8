/*
 * Trigger starts Swirl, which carries the pieces round the owner's position frame by frame until
 * fixSwirly is set. ResetTrigger sets that flag and starts Reassemble, which runs one Fix per
 * piece to blend it into the pose of its counterpart in swirlyFixGO. The lists are parallel,
 * matched by index to swirlyGOs. Nothing here clears the two flags, so each phase starts at most
 * once.
 */
#include "triggers/SwirlyThing.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "triggers/DoorFeedback.h"

#include <string>

namespace zv {

void SwirlyThing::DescribeFields(FieldTable<SwirlyThing>& t) {
    t.Inherit<Triggerable>();
    t.Add("swirlyRotateDir", &SwirlyThing::swirlyRotateDir)
        .Add("swirlyRotateSpeed", &SwirlyThing::swirlyRotateSpeed)
        .Add("swirlyGOs", &SwirlyThing::swirlyGOs)
        .Add("swirlyFixGO", &SwirlyThing::swirlyFixGO)
        .Add("swirlyRotationModifier", &SwirlyThing::swirlyRotationModifier)
        .Add("swirlyLocalRotation", &SwirlyThing::swirlyLocalRotation)
        .Add("fixDelay", &SwirlyThing::fixDelay)
        .Add("fixLerpTime", &SwirlyThing::fixLerpTime)
        .Add("fixPosCurve", &SwirlyThing::fixPosCurve)
        .Add("fixRotCurve", &SwirlyThing::fixRotCurve);
}

// Reports each list whose length differs from swirlyGOs, under that list's own field name: three
// pieces with two delays give one error at fixDelay.
void SwirlyThing::CheckLoaded(ReadContext& ctx) const {
    const size_t n = swirlyGOs.size();
    const std::pair<const char*, size_t> lists[] = {{"swirlyFixGO", swirlyFixGO.size()},
                                                    {"swirlyRotationModifier", swirlyRotationModifier.size()},
                                                    {"swirlyLocalRotation", swirlyLocalRotation.size()},
                                                    {"fixDelay", fixDelay.size()},
                                                    {"fixLerpTime", fixLerpTime.size()}};
    for (const auto& [name, size] : lists) {
        if (size == n) continue;
        FieldPathScope at(ctx, name);
        ctx.Error("needs one entry per swirling object (" + std::to_string(n) + " in swirlyGOs, " +
                  std::to_string(size) + " here)");
    }
}

void SwirlyThing::Trigger() {
    if (swirlyStarted) return;
    swirlyStarted = true;
    StartSequence(Swirl());
}

void SwirlyThing::ResetTrigger() {
    if (fixSwirly) return;
    fixSwirly = true;
    StartSequence(Reassemble());
}

Sequence SwirlyThing::Swirl() {
    while (!fixSwirly) {
        co_await Wait::NextFrame();
        // The reset may have come during the wait; without this second test Swirl would move
        // pieces that Fix now drives.
        if (fixSwirly) break;
        const float dt = Time::DeltaTime();
        const Vec3 centre = Owner()->Position();
        for (size_t i = 0; i < swirlyGOs.size(); ++i) {
            SceneObject* piece = swirlyGOs[i].Get();
            // A missing modifier counts as 0, and 0 leaves the piece out of both the orbit and its
            // own spin.
            const float modifier = i < swirlyRotationModifier.size() ? swirlyRotationModifier[i] : 0.0f;
            if (!piece || modifier == 0) continue;
            piece->RotateAround(centre, swirlyRotateDir, swirlyRotateSpeed * dt * modifier);
            if (i < swirlyLocalRotation.size()) piece->Rotate(swirlyLocalRotation[i] * dt);
        }
    }
}

Sequence SwirlyThing::Reassemble() {
    // The fixes run side by side and are not awaited, so the second shake comes by its own clock,
    // however long the pieces take.
    for (size_t i = 0; i < swirlyGOs.size(); ++i) StartSequence(Fix(i));
    DoorFeedback::ShakeActiveCamera(kFirstShakeSeconds);
    DoorFeedback::HeavyTap();
    co_await Wait::Seconds(kShakeGapSeconds);
    DoorFeedback::ShakeActiveCamera(kSecondShakeSeconds);
}

Sequence SwirlyThing::Fix(size_t i) {
    const float delay = i < fixDelay.size() ? fixDelay[i] : 0.0f;
    const float lerpTime = i < fixLerpTime.size() ? fixLerpTime[i] : 0.0f;
    if (delay > 0) co_await Wait::Seconds(delay);
    SceneObject* piece = swirlyGOs[i].Get();
    SceneObject* fix = i < swirlyFixGO.size() ? swirlyFixGO[i].Get() : nullptr;
    if (!piece || !fix) co_return;
    // Read after the delay, so that the blend starts from where the piece is by then.
    const Vec3 fromPos = piece->Position();
    const Quat fromRot = piece->Rotation();
    const Vec3 fromScale = piece->LocalScale();
    for (float elapsed = 0; elapsed < lerpTime;) {
        co_await Wait::NextFrame();
        // Either object may have been destroyed during the wait, which would leave the plain
        // pointers dangling.
        if (!swirlyGOs[i] || !swirlyFixGO[i]) co_return;
        elapsed += Time::DeltaTime();
        const float t = math::Clamp01(elapsed / lerpTime);
        // The target pose is read anew each frame, so a moving target is followed. The position
        // curve is clamped to 0..1 but the rotation curve is not, and scale follows plain time.
        piece->SetPositionAndRotation(math::Lerp(fromPos, fix->Position(), math::Clamp01(fixPosCurve.Evaluate(t))),
                                      math::Slerp(fromRot, fix->Rotation(), fixRotCurve.Evaluate(t)));
        piece->SetLocalScale(math::Lerp(fromScale, fix->LocalScale(), t));
    }
    // Lands exactly on the target even if a curve does not end at 1, and does the whole move when
    // lerpTime is 0 and the loop never runs.
    piece->SetPositionAndRotation(fix->Position(), fix->Rotation());
    piece->SetLocalScale(fix->LocalScale());
    ++fixed;
    DoorFeedback::MediumTap();
}

}  // namespace zv
