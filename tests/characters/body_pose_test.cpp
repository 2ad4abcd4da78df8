/*
 * Tests the body poses twice over: first the numbers that Evaluate returns for a pose, a time and
 * a speed, then the limbs of characters placed in a running level. The level tests note the
 * rotations and the root height after Play and before an animation is chosen. They then set an
 * animation on the character, step frames and measure how far hip, shoulder and root are from that
 * rest. The disguise and the body inside it are compared with each other, since they must move as
 * one.
 */
#include "CharacterFixture.h"

#include "characters/BodyPoseAnimator.h"
#include "platform/animation/controller/Animator.h"

#include <cmath>
#include <limits>

using namespace zv;
using namespace zv::test;
using Pose = BodyPoseAnimator::Pose;

namespace {

// For unit quaternions the dot is the cosine of half the angle between them, hence the factor 2: a
// dot of 0.7071 gives 90 degrees. The absolute value is needed because q and -q are the same
// rotation, and the cap at 1 keeps a rounded-up dot from making acos return NaN.
float DegreesBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::fabs(glm::dot(a, b)));
    return 2 * std::acos(d) * math::kRad2Deg;
}

bool AllFinite(const BodyPoseAnimator::Joints& j) {
    for (float v : {j.hipL, j.hipR, j.shoulderL, j.shoulderR, j.armSpread, j.bodyOffset.x, j.bodyOffset.y,
                    j.bodyOffset.z, j.bodyLean, j.bodyRoll})
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(BodyPose, EveryPoseIsFiniteForAnyTimeAndSpeedAndAStillWalkIsTheRestPose) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Runs 8 poses by 7 times by 6 speeds, 336 calls; negative, NaN and infinite inputs must also
    // come out as finite joints.
    for (Pose pose :
         {Pose::Idle, Pose::Walk, Pose::Talk, Pose::Cower, Pose::Zapped, Pose::Fall, Pose::GetUp, Pose::DrawGun})
        for (float t : {0.0f, 0.37f, 1.0f, 250.5f, -3.0f, nan, inf})
            for (float speed : {0.0f, 1.5f, 6.0f, -2.0f, nan, inf}) {
                SCOPED_TRACE(::testing::Message() << static_cast<int>(pose) << " t=" << t << " speed=" << speed);
                EXPECT_TRUE(AllFinite(BodyPoseAnimator::Evaluate(pose, t, speed)));
            }
    for (float t : {0.0f, 0.25f, 0.8f}) {
        const auto still = BodyPoseAnimator::Evaluate(Pose::Walk, t, 0);
        // Compared exactly and at three times, so the swing must scale to zero with the speed and
        // not just happen to cross zero.
        EXPECT_EQ(still.hipL, 0);
        EXPECT_EQ(still.hipR, 0);
        EXPECT_EQ(still.shoulderL, 0);
        EXPECT_EQ(still.shoulderR, 0);
    }
    // A run swings wider than a walk; legs swing against each other, each arm against its leg.
    const auto walk = BodyPoseAnimator::Evaluate(Pose::Walk, 0.25f, 1.5f);
    const auto run = BodyPoseAnimator::Evaluate(Pose::Walk, 0.25f, 6);
    EXPECT_GT(walk.hipL, 15);
    EXPECT_GT(run.hipL, walk.hipL + 10);
    EXPECT_FLOAT_EQ(walk.hipR, -walk.hipL);
    EXPECT_LT(walk.shoulderL, 0);
    EXPECT_EQ(BodyPoseAnimator::PoseOf("Cower"), Pose::Cower);
    EXPECT_EQ(BodyPoseAnimator::PoseOf("no such clip"), Pose::Idle);
}

class BodyPoseInLevel : public CharacterFixture {
protected:
    struct Limbs {
        SceneObject* hipL;
        SceneObject* shoulderR;
        SceneObject* root;
    };
    static Limbs Of(CharacterBody* body) {
        auto* pose = body->GetComponent<BodyPoseAnimator>();
        // An EXPECT, because ASSERT cannot leave a function that returns a value. On a missing
        // animator the limbs come back null, so callers must assert them before use.
        EXPECT_NE(pose, nullptr) << body->Owner()->Path();
        if (!pose) return {nullptr, nullptr, nullptr};
        return {pose->hipL.Get(), pose->shoulderR.Get(), body->Owner()};
    }
};

TEST_F(BodyPoseInLevel, TheDisguiseAndTheSkeletonWalkCowerAndStandAsOne) {
    MakeWorld();
    Character* c = Place("Citizen_1", 0);
    Play();
    ASSERT_TRUE(c->myInside && c->myOutside);
    const Limbs out = Of(c->myOutside.Get()), in = Of(c->myInside.Get());
    ASSERT_TRUE(out.hipL && out.shoulderR && in.hipL && in.shoulderR);
    const Quat restHip = out.hipL->LocalRotation();
    const Quat restArm = out.shoulderR->LocalRotation();
    const float restY = out.root->LocalPosition().y;

    c->SetAnim(Character::Anim::Movement);
    c->SetAnimSpeed(1.5f);
    float widest = 0;
    // Runs 1.5 seconds at 60 frames a second and keeps the widest angle, because a swinging leg
    // passes through rest and a single frame could catch it there.
    for (int i = 0; i < 90; ++i) {
        Step();
        widest = std::max(widest, DegreesBetween(out.hipL->LocalRotation(), restHip));
        ASSERT_LT(DegreesBetween(out.hipL->LocalRotation(), in.hipL->LocalRotation()), 0.5f) << "frame " << i;
        ASSERT_NEAR(out.root->LocalPosition().y, in.root->LocalPosition().y, 1e-4f);
    }
    EXPECT_GT(widest, 15) << "the legs swing while walking";
    EXPECT_EQ(c->myOutside->anim->CurrentStateName(), "Walk");

    c->SetAnim(Character::Anim::Duck);
    Step(40);
    EXPECT_LT(out.root->LocalPosition().y, restY - 0.2f) << "down into a crouch";
    EXPECT_GT(DegreesBetween(out.shoulderR->LocalRotation(), restArm), 100) << "arms over the head";
    EXPECT_LT(DegreesBetween(out.shoulderR->LocalRotation(), in.shoulderR->LocalRotation()), 0.5f);

    c->SetAnim(Character::Anim::Idle);
    Step(90);
    EXPECT_LT(DegreesBetween(out.hipL->LocalRotation(), restHip), 1.0f) << "legs back at rest";
    // Allows 6 degrees where the hip gets 1, because the idle pose keeps the arms moving a little.
    EXPECT_LT(DegreesBetween(out.shoulderR->LocalRotation(), restArm), 6.0f) << "arms hang, breathing aside";
    EXPECT_NEAR(out.root->LocalPosition().y, restY, 0.02f);
}

TEST_F(BodyPoseInLevel, AWalkAtSpeedZeroStandsStillWithoutGoingWrong) {
    MakeWorld();
    Character* c = Place("Alien_Disguised", 0);
    Play();
    const Limbs in = Of(c->myInside.Get());
    ASSERT_TRUE(in.hipL);
    const Quat rest = in.hipL->LocalRotation();
    c->SetAnim(Character::Anim::Movement);
    c->SetAnimSpeed(0);
    Step(30);
    const Quat now = in.hipL->LocalRotation();
    // Finiteness is asked apart from the angle: DegreesBetween would turn a NaN dot into 1, that
    // is 0 degrees, and the next check would pass.
    EXPECT_TRUE(std::isfinite(now.w) && std::isfinite(now.x)) << "no NaN at speed 0";
    EXPECT_LT(DegreesBetween(now, rest), 0.5f);
    EXPECT_TRUE(std::isfinite(in.root->LocalPosition().y));
}

}  // namespace
