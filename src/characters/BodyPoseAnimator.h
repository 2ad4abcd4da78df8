#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace zv {

class Animator;

// Moves a figure's limbs from its animator's state: the state's clip names the pose ("Idle", "Walk",
// "Talk", "Cower", "Zapped", "Fall", "GetUp", "DrawGun"), its normalized time is the pose's phase and the
// "Speed" parameter sets how far a walk swings, up to a run. Bodies driven through the same parameters
// in the same frames take the same pose, so an inside body matches its disguise. It owns the local
// transforms of its own object and of the four pivots, from the rest pose they have when it starts.
class BodyPoseAnimator : public Component {
    ZV_COMPONENT(BodyPoseAnimator)
public:
    enum class Pose { Idle, Walk, Talk, Cower, Zapped, Fall, GetUp, DrawGun };

    // Angles in degrees: a positive swing is forward, a positive spread lifts an arm away from the side.
    // The body offset and lean are the whole figure's, about its feet.
    struct Joints {
        float hipL = 0, hipR = 0;
        float shoulderL = 0, shoulderR = 0;
        float armSpread = 0;
        float legSpread = 0;  // each leg out to its own side
        Vec3 bodyOffset{0, 0, 0};
        float bodyLean = 0;  // forward
        float bodyRoll = 0;  // to the figure's right

        static Joints Lerp(const Joints& a, const Joints& b, float t);
    };

    // The body's animator; its own object's when not set.
    Ref<Animator> anim;
    // The limb pivots: each leg turns at its hip, each arm at its shoulder.
    Ref<SceneObject> hipL;
    Ref<SceneObject> hipR;
    Ref<SceneObject> shoulderL;
    Ref<SceneObject> shoulderR;
    // How quickly a pose blends into the next (per second); 0 snaps.
    float blendRate = 14;

    void Start() override;
    void LateUpdate() override;

    static Pose PoseOf(std::string_view clip);
    // The pose at normalized time `t` for a walk speed `speed` (units per second); finite for any input.
    static Joints Evaluate(Pose pose, float t, float speed);
    Pose CurrentPose() const { return pose; }
    const Joints& Current() const { return current; }

    static void DescribeFields(FieldTable<BodyPoseAnimator>& t);

private:
    struct Rest {
        Ref<SceneObject> part;
        Vec3 position{0, 0, 0};
        Quat rotation = math::Identity();
    };
    void Apply();
    void JoinOtherBody();
    static void Capture(Rest& rest, SceneObject* part);

    Rest body, legL, legR, armL, armR;
    Joints current;
    Pose pose = Pose::Idle;
    const void* stateSeen = nullptr;
    bool hasSpeed = false;
    bool captured = false;
};

}  // namespace zv
