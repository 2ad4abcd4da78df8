/*
 * Plays one escape from start to finish: the action brings in an inactive horse, seats the rider,
 * and the horse's own two-point route does the rest. SetUp builds the scene; the test starts the
 * action, steps frames and compares positions. The rider is given no route, so his place at the
 * end comes from being a child of the saddle.
 */
#include "ScriptedActionFixture.h"

#include "scripted_actions/SAHorsebackEscape.h"
#include "triggers/MovingCar.h"

#include <cmath>

using namespace zv;
using namespace zv::test;
using S = Character::Status;
using A = Character::Anim;

namespace {

// The horseback escape as the wild west's levels stage it: the horse waits out of sight, and once the
// rider is in the saddle the horse's own route carries it off, the rider with it, to the route's end.
class HorsebackRide : public ScriptedActionFixture {
protected:
    void SetUp() override {
        ScriptedActionFixture::SetUp();
        rider = Person("Outlaw", S::Dead);
        anim = GiveBody(rider);
        rider->Owner()->SetPosition({1, 0, 4});
        horse = Make("Horse");
        horse->SetPosition({0, 0, 6});
        saddle = Make("Saddle", Make("Body", horse));
        // Together with the ride's offset of -0.5, this puts the seat at height 1.4 - 0.5 = 0.9 in
        // the body's space.
        saddle->SetLocalPosition({0, 1.4f, -0.1f});
        car = horse->AddComponent<MovingCar>();
        car->rotationSpeed = 720;
        for (Vec3 at : {Vec3(4, 0, 10), Vec3(4, 0, 30)}) {
            Waypoint w;
            w.node = Node("Trail " + std::to_string(car->waypoints.size() + 1), at);
            w.moveSpeed = 8;
            car->waypoints.push_back(w);
        }
        horse->SetActive(false);
        ride = Action<SAHorsebackEscape>("Ride Off", S::Dead);
        ride->horseGO = horse;
        ride->horseParent = saddle;
        ride->horseOffsetPos = {0, -0.5f, 0};
        Step();
    }

    Character* rider = nullptr;
    Animator* anim = nullptr;
    SceneObject* horse = nullptr;
    SceneObject* saddle = nullptr;
    MovingCar* car = nullptr;
    SAHorsebackEscape* ride = nullptr;
};

TEST_F(HorsebackRide, TheHorseCarriesTheRiderToTheEndOfItsRoute) {
    Step(30);
    EXPECT_EQ(horse->Position(), Vec3(0, 0, 6)) << "the horse waits until the escape calls it";
    ASSERT_NE(FramesUntilEnd(ride->StartFor(rider)), -1);
    EXPECT_EQ(rider->Owner()->Parent(), saddle);
    EXPECT_EQ(AnimOf(anim), A::Horse_Lance);
    // About 5.7 units and then 20 at 8 units a second.
    int frames = 0;
    // The ride needs about 25.7 / 8 * 60 = 192 frames; the cap of 600 makes a stuck horse fail the
    // assertion below instead of looping forever.
    while (!car->RouteDone() && frames < 600) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(car->RouteDone()) << "the horse never reached the end of its route";
    EXPECT_NEAR(frames, (std::sqrt(32.0f) + 20) / 8 * 60, 30);
    EXPECT_LT(glm::length(horse->Position() - Vec3(4, 0, 30)), 1e-3f);
    EXPECT_EQ(rider->Owner()->Parent(), saddle) << "still in the saddle at the end";
    // The offset is taken through the saddle's transform, so the check holds whichever way the
    // horse faces.
    EXPECT_LT(glm::length(rider->Owner()->Position() - saddle->TransformPoint({0, -0.5f, 0})), 1e-4f);
    EXPECT_GT(rider->Owner()->Position().z, 29) << "ridden off with the horse";
    Step(60);
    EXPECT_LT(glm::length(horse->Position() - Vec3(4, 0, 30)), 1e-3f) << "and stays there";
}

}  // namespace
