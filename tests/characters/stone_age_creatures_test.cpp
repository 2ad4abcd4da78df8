/*
 * Instantiates the shipped stone age creatures and checks how they move: animation states and leg
 * swing for the walking ones, flight for the bird, the lifetime of the laid egg, and where the
 * long neck's head ends up. The content is loaded once per test in the fixture's constructor, and
 * each test first asserts that this worked. Two of the tests end by failing on any error logged
 * since then.
 */
#include "ShippedContent.h"
#include "support/EngineFixture.h"

#include "characters/AnimalSetAnim.h"
#include "characters/Bird.h"
#include "characters/DinoAnim.h"
#include "characters/EggMove.h"
#include "core/GameTypes.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "scripted_actions/SAEscapeDino.h"

#include <functional>

namespace zv::test {
namespace {

// The stone age's creatures as the levels place them: templates whose animal components reach their
// controllers, whose controllers show each animation, and whose pose animator swings the legs.
class StoneAgeCreatures : public EngineFixture {
protected:
    StoneAgeCreatures() {
        RegisterGameTypes();
        std::vector<std::string> errors;
        loaded = Content::Load(kShippedContent, errors);
        // Drops what loading logged, so ExpectNoErrors sees only what the test itself caused.
        log.Clear();
    }
    void ExpectNoErrors() {
        // Adds a separate failure for each error, so that one run shows them all.
        for (const auto& e : log.Entries())
            if (e.level == Log::Level::Error) ADD_FAILURE() << e.message;
    }
    // Kept for the tests to assert, since a fatal assertion cannot be used in a constructor.
    bool loaded = false;
};

TEST_F(StoneAgeCreatures, EachAnimationOfADinosaurOrAMammothShowsItsOwnStateAndAWalkSwingsTheLegs) {
    ASSERT_TRUE(loaded);
    struct Creature {
        const char* name;
        // Takes a plain number because the dinosaurs and the mammoth have different components and
        // enums; the number also indexes the states array below. The mammoth's component is looked
        // up among its children as well.
        std::function<void(SceneObject*, int)> setAnim;
    };
    const Creature creatures[] = {
        {"SA_Dino_Horned",
         [](SceneObject* o, int a) { o->GetComponent<DinoAnim>()->SetAnim(static_cast<DinoAnim::Anim>(a)); }},
        {"SA_Dino_Plated",
         [](SceneObject* o, int a) { o->GetComponent<DinoAnim>()->SetAnim(static_cast<DinoAnim::Anim>(a)); }},
        {"SA_Mammoth",
         [](SceneObject* o, int a) {
             o->GetComponentInChildren<AnimalSetAnim>()->SetAnim(static_cast<AnimalSetAnim::AnimalAnims>(a));
         }},
    };
    const char* states[] = {"Idle", "Walk", "Eat", "Attack", "Run", "Dead"};
    for (const Creature& c : creatures) {
        SCOPED_TRACE(c.name);
        SceneObject* made = SceneLoader::Instantiate(c.name);
        ASSERT_TRUE(made);
        Step(2);
        auto* anim = made->GetComponentInChildren<Animator>();
        ASSERT_TRUE(anim);
        // Idle last, from the dead pose: every state is left again once its bool goes.
        for (int a : {1, 2, 3, 4, 5, 0}) {
            SCOPED_TRACE(states[a]);
            c.setAnim(made, a);
            // Gives the controller a few steps to leave the old state and enter the new one.
            Step(3);
            EXPECT_EQ(anim->CurrentStateName(), states[a]);
        }
        SceneObject* hip = made->Find("Body/Hip L");
        ASSERT_TRUE(hip);
        // The pose just after Idle was entered, which the swing is measured against.
        const Quat rest = hip->LocalRotation();
        c.setAnim(made, 1);
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // 1 means no turn and the smallest value marks the widest swing. The absolute value is
        // needed because a quaternion and its negative are the same rotation.
        float furthest = 1;
        for (int i = 0; i < Frames(1.2f); ++i) {
            Step();
            furthest = std::min(furthest, std::fabs(glm::dot(hip->LocalRotation(), rest)));
        }
        // Half of five degrees is 2.5, whose cosine is about 0.99905; the swing has to bring the
        // dot product below that.
        EXPECT_LT(furthest, std::cos(glm::radians(5.0f) / 2)) << "the hind leg swings at least five degrees";
        // The creature goes before the next one is made, and the step lets the destruction take
        // effect.
        Component::Destroy(made);
        Step();
    }
    ExpectNoErrors();
}

TEST_F(StoneAgeCreatures, ABirdFliesToItsWaypointAndALaidEggLiesSevenSecondsBeforeItGoes) {
    ASSERT_TRUE(loaded);
    SceneObject* point = Make("Loop Point");
    point->SetPosition(Vec3(0, 10, 20));
    SceneObject* bird = SceneLoader::Instantiate("SA_Bird");
    ASSERT_TRUE(bird);
    bird->GetComponent<Bird>()->waypoints = {point};
    const float before = glm::distance(bird->Position(), point->Position());
    Step(Frames(1));
    EXPECT_LT(glm::distance(bird->Position(), point->Position()), before - 2) << "it flies at its speed";

    SceneObject* egg = SceneLoader::Instantiate("SA_Laid_Egg");
    ASSERT_TRUE(egg);
    EXPECT_FALSE(egg->ActiveSelf()) << "the layer shows it only once laid";
    const Ref<SceneObject> eggRef(egg);
    egg->SetActive(true);
    // Still there after 6.8 seconds and gone within another half second, which puts the end
    // between 6.8 and 7.3 seconds without relying on an exact frame.
    Step(Frames(6.8f));
    EXPECT_TRUE(eggRef) << "it lies in the nest a while";
    EXPECT_TRUE(StepUntil([&] { return !eggRef; }, Frames(0.5f)));
    ExpectNoErrors();
}

// The long-necked creature is placed and tilted by the dinosaur escape in the bitten person's frame; at the end
// of its tilt its head must come down to the person, however the person faces.
TEST_F(StoneAgeCreatures, TheLongNecksHeadComesDownToThePersonItBites) {
    ASSERT_TRUE(loaded);
    SceneObject* creature = SceneLoader::Instantiate("SA_Long_Neck");
    ASSERT_TRUE(creature);
    SceneObject* head = creature->Find("Head Mount/Head");
    ASSERT_TRUE(head);
    ASSERT_TRUE(creature->Find("Head Mount/Jaw"));
    // Made only to read the offsets a new component starts with, so the test follows any change to
    // those defaults.
    const SAEscapeDino& defaults = *Make("Escape")->AddComponent<SAEscapeDino>();
    // At 0 the facing changes nothing; 180 and 75 show that the offsets turn with the person, 75
    // also off the axes.
    for (float yaw : {0.0f, 180.0f, 75.0f}) {
        SCOPED_TRACE("person facing " + std::to_string(yaw));
        const Vec3 person(3, 0, 50);
        const Quat facing = math::Euler(Vec3(0, yaw, 0));
        // The offset is rotated into the person's frame before it is added, and the end tilt below
        // is combined with the same facing.
        creature->SetPosition(person + facing * defaults.dinoStartOffsetPos);
        creature->SetRotation(facing * math::Euler(defaults.dinoEndOffsetEuler));
        creature->SetLocalScale(defaults.dinoStartOffsetScale);
        // Read after position, rotation and scale are set, since the head's world position depends
        // on all three.
        const Vec3 bite = head->Position();
        // Height is zeroed on both sides, so this measures only the distance over the ground; the
        // next two checks bound the height.
        EXPECT_LT(glm::distance(Vec3(bite.x, 0, bite.z), Vec3(person.x, 0, person.z)), 1.5f);
        EXPECT_GT(bite.y, 0.2f);
        EXPECT_LT(bite.y, 2.5f);
        // Only the rotation changes here, so the tilt alone accounts for the head's drop from
        // above 15 to the person's height.
        creature->SetRotation(facing * math::Euler(defaults.dinoStartOffsetEuler));
        EXPECT_GT(head->Position().y, 15) << "before the bite it towers over the level";
    }
}

}  // namespace
}  // namespace zv::test
