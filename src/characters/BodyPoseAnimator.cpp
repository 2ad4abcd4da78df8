#include "characters/BodyPoseAnimator.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/Constants.h"

#include <cmath>

namespace zv {
namespace {

constexpr float kTwoPi = 2 * math::kPi;
// Walk speeds (units per second): a full stride from the first, a run from the last.
constexpr float kFullStrideSpeed = 1.0f;
constexpr float kRunFrom = 2.5f, kRunFull = 4.5f;

// The phase is in whole cycles, not radians: at t = 0 a phase of 0.25 gives sin(90 degrees) = 1,
// the top of the wave.
float Wave(float t, float cycles = 1, float phase = 0) { return std::sin(kTwoPi * (t * cycles + phase)); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
// How far into a one-shot pose (a crouch, a fall) the state has come.
float Settle(float t) { return math::SmoothStep01(math::Clamp01(t)); }
// NaN and infinity become 0, so a bad time or speed can't spread into the joints.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void BodyPoseAnimator::DescribeFields(FieldTable<BodyPoseAnimator>& t) {
    t.Add("anim", &BodyPoseAnimator::anim)
        .Add("hipL", &BodyPoseAnimator::hipL)
        .Add("hipR", &BodyPoseAnimator::hipR)
        .Add("shoulderL", &BodyPoseAnimator::shoulderL)
        .Add("shoulderR", &BodyPoseAnimator::shoulderR)
        .Add("blendRate", &BodyPoseAnimator::blendRate);
}

BodyPoseAnimator::Joints BodyPoseAnimator::Joints::Lerp(const Joints& a, const Joints& b, float t) {
    Joints j;
    j.hipL = Mix(a.hipL, b.hipL, t);
    j.hipR = Mix(a.hipR, b.hipR, t);
    j.shoulderL = Mix(a.shoulderL, b.shoulderL, t);
    j.shoulderR = Mix(a.shoulderR, b.shoulderR, t);
    j.armSpread = Mix(a.armSpread, b.armSpread, t);
    j.legSpread = Mix(a.legSpread, b.legSpread, t);
    j.bodyOffset = a.bodyOffset + (b.bodyOffset - a.bodyOffset) * t;
    j.bodyLean = Mix(a.bodyLean, b.bodyLean, t);
    j.bodyRoll = Mix(a.bodyRoll, b.bodyRoll, t);
    return j;
}

// The match is exact, case included; a clip name outside the table gives Idle.
BodyPoseAnimator::Pose BodyPoseAnimator::PoseOf(std::string_view clip) {
    static constexpr std::pair<std::string_view, Pose> kClips[] = {
        {"Walk", Pose::Walk}, {"Talk", Pose::Talk},   {"Cower", Pose::Cower},     {"Zapped", Pose::Zapped},
        {"Fall", Pose::Fall}, {"GetUp", Pose::GetUp}, {"DrawGun", Pose::DrawGun},
    };
    for (const auto& [name, p] : kClips)
        if (clip == name) return p;
    return Pose::Idle;
}

BodyPoseAnimator::Joints BodyPoseAnimator::Evaluate(Pose pose, float t, float speed) {
    t = Finite(t);
    speed = std::fabs(Finite(speed));
    Joints j;
    switch (pose) {
        case Pose::Idle: {
            // Breathing: the chest rises, the arms drift a little and the weight shifts side to side.
            const float breath = Wave(t);
            j.bodyOffset.y = 0.006f * (breath + 1);
            j.armSpread = 3 + 1.5f * breath;
            j.bodyRoll = 1.2f * Wave(t, 1, 0.25f);
            break;
        }
        case Pose::Walk: {
            const float stride = math::Clamp01(speed / kFullStrideSpeed);
            const float run = math::SmoothStep01(math::InverseLerp(kRunFrom, kRunFull, speed));
            const float swing = Wave(t);
            const float legs = Mix(26, 48, run) * stride;
            const float arms = Mix(20, 55, run) * stride;
            j.hipL = legs * swing;
            j.hipR = -legs * swing;
            // Each arm swings against the leg on its side.
            j.shoulderL = -arms * swing;
            j.shoulderR = arms * swing;
            j.armSpread = Mix(4, 10, run);
            // Highest as the legs pass each other, twice a stride.
            j.bodyOffset.y = Mix(0.02f, 0.05f, run) * stride * 0.5f * (1 + std::cos(2 * kTwoPi * t));
            j.bodyLean = Mix(2, 12, run) * stride;
            j.bodyRoll = 2 * stride * swing;
            break;
        }
        case Pose::Talk:
            j.shoulderR = 30 + 18 * Wave(t, 2);
            j.shoulderL = 12 + 8 * Wave(t, 1, 0.3f);
            j.armSpread = 8 + 4 * Wave(t, 2, 0.1f);
            j.bodyRoll = 1.5f * Wave(t);
            j.bodyLean = 2;
            break;
        case Pose::Cower: {
            // Down into a squat, knees apart and the body hunched over them, the arms wrapped over the head,
            // kept over its own spot. Once down it breathes, sways and trembles, so a hiding figure never
            // stands frozen.
            const float k = Settle(t);
            const float life = k * math::Clamp01(t - 1);
            const float breath = Wave(t, 0.2f);
            const float shake = Wave(t, 2.5f);
            j.bodyOffset = Vec3(0, -0.36f + 0.012f * breath * life, -0.52f) * k;
            j.bodyLean = (30 + 2 * breath * life) * k;
            j.hipL = j.hipR = 92 * k;
            j.legSpread = 22 * k;
            j.shoulderL = 134 * k + 2 * shake * life;
            j.shoulderR = 118 * k - 2 * shake * life;
            j.armSpread = 6 * k;
            j.bodyRoll = 2.5f * Wave(t, 0.12f) * life;
            break;
        }
        case Pose::Zapped:
            j.armSpread = 35 + 15 * Wave(t, 7);
            j.shoulderL = 20 * Wave(t, 9);
            j.shoulderR = -20 * Wave(t, 9);
            j.hipL = 8 * Wave(t, 8);
            j.hipR = -8 * Wave(t, 8);
            j.bodyRoll = 6 * Wave(t, 5);
            j.bodyOffset.y = 0.03f * (1 + Wave(t, 6));
            break;
        case Pose::Fall:
        case Pose::GetUp: {
            // Over backwards onto the ground, lifted by half a body's depth so it lies on the floor.
            const float k = pose == Pose::Fall ? Settle(t) : 1 - Settle(t);
            j.bodyLean = -85 * k;
            j.bodyOffset.y = 0.13f * k;
            j.armSpread = 60 * k;
            j.hipL = -10 * k;
            j.hipR = 8 * k;
            break;
        }
        case Pose::DrawGun: {
            const float k = Settle(t);
            j.shoulderR = 80 * k;
            j.shoulderL = 10 * k;
            j.armSpread = 5;
            j.bodyLean = 4 * k;
            break;
        }
    }
    return j;
}

void BodyPoseAnimator::Capture(Rest& rest, SceneObject* part) {
    rest.part = part;
    // An empty part keeps its default rest values, and Apply skips it.
    if (!part) return;
    rest.position = part->LocalPosition();
    rest.rotation = part->LocalRotation();
}

void BodyPoseAnimator::Start() {
    if (!anim) anim = GetComponent<Animator>();
    // The rest pose has to be read before the first Apply; taken later, it would already contain a
    // pose and every new one would be added to that.
    Capture(body, Owner());
    Capture(legL, hipL.Get());
    Capture(legR, hipR.Get());
    Capture(armL, shoulderL.Get());
    Capture(armR, shoulderR.Get());
    captured = true;
    // Looked up once here. Without the parameter LateUpdate uses speed 0, so a walk shows no
    // swing.
    hasSpeed = anim && anim->HasParameter(Constants::speed);
    JoinOtherBody();
}

void BodyPoseAnimator::JoinOtherBody() {
    // An inside body is made after its disguise has started: it takes up the disguise's state and time,
    // so both move as one from the first frame.
    Animator* mine = anim.Get();
    const CharacterBody* self = GetComponent<CharacterBody>();
    const Character* character = self ? self->characterScript.Get() : nullptr;
    if (!mine || !character) return;
    for (const CharacterBody* other : character->Bodies()) {
        Animator* theirs = other == self ? nullptr : other->anim.Get();
        // Skips this body, a body sharing this animator, and one whose animator has no state yet;
        // the first that remains is followed.
        if (!theirs || theirs == mine || theirs->CurrentStateName().empty()) continue;
        if (!mine->CurrentStateName().empty()) mine->Play(theirs->CurrentStateName(), theirs->NormalizedTime());
        // The blended joints are copied too; the state and time alone would still leave this body
        // easing in from its rest pose.
        if (const auto* pose = other->GetComponent<BodyPoseAnimator>()) current = pose->current;
        return;
    }
}

void BodyPoseAnimator::LateUpdate() {
    Animator* a = anim.Get();
    if (!a || !captured) return;
    const Animator::State* state = a->CurrentState();
    // The clip name is looked up only when the state changes, by comparing addresses.
    if (state != stateSeen) {
        stateSeen = state;
        pose = state ? PoseOf(state->clip) : Pose::Idle;
    }
    const float speed = hasSpeed ? a->GetFloat(Constants::speed) : 0.0f;
    const Joints target = Evaluate(pose, a->NormalizedTime(), speed);
    const float dt = Time::DeltaTime();
    // The exponential closes the same share of the gap over a given time at any frame rate: with a
    // rate of 14 and 1/60 s it is about 21% per frame. A zero, negative or non-finite rate gives
    // 1, which snaps.
    const float blend = blendRate > 0 && std::isfinite(blendRate) ? 1 - std::exp(-blendRate * dt) : 1.0f;
    current = Joints::Lerp(current, target, blend);
    Apply();
}

void BodyPoseAnimator::Apply() {
    auto turn = [](const Rest& rest, float swing, float spread) {
        SceneObject* part = rest.part.Get();
        if (!part) return;
        // A forward swing takes a hanging limb's end towards +z; a spread takes it out to its own side.
        const float side = rest.position.x < 0 ? -1.0f : 1.0f;
        part->SetLocalRotation(rest.rotation * math::AngleAxis(-swing, Axis::Right) *
                               math::AngleAxis(side * spread, Axis::Forward));
    };
    turn(legL, current.hipL, current.legSpread);
    turn(legR, current.hipR, current.legSpread);
    turn(armL, current.shoulderL, current.armSpread);
    turn(armR, current.shoulderR, current.armSpread);
    if (SceneObject* root = body.part.Get()) {
        root->SetLocalPosition(body.position + body.rotation * current.bodyOffset);
        root->SetLocalRotation(body.rotation * math::AngleAxis(current.bodyLean, Axis::Right) *
                               math::AngleAxis(-current.bodyRoll, Axis::Forward));
    }
}

}  // namespace zv
