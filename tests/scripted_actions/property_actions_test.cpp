/*
 * Checks small actions that change one property of a character, such as its pose, parent, height
 * or escape route. Most of them share one table: each row builds its action and tells whether the
 * effect shows, and one loop runs every row against a character that first cowers and then against
 * one in the wrong status. The remaining tests cover what does not fit the table: the height
 * action's delay, an empty parent, and the ways a character can be removed. The effect checks read
 * the animator of the latest subject, so each must run before the next subject is made.
 */
#include "ScriptedActionFixture.h"

#include "characters/FaceControl.h"
#include "scripted_actions/ActivateKnockback.h"
#include "scripted_actions/SAAnimTrigger.h"
#include "scripted_actions/SAChangeAnimation.h"
#include "scripted_actions/SAChangeEscapeRoute.h"
#include "scripted_actions/SAChangeExpression.h"
#include "scripted_actions/SAInteract.h"
#include "scripted_actions/SAModifyQuickDeath.h"
#include "scripted_actions/SAParent.h"
#include "scripted_actions/SARemoveCharacter.h"
#include "scripted_actions/SASetAnimSpeed.h"
#include "scripted_actions/SASetRotation.h"
#include "scripted_actions/SASetYPosition.h"

#include <functional>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using S = Character::Status;
using A = Character::Anim;

class PropertyActions : public ScriptedActionFixture {
protected:
    // A character with a body and a face, under a turned parent so world and local differ.
    Character* Subject(const std::string& name) {
        // The expected world positions in the table come from here: the character ends up at its
        // parent's spot, (1, 2, 3).
        SceneObject* parent = Node(name + " Parent", {1, 2, 3}, {0, 90, 0});
        Character* c = Person(name);
        c->Owner()->SetParent(parent, false);
        anim = GiveBody(c);
        c->myOutside->face = c->myOutside->Owner()->AddComponent<FaceControl>();
        return c;
    }
    static bool Near(const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-4f; }
    // Subject overwrites this on each call, and the table's lambdas read it when they are called,
    // so they see the newest character's animator.
    Animator* anim = nullptr;
};

// One row of the table. The action is built by a function because each row needs two fresh ones,
// and applied must be false before the action has acted, or the row proves nothing.
struct EffectCase {
    const char* name;
    std::function<ScriptedAction*()> make;
    std::function<bool(Character*)> applied;
};

// Every instant action acts once its character is ready, not while it waits for Default, and never for a
// status the character is not in.
TEST_F(PropertyActions, EachActionPerformsItsEffectOnceReady) {
    std::vector<Ref<ChainStep>> newRoute{Probe("New Route")};
    SceneObject* newParent = Node("New Parent", {5, 0, 0});
    CountingTrigger* first = Counter("First");
    // Created after First but listed before it in the interact row, so the expected journal shows
    // list order and not creation order.
    CountingTrigger* second = Counter("Second");
    const EffectCase cases[] = {
        {"change animation",
         [&] {
             auto* a = Action<SAChangeAnimation>("A");
             a->changeAnim = A::Wave;
             return a;
         },
         [&](Character*) { return AnimOf(anim) == A::Wave; }},
        {"trigger A",
         [&] {
             auto* a = Action<SAAnimTrigger>("A");
             // The row after this one leaves the flag unset and expects Trigger_B instead.
             a->triggerA = true;
             return a;
         },
         [&](Character*) { return anim->GetBool("Trigger_A") && !anim->GetBool("Trigger_B"); }},
        {"trigger B", [&] { return Action<SAAnimTrigger>("A"); },
         [&](Character*) { return anim->GetBool("Trigger_B") && !anim->GetBool("Trigger_A"); }},
        {"expression",
         [&] {
             auto* a = Action<SAChangeExpression>("A");
             a->expression = Character::FacialExpressions::Worried;
             return a;
         },
         [&](Character* c) { return c->myOutside->face->currentExpression == Character::FacialExpressions::Worried; }},
        {"animation speed", [&] { return Action<SASetAnimSpeed>("A"); },
         [&](Character*) { return anim->GetFloat(Constants::speed) == 12.0f; }},
        {"world rotation",
         [&] {
             auto* a = Action<SASetRotation>("A");
             a->setRotation = {0, 30, 0};
             return a;
         },
         [&](Character* c) { return math::SameRotation(c->Owner()->Rotation(), math::Euler(0, 30, 0)); }},
        {"world height",
         [&] {
             auto* a = Action<SASetYPosition>("A");
             a->yPosition = 7;
             // Without a delay this action ignores the status and would act while the character
             // cowers, failing the first half of the loop. At 60 frames a second 0.1 is 6 frames,
             // well within the 20 stepped there.
             a->startDelay = 0.1f;
             return a;
         },
         [&](Character* c) { return Near(c->Owner()->Position(), Vec3(1, 7, 3)); }},
        {"unparent",
         [&] {
             auto* a = Action<SAParent>("A");
             a->unparent = true;
             // Set along with unparent to show that unparent wins: the character must end with no
             // parent at all.
             a->parentGO = newParent;
             return a;
         },
         [&](Character* c) { return !c->Owner()->Parent() && Near(c->Owner()->Position(), Vec3(1, 2, 3)); }},
        {"parent",
         [&] {
             auto* a = Action<SAParent>("A");
             // The new parent stands at (5, 0, 0), yet the character is expected to stay at (1, 2,
             // 3): changing parents keeps the world position.
             a->parentGO = newParent;
             return a;
         },
         [&](Character* c) {
             return c->Owner()->Parent() == newParent && Near(c->Owner()->Position(), Vec3(1, 2, 3));
         }},
        {"interact in order",
         [&] {
             // The journal is shared and this runs once per character. Without the clear, the
             // entries of the first run would still be there for the second character and look
             // like an effect it must not have.
             journal.clear();
             auto* a = Action<SAInteract>("A");
             // The empty entry in the middle must be passed over without stopping the ones after
             // it.
             a->interactWith = {InteractPlayer(second, 0, false), InteractPlayer(nullptr, 0, false),
                                InteractPlayer(first, 0, false)};
             return a;
         },
         [&](Character*) {
             return journal == std::vector<std::string>{"Second fired", "First fired"};
         }},
        {"quick death", [&] { return Action<SAModifyQuickDeath>("A"); }, [&](Character* c) { return c->quickDeath; }},
        {"escape route",
         [&] {
             auto* a = Action<SAChangeEscapeRoute>("A");
             a->newEscapeRoute = newRoute;
             return a;
         },
         [&](Character* c) { return c->scriptedEscape == newRoute; }},
        {"knock-back",
         [&] {
             auto* a = Action<ActivateKnockback>("A");
             a->suppressKnockback = true;
             return a;
         },
         [&](Character* c) { return c->bonusActionKnockBackSuppressed; }},
    };
    for (const EffectCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Subject("Waiting");
        // Needed by the animation speed row, whose expected 12 includes this factor.
        c->animSpeedMultiplier = 2;
        c->SetCurrentStatus(S::Cowering);
        ScriptedAction* action = k.make();
        SequenceHandle run = action->StartFor(c);
        Step(20);
        EXPECT_FALSE(k.applied(c)) << "acted while cowering";
        EXPECT_TRUE(run.IsRunning());
        // The same run is let go on rather than started again, so the effect must come from the
        // sequence that was waiting.
        c->SetCurrentStatus(S::Default);
        EXPECT_NE(FramesUntilEnd(run, 30), -1);
        EXPECT_TRUE(k.applied(c));

        Character* other = Subject("Other Status");
        // Same factor as above, so a speed wrongly set here would match the row's 12 and be
        // caught.
        other->animSpeedMultiplier = 2;
        action = k.make();
        action->statusForAction = S::Escaping;
        EXPECT_LE(FramesUntilEnd(action->StartFor(other), 30), 7);
        EXPECT_FALSE(k.applied(other)) << "acted for a status it is not in";
    }
}

// The height uses the base delay: with none it acts at once, whatever the status; with one, only ready frames
// count towards it.
TEST_F(PropertyActions, SetHeightWithoutDelayActsAtOnceAndItsDelayCountsReadyFramesOnly) {
    Character* c = Subject("Climber");
    c->SetCurrentStatus(S::Cowering);
    auto* lift = Action<SASetYPosition>("Lift");
    lift->yPosition = 4;
    // No frame is stepped between the start and this check, so the height must be set within
    // StartFor itself, even while cowering.
    EXPECT_FALSE(lift->StartFor(c).IsRunning());
    EXPECT_FLOAT_EQ(c->Owner()->Position().y, 4);

    c->SetCurrentStatus(S::Default);
    lift->yPosition = 9;
    // Half a second is 30 frames. Ten pass while ready, the 30 spent cowering do not count, and 20
    // are left once the status is Default again.
    lift->startDelay = 0.5f;
    SequenceHandle run = lift->StartFor(c);
    Step(10);
    c->SetCurrentStatus(S::Cowering);
    Step(30);
    c->SetCurrentStatus(S::Default);
    EXPECT_NEAR(FramesUntilEnd(run), 20, 1);
    EXPECT_FLOAT_EQ(c->Owner()->Position().y, 9);
}

TEST_F(PropertyActions, EmptyParentLeavesTheParentAlone) {
    Character* c = Subject("Stays");
    // Subject always gives a parent, so an action that wrongly detached the character would show.
    SceneObject* parent = c->Owner()->Parent();
    EXPECT_NE(FramesUntilEnd(Action<SAParent>("Nothing")->StartFor(c)), -1);
    EXPECT_EQ(c->Owner()->Parent(), parent);
}

struct RemovalCase {
    const char* name;
    bool withParticles;
    bool hide;
    int goneByFrame;  // -1: stays
};

TEST_F(PropertyActions, RemovalHidesPuffsOrDestroysAtOnce) {
    const RemovalCase cases[] = {
        {"hide", false, true, -1},
        {"hide wins over the puff", true, true, -1},
        {"puff, then gone", true, false, 38},
        {"at once", false, false, 1},
    };
    for (const RemovalCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Subject("Leaving");
        // An alien, so that the hidden rows can check it still counts as an enemy.
        c->setInsideType = SkinManager::InsideType::Alien;
        SceneObject* mesh = c->myOutside->meshGOs[0].Get();
        Step(3);  // past the character's start-up, which sets its default layers
        auto* remove = Action<SARemoveCharacter>("Remove");
        remove->withParticles = k.withParticles;
        remove->hide = k.hide;
        // The reference turns false once the character is destroyed; the plain pointer would not,
        // so c and mesh are used after the loop only when the character has stayed.
        const Ref<Character> leaving(c);
        remove->StartFor(c);
        int frame = 0;
        // Rows that expect the character to stay run all 60 frames, well past the 38 at which the
        // puff removes it.
        while (leaving && frame < 60) {
            Step();
            ++frame;
        }
        if (k.goneByFrame < 0) {
            ASSERT_TRUE(leaving);
            EXPECT_EQ(mesh->Layer(), Constants::layerHide);
            EXPECT_TRUE(c->CountsAsEnemy()) << "hidden, still counted";
        } else {
            EXPECT_FALSE(leaving);
            EXPECT_NEAR(frame, k.goneByFrame, 2);
        }
    }
}
