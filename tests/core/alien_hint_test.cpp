/*
 * Checks which side of the view a point lies on, and that an arrow on that side appears when an
 * alien stays out of sight. The first test asks the side calculation directly; the second plays a
 * level up to its prompt and watches the hint object frame by frame.
 */
#include "GameFlowFixture.h"

#include "platform/render/Camera.h"
#include "player/CameraControl.h"
#include "ui/AlienHint.h"

namespace zv::test {
namespace {

// The side is -1 for left, 1 for right and 0 for a point in view.
struct SideCase {
    const char* name;
    Vec3 at;
    int side;
};

class AlienHintTest : public GameFlowFixture {};

TEST_F(AlienHintTest, APointIsOnTheScreenOrOffToOneSide) {
    Camera* camera = Make("Eye")->AddComponent<Camera>();
    // The camera is not turned and the points share its height, so only their horizontal direction
    // decides the result.
    camera->Owner()->SetPosition(Vec3(0, 1.8f, 0));
    for (const SideCase& c : {SideCase{"ahead", {0, 1.8f, 10}, 0}, SideCase{"far left", {-30, 1.8f, 10}, -1},
                              SideCase{"right", {30, 1.8f, 5}, 1}, SideCase{"behind on the left", {-1, 1.8f, -5}, -1},
                              SideCase{"behind on the right", {2, 1.8f, -5}, 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlienHint::SideOf(*camera, c.at), c.side);
    }
}

// In play, an alien of the section out of sight for a moment brings up the arrow on its side; in sight, none.
TEST_F(AlienHintTest, TheArrowPointsToAnAlienOutOfSightAfterAMoment) {
    MakeMain();
    MakeLevel({1}, false, false);
    SceneObject* eye = Make("Eye", rig->Owner());
    eye->SetLocalPosition(Vec3(0, 1.8f, 0));
    auto* control = eye->AddComponent<CameraControl>();
    control->cam = eye->AddComponent<Camera>();
    level->levelCamera = control;
    Character* alien = AddCharacter(0);
    alien->Owner()->SetPosition(Vec3(-4, 0, 0));
    auto* hint = Make("Hint", ui->Owner())->AddComponent<AlienHint>();
    hint->leftArrow = Make("Left", hint->Owner());
    hint->rightArrow = Make("Right", hint->Owner());
    // Half a second is 30 steps at 60 a second: the first 10 steps after the prompt stay below it,
    // and the 30 that follow go past it.
    hint->delaySeconds = 0.5f;
    levelObject->SetActive(true);
    ASSERT_TRUE(ReachStartScreen());
    Step(60);
    EXPECT_EQ(hint->Shown(), 0) << "not while the start screen is up";
    ASSERT_TRUE(RideToPrompt());
    Step(10);
    EXPECT_EQ(hint->Shown(), 0) << "a moment first";
    Step(30);
    EXPECT_EQ(hint->Shown(), -1);
    EXPECT_TRUE(hint->leftArrow->ActiveSelf());
    EXPECT_FALSE(hint->rightArrow->ActiveSelf());

    // Hiding has no delay; one step with the alien in view is enough.
    alien->Owner()->SetPosition(Vec3(0, 0, 10));
    Step();
    EXPECT_EQ(hint->Shown(), 0);
    EXPECT_FALSE(hint->leftArrow->ActiveSelf());
}

}  // namespace
}  // namespace zv::test
