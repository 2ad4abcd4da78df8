/*
 * Checks procedural body poses at two levels. The first test calls BodyPoseAnimator::Evaluate
 * directly as a function of pose, time and speed, with no scene. The others place a character,
 * drive it through SetAnim and SetAnimSpeed, step the engine and read the limb rotations and
 * positions that result. Rest values are captured after Play and before the first SetAnim, because
 * the later checks are differences from them. Angles are compared through DegreesBetween.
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

float DegreesBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::fabs(glm::dot(a, b)));
    return 2 * std::acos(d) * math::kRad2Deg;
}

bool AllFinite(const BodyPoseAnimator::Joints& j) {
    // The joints are listed by hand, so a field added to Joints goes unchecked until it is added
    // here too.
    for (float v : {j.hipL, j.hipR, j.shoulderL, j.shoulderR, j.armSpread, j.legSpread, j.bodyOffset.x, j.bodyOffset.y,
                    j.bodyOffset.z, j.bodyLean, j.bodyRoll})
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(BodyPose, EveryPoseIsFiniteForAnyTimeAndSpeedAndAStillWalkIsTheRestPose) {
    // NaN and infinity are passed in as inputs on purpose: a bad clock or speed value must still
    // come out as finite joints.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (Pose pose :
         {Pose::Idle, Pose::Walk, Pose::Talk, Pose::Cower, Pose::Zapped, Pose::Fall, Pose::GetUp, Pose::DrawGun})
        for (float t : {0.0f, 0.37f, 1.0f, 250.5f, -3.0f, nan, inf})
            for (float speed : {0.0f, 1.5f, 6.0f, -2.0f, nan, inf}) {
                SCOPED_TRACE(::testing::Message() << static_cast<int>(pose) << " t=" << t << " speed=" << speed);
                EXPECT_TRUE(AllFinite(BodyPoseAnimator::Evaluate(pose, t, speed)));
            }
    // Compared exactly with 0, without a tolerance: at speed 0 the swing has to vanish at whatever
    // time it is sampled, not merely become small.
    for (float t : {0.0f, 0.25f, 0.8f}) {
        const auto still = BodyPoseAnimator::Evaluate(Pose::Walk, t, 0);
        EXPECT_EQ(still.hipL, 0);
        EXPECT_EQ(still.hipR, 0);
        EXPECT_EQ(still.shoulderL, 0);
        EXPECT_EQ(still.shoulderR, 0);
    }
    // A run swings wider than a walk; legs swing against each other, each arm against its leg.
    const auto walk = BodyPoseAnimator::Evaluate(Pose::Walk, 0.25f, 1.5f);
    // Both gaits are sampled at the same time, 0.25, so a change to how fast the swing cycles
    // moves these values as well as a change to how wide it is.
    const auto run = BodyPoseAnimator::Evaluate(Pose::Walk, 0.25f, 6);
    EXPECT_GT(walk.hipL, 15);
    EXPECT_GT(run.hipL, walk.hipL + 10);
    EXPECT_FLOAT_EQ(walk.hipR, -walk.hipL);
    EXPECT_LT(walk.shoulderL, 0);
    EXPECT_EQ(BodyPoseAnimator::PoseOf("Cower"), Pose::Cower);
    // An unknown clip name falls back to Idle instead of failing.
    EXPECT_EQ(BodyPoseAnimator::PoseOf("no such clip"), Pose::Idle);
}

class BodyPoseInLevel : public CharacterFixture {
protected:
    struct Limbs {
        SceneObject* hipL;
        SceneObject* shoulderR;
        SceneObject* root;
    };
    // ASSERT macros cannot be used in a function that returns a value, so a missing animator is
    // reported with EXPECT and comes back as null limbs. Callers must assert the limbs they use
    // before dereferencing them.
    static Limbs Of(CharacterBody* body) {
        auto* pose = body->GetComponent<BodyPoseAnimator>();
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
    for (int i = 0; i < 90; ++i) {
        Step();
        // The swing passes through rest twice a cycle, so one sample could read near 0 in a
        // healthy walk. The widest of 90 frames is kept instead.
        widest = std::max(widest, DegreesBetween(out.hipL->LocalRotation(), restHip));
        // Checked on each frame, not just at the end, so the two bodies cannot drift apart in
        // mid-stride and meet again later.
        ASSERT_LT(DegreesBetween(out.hipL->LocalRotation(), in.hipL->LocalRotation()), 0.5f) << "frame " << i;
        ASSERT_NEAR(out.root->LocalPosition().y, in.root->LocalPosition().y, 1e-4f);
    }
    EXPECT_GT(widest, 15) << "the legs swing while walking";
    EXPECT_EQ(c->myOutside->anim->CurrentStateName(), "Walk");

    c->SetAnim(Character::Anim::Duck);
    // 40 frames is two thirds of a second, the time allowed for the crouch to be reached.
    Step(40);
    EXPECT_LT(out.root->LocalPosition().y, restY - 0.2f) << "down into a crouch";
    EXPECT_GT(DegreesBetween(out.shoulderR->LocalRotation(), restArm), 100) << "arms over the head";
    EXPECT_LT(DegreesBetween(out.shoulderR->LocalRotation(), in.shoulderR->LocalRotation()), 0.5f);

    c->SetAnim(Character::Anim::Idle);
    Step(90);
    EXPECT_LT(DegreesBetween(out.hipL->LocalRotation(), restHip), 1.0f) << "legs back at rest";
    // The arms get a looser limit than the legs because the idle breathing keeps moving them; 1
    // degree would fail on a correct pose.
    EXPECT_LT(DegreesBetween(out.shoulderR->LocalRotation(), restArm), 6.0f) << "arms hang, breathing aside";
    EXPECT_NEAR(out.root->LocalPosition().y, restY, 0.02f);
}

// A figure that ran for cover ducks there: it must read as a crouch (hips at half height or lower, feet on the
// ground and apart, head down, hunched forward, still over its own spot) and go on moving once down.
TEST_F(BodyPoseInLevel, ADuckingFigureSquatsOverItsSpotAndKeepsMoving) {
    MakeWorld();
    Character* c = Place("Alien_Disguised", 0);
    Play();
    SceneObject* me = c->Owner();
    const Limbs out = Of(c->myOutside.Get());
    ASSERT_TRUE(out.hipL && out.shoulderR);
    // The shoes are looked up beneath the hips, so their world positions show the combined effect
    // of the hip rotation and the root offset.
    SceneObject* shoeL = out.hipL->Find("Shoe L");
    SceneObject* hipR = c->myOutside->GetComponent<BodyPoseAnimator>()->hipR.Get();
    SceneObject* shoeR = hipR ? hipR->Find("Shoe R") : nullptr;
    ASSERT_TRUE(shoeL && shoeR);
    // Heights are measured from the character's own origin, so the limits do not depend on where
    // the level puts its floor.
    const float ground = me->Position().y;
    const float standingHip = out.hipL->Position().y - ground;
    const float standingShoulder = out.shoulderR->Position().y - ground;
    const float feetApart = glm::length(shoeL->Position() - shoeR->Position());

    c->SetAnim(Character::Anim::Movement);
    c->SetAnimSpeed(4);
    // The duck starts from a moving stride rather than from rest, so leftovers of the walk would
    // show in the squat.
    Step(20);
    c->SetAnim(Character::Anim::Duck);
    Step(60);
    // Taken after the duck, so the distances below are from where the figure squats, not from
    // where it was placed.
    const Vec3 base = me->Position();
    // Signed distance ahead of the figure: positive is in front and negative behind, whichever way
    // it faces.
    auto along = [&](const Vec3& p) { return glm::dot(p - base, me->Forward()); };
    EXPECT_LT(out.hipL->Position().y - ground, 0.55f * standingHip) << "hips down";
    EXPECT_LT(out.shoulderR->Position().y - ground, 0.7f * standingShoulder) << "head down";
    EXPECT_GT(along(out.shoulderR->Position()), along(out.hipL->Position()) + 0.15f) << "hunched forward";
    for (SceneObject* shoe : {shoeL, shoeR}) {
        SCOPED_TRACE(shoe->Name());
        EXPECT_GT(shoe->Position().y - ground, -0.03f) << "not through the floor";
        EXPECT_LT(shoe->Position().y - ground, 0.2f) << "on the ground";
    }
    EXPECT_GT(glm::length(shoeL->Position() - shoeR->Position()), feetApart + 0.2f) << "knees apart";
    for (SceneObject* part : {out.hipL, out.shoulderR, shoeL, shoeR}) {
        // Only x and z enter the distance; height has its own checks above.
        const Vec3 flat = part->Position() - base;
        EXPECT_LT(std::hypot(flat.x, flat.z), 0.75f) << part->Name() << " stays over the spot";
    }

    const Quat arm = out.shoulderR->LocalRotation();
    const Vec3 root = out.root->LocalPosition();
    float moved = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        // Degrees and hundredths of a unit are added into one score, so breathing in the arm or
        // bobbing in the root can both count. An arm turn of 0.4 degrees with a root shift of
        // 0.007 gives 0.4 + 0.7 = 1.1, which passes.
        moved = std::max(moved, DegreesBetween(out.shoulderR->LocalRotation(), arm) +
                                    100 * glm::length(out.root->LocalPosition() - root));
    }
    EXPECT_GT(moved, 1.0f) << "not frozen once down";
    EXPECT_LT(out.hipL->Position().y - ground, 0.55f * standingHip) << "and still down";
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
    // This has to be checked apart from the angle. std::min(1.0f, NaN) returns 1, so
    // DegreesBetween would report 0 degrees for a NaN rotation and the next check would pass.
    EXPECT_TRUE(std::isfinite(now.w) && std::isfinite(now.x)) << "no NaN at speed 0";
    EXPECT_LT(DegreesBetween(now, rest), 0.5f);
    EXPECT_TRUE(std::isfinite(in.root->LocalPosition().y));
}

}  // namespace
