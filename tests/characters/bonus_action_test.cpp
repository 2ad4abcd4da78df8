/*
 * Exercises what happens to characters when a bonus action level is failed and then revived. Both
 * steps go through one event, GameControl::OnBonusActionFail: raised with false it makes
 * characters gloat and remember their earlier status and animation, raised with true it
 * electrocutes some and knocks back and stuns the rest. The tests raise false first, since the
 * revive relies on what the failure stored. After that they step fixed frames to points just
 * before and just after each expected change.
 */
#include "CharacterFixture.h"

#include "platform/animation/controller/Animator.h"
#include "platform/engine/Time.h"

namespace zv::test {
namespace {

using S = Character::Status;
using A = Character::Anim;

// A bonus action level of one section: the player shoots from the start, and a failure is raised to the
// characters before the revive may follow.
class BonusActionTest : public CharacterFixture {
protected:
    // The level exists only after MakeWorld, and the flags are set here so that they are in place
    // before a test calls Play.
    void SetUp() override {
        CharacterFixture::SetUp();
        MakeWorld();
        level->isActionLevel = true;
        level->isBonusLevel = true;
    }

    // The characters stand in a row at z = 8 and differ in x. Hitpoints are overwritten after
    // placing, before Play.
    Character* Alien(float x, int hp = 1) {
        Character* c = Place("Alien_Disguised", 0, Vec3(x, 0, 8));
        if (c) c->hitpoints = hp;
        return c;
    }
    static int AnimOf(Character* c) { return c->myInside->anim->GetInteger(Constants::animInt); }
    static void Fail(bool reset) { GameControl::OnBonusActionFail.Raise(reset); }
    // Game seconds on the fixed step.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(BonusActionTest, AFailureMakesEveryoneButAttackersAndTheDeadGloat) {
    struct Case {
        S before;
        S after;
        bool laughs;  // one of the two laughs; otherwise the animation stays
    } cases[] = {
        {S::Default, S::Bonus_Action_Gloating, true},
        {S::Cowering, S::Bonus_Action_Gloating, false},
        {S::Escaping, S::Bonus_Action_Gloating, false},
        {S::Attacking, S::Attacking, false},
        {S::Recovering, S::Bonus_Action_Gloating, false},
        {S::BeingShot, S::Bonus_Action_Gloating, false},
        {S::Dead, S::Dead, false},
        {S::Bonus_Action_Gloating, S::Bonus_Action_Gloating, false},
        {S::Bonus_Action_Stunned, S::Bonus_Action_Gloating, true},
    };
    std::vector<Character*> people;
    float x = -8;
    // x is raised before use, so the nine stand at -6, -4 and so on up to 10.
    for (size_t i = 0; i < std::size(cases); ++i) people.push_back(Alien(x += 2));
    Play();
    Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Sneak is neither of the two laughs, so an untouched animation can be told from a changed
        // one.
        people[i]->SetAnim(A::Sneak);
        people[i]->currentStatus = cases[i].before;
    }
    // The handler itself: an event would not reach those a zap or a death has unsubscribed.
    int laughs = 0;
    for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(EnumNames<S>::names[static_cast<int>(cases[i].before)]));
            Character* c = people[i];
            // Status and animation are put back in each round because the handler call of the
            // round before has changed them.
            c->currentStatus = cases[i].before;
            c->SetAnim(A::Sneak);
            c->OnBonusActionFail(false);
            EXPECT_EQ(c->currentStatus, cases[i].after);
            // The previous status is stored even where it does not change, as for attackers and
            // the dead, and a second failure while gloating stores the gloating itself.
            EXPECT_EQ(c->bonusActionPreviousStatus, cases[i].before);
            EXPECT_EQ(c->bonusActionPreviousAnim, A::Sneak);
            const int anim = AnimOf(c);
            if (cases[i].laughs) {
                EXPECT_TRUE(anim == int(A::Stand_Laugh) || anim == int(A::Stand_Laugh_Still)) << anim;
                laughs += anim == int(A::Stand_Laugh);
            } else {
                EXPECT_EQ(anim, int(A::Sneak));
            }
        }
    }
    // About 60 % of 40 laughs are the loud one.
    EXPECT_GT(laughs, 12);
    // Two rows laugh in each of 20 rounds, which makes 40 draws and about 24 loud ones. The limits
    // lie 12 to either side, nearly four standard deviations, so chance alone should hardly ever
    // fail this.
    EXPECT_LT(laughs, 36);
}

TEST_F(BonusActionTest, TheEventReachesTheLivingButNotTheDeadOrThoseBeingZapped) {
    Character* walker = Alien(-2);
    Character* dead = Alien(0);
    Character* shot = Alien(2, 2);
    Play();
    Step();
    Kill(dead);
    shot->SetStatusBeingShot();
    Step();
    Fail(false);
    EXPECT_EQ(walker->currentStatus, S::Bonus_Action_Gloating);
    EXPECT_EQ(dead->currentStatus, S::Dead);
    // Called directly, the handler would turn BeingShot into gloating, as the table above shows.
    // The status survives here because a character being zapped no longer listens to the event.
    EXPECT_EQ(shot->currentStatus, S::BeingShot);
}

TEST_F(BonusActionTest, TheReviveElectrocutesAttackersAndHitlessGloatersAndStunsTheOthers) {
    Character* attacker = Alien(-4);
    Character* hitless = Alien(-1);
    Character* gloater = Alien(2);
    Character* dead = Alien(5);
    Play();
    Step();
    Kill(dead);
    Step();
    attacker->currentStatus = S::Attacking;
    gloater->SetAnim(A::Sneak);
    Fail(false);
    // Set after the failure, so this one is already gloating when the revive finds it without
    // hitpoints.
    hitless->hitpoints = 0;
    ASSERT_EQ(gloater->currentStatus, S::Bonus_Action_Gloating);
    const Vec3 gloaterStart = gloater->Owner()->Position();
    const Vec3 back = gloaterStart - 5.0f * gloater->Owner()->Forward();
    const Vec3 attackerAt = attacker->Owner()->LocalPosition();
    // The Refs turn false once their object is destroyed. The raw Character pointers do not, so
    // attacker and hitless must not be read after the removal.
    Ref<SceneObject> attackerObject(attacker->Owner()), hitlessObject(hitless->Owner());
    Ref<SceneObject> deadObject(dead->Owner());

    Fail(true);
    EXPECT_EQ(attacker->currentStatus, S::BeingShot);
    EXPECT_EQ(AnimOf(attacker), int(A::Electric_Death));
    EXPECT_EQ(hitless->currentStatus, S::BeingShot);
    EXPECT_EQ(gloater->currentStatus, S::Bonus_Action_Stunned);
    EXPECT_EQ(AnimOf(gloater), int(A::Floating_Falling));
    EXPECT_TRUE(gloater->IsZappable());

    Seconds(0.65f);  // halfway through the knock-back, the two jolts done
    // The knock-back is even over time: 0.65 of 1.3 s is half of the 5 units.
    EXPECT_NEAR(glm::length(gloater->Owner()->Position() - gloaterStart), 2.5f, 0.1f);
    EXPECT_LT(glm::length(attacker->Owner()->LocalPosition() - attackerAt), 1e-3f) << "posed for death where it stood";
    EXPECT_EQ(attacker->hitpoints, 0);
    Seconds(0.7f);
    EXPECT_LT(glm::length(gloater->Owner()->Position() - back), 1e-4f) << "knocked back 5 units over 1.3 s";

    // 0.5 s of jolts and 2.5 s of the death animation, then the death, 0.5 s and the poof's 0.6 s.
    Seconds(1.6f);  // 2.95 s
    EXPECT_EQ(attacker->currentStatus, S::BeingShot);
    // The death is due at 0.5 + 2.5 = 3.0 s, so the checks at 2.95 s and 3.05 s enclose it.
    Seconds(0.1f);
    EXPECT_EQ(attacker->currentStatus, S::Dead);
    Seconds(1.0f);  // 4.05 s
    EXPECT_TRUE(attackerObject);
    // Removal is due at 3.0 + 0.5 + 0.6 = 4.1 s, between the checks at 4.05 s and 4.25 s.
    Seconds(0.2f);
    EXPECT_FALSE(attackerObject) << "removed 0.6 s after its poof";
    EXPECT_FALSE(hitlessObject);
    EXPECT_TRUE(deadObject) << "the dead are not touched";

    // Stunned for 1.5 s and then 4 to 5 s more after the knock-back.
    EXPECT_EQ(gloater->currentStatus, S::Bonus_Action_Stunned);
    // 4.25 s have already passed, so this steps 2.5 s to reach 6.75 s, just short of the earliest
    // end of the stun at 1.3 + 1.5 + 4 = 6.8 s.
    Seconds(1.3f + 1.5f + 4.0f - 4.25f - 0.05f);
    EXPECT_EQ(gloater->currentStatus, S::Bonus_Action_Stunned);
    // The latest end is 7.8 s, 63 frames on; 70 leaves a few to spare.
    ASSERT_TRUE(StepUntil([&] { return gloater->currentStatus == S::Default; }, 70));
    EXPECT_EQ(AnimOf(gloater), int(A::Sneak)) << "its animation from before the failure";
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "Previous Status was"));
}

TEST_F(BonusActionTest, AStunnedCharacterZappedGoesTheGunsWayAndTheStunEndsSilently) {
    Character* gloater = Alien(0);
    Alien(3);
    Play();
    Step();
    Fail(false);
    Fail(true);
    // Past the 1.3 s knock-back, so the position taken next is final and can be compared exactly.
    Seconds(2);
    const Vec3 at = gloater->Owner()->Position();
    Zap(gloater, 20);
    // This ends 10 s after the revive, beyond the 7.8 s at which the longest stun would have
    // restored the status.
    Seconds(8);
    EXPECT_EQ(gloater->currentStatus, S::BeingShot) << "the stun does not hand it back to Default";
    EXPECT_EQ(gloater->Owner()->Position(), at);
}

TEST_F(BonusActionTest, AnEscaperReturnsToDefaultWithAWarningAndASuppressedKnockBackStaysLonger) {
    Character* escaper = Alien(0);
    Character* suppressed = Alien(3);
    Play();
    Step();
    // Escaping is what the failure stores, but the end of the stun does not restore it: the
    // character gets Default and a warning is logged.
    escaper->currentStatus = S::Escaping;
    suppressed->SetAnim(A::Sneak);
    suppressed->bonusActionKnockBackSuppressed = true;
    Fail(false);
    const Vec3 at = suppressed->Owner()->Position();
    Fail(true);
    // 7.85 s is just past the longest ordinary stun, so the escaper is back while the suppressed
    // one is still down. Two more seconds cover the longer wait.
    Seconds(1.3f + 1.5f + 5.0f + 0.05f);
    EXPECT_EQ(escaper->currentStatus, S::Default);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Previous Status was Escaping"));
    EXPECT_EQ(suppressed->currentStatus, S::Bonus_Action_Stunned) << "6 to 7 s after the knock-back";
    EXPECT_EQ(suppressed->Owner()->Position(), at) << "not moved";
    Seconds(2.0f);
    EXPECT_EQ(suppressed->currentStatus, S::Default);
    EXPECT_EQ(AnimOf(suppressed), int(A::Floating_Falling)) << "keeps the stun animation";
}

TEST_F(BonusActionTest, ACharacterThatRecoveredFromAZapStillHearsBothEvents) {
    Character* tough = Alien(0, 2);
    Alien(3);
    Play();
    Step();
    Zap(tough);
    // A zap takes the character off the event, so coming back to Default has to put it on again,
    // or the revive below would pass it by.
    ASSERT_TRUE(StepUntil([&] { return tough->currentStatus == S::Default; }, 120));
    tough->currentStatus = S::Attacking;
    Fail(false);
    EXPECT_EQ(tough->currentStatus, S::Attacking);
    Ref<SceneObject> toughObject(tough->Owner());
    Fail(true);
    EXPECT_EQ(tough->currentStatus, S::BeingShot) << "electrocuted, so its section can still be completed";
    // The electrocution takes 4.1 s up to the removal; 5 s is clear of it.
    Seconds(5);
    EXPECT_FALSE(toughObject);
}

}  // namespace
}  // namespace zv::test
