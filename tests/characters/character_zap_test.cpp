/*
 * Follows a zap from the hit to its effect on the level: statuses, hit points, the count of aliens
 * left, section completion, and the failures caused by shot citizens or attacking aliens. Tests
 * build a world, place characters in numbered sections and call Play, then step frames until a
 * state is reached. Progress is read from the level and the game mode, and the analytics events
 * show whether the level was completed or failed, and how often. Characters can be destroyed along
 * the way, so those expected to vanish are watched through a Ref instead of a raw pointer.
 */
#include "CharacterFixture.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;
using GameMode = GameControl::GameMode;

namespace {

class CharacterZap : public CharacterFixture {
protected:
    int Completions() const {
        int n = 0;
        // The comparison adds 1 for a completion and 0 for any other event, so a level reported
        // complete twice gives 2 and fails the tests that wait for exactly 1.
        for (const auto& e : analytics->LevelEvents()) n += e.type == AnalyticsService::LevelEventType::Complete;
        return n;
    }
};

TEST_F(CharacterZap, AZappedAlienGoesThroughItsStatusesDiesIsRemovedAndCompletesTheLevel) {
    MakeWorld();
    Character* alien = Place("Alien_Disguised", 0);
    Place("Citizen_1", 0, Vec3(2, 0, 8));
    Play();
    ASSERT_EQ(level->sections[0].characterList.size(), 2u);
    EXPECT_EQ(level->CountAliensLeft(true), 1);
    // The Ref turns empty when the character is destroyed. The raw pointer does not, so it must
    // not be used after the wait for removal below.
    const Ref<Character> ref(alien);

    std::vector<S> seen;
    Zap(alien);
    EXPECT_EQ(alien->GetCurrentStatus(), S::BeingShot);
    EXPECT_FALSE(alien->IsZappable());
    // The two counts differ while a shot is running: with true, an alien whose death is already
    // certain is left out; with false, it counts until it is dead.
    EXPECT_EQ(level->CountAliensLeft(true), 0) << "taken off the count at the zap";
    EXPECT_EQ(level->CountAliensLeft(false), 1) << "still alive until it dies";
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    ASSERT_TRUE(StepUntil([&] {
        // A status is noted only when it differs from the last one, so many frames in BeingShot
        // give one entry. With a single hit point the alien goes straight to Dead, without
        // Recovering.
        if (seen.empty() || seen.back() != ref->GetCurrentStatus()) seen.push_back(ref->GetCurrentStatus());
        return ref->GetCurrentStatus() == S::Dead;
    }));
    EXPECT_THAT(seen, ::testing::ElementsAre(S::BeingShot, S::Dead));
    EXPECT_EQ(alien->hitpoints, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "SetStatusDead"));
    // The field holds 0 once section 0 is being completed; the tests where nothing completes find
    // -1.
    EXPECT_EQ(level->sectionCompleteCRRunning, 0) << "the death completed the section";

    ASSERT_TRUE(StepUntil([&] { return !ref; }, 120)) << "removed after its poof";
    EXPECT_EQ(level->CountAliensLeft(false), 0);
    ASSERT_TRUE(StepUntil([&] { return Completions() == 1; }, 600));
    EXPECT_EQ(FailEvents(), 0);
}

TEST_F(CharacterZap, AnAlienWithTwoHitPointsSurvivesTheFirstZapStillCountedAndDiesOfTheSecond) {
    MakeWorld();
    Character* alien = Place("Alien_Disguised", 0);
    // The first zap takes 2 to 1 and leads through Recovering back to Default; the second takes 1
    // to 0 and kills.
    alien->hitpoints = 2;
    Play();
    Zap(alien);
    EXPECT_EQ(level->CountAliensLeft(true), 1) << "it will survive this zap";
    ASSERT_TRUE(StepUntil([&] { return alien->GetCurrentStatus() == S::Recovering; }));
    EXPECT_EQ(alien->hitpoints, 1);
    // The second zap has to wait for Default, since a recovering character is not zappable.
    ASSERT_TRUE(StepUntil([&] { return alien->GetCurrentStatus() == S::Default; }));
    EXPECT_EQ(level->sectionCompleteCRRunning, -1);

    const Ref<Character> ref(alien);
    Zap(alien);
    EXPECT_EQ(level->CountAliensLeft(true), 0);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 300));
    EXPECT_EQ(level->sectionCompleteCRRunning, 0);
}

TEST_F(CharacterZap, AnAlwaysInvulnerableAlienKeepsItsHitPointsAndStaysCounted) {
    MakeWorld();
    Character* alien = Place("Alien_Disguised", 0);
    alien->alwaysInvulnerable = true;
    Play();
    Zap(alien);
    ASSERT_TRUE(StepUntil([&] { return alien->GetCurrentStatus() == S::Default; }));
    // Hit points are read only after the status is back at Default, so a loss at the end of the
    // shot would show as 0 here.
    EXPECT_EQ(alien->hitpoints, 1);
    EXPECT_EQ(level->CountAliensLeft(false), 1);
    EXPECT_EQ(level->sectionCompleteCRRunning, -1);
}

TEST_F(CharacterZap, ZappingACitizenFailsTheLevelOnceAndTheWatchingAlienTurnsOnThePlayer) {
    MakeWorld();
    Character* citizen = Place("Citizen_2", 0);
    Character* other = Place("Citizen_3", 0, Vec3(-2, 0, 8));
    Character* alien = Place("Alien_Disguised", 0, Vec3(2, 0, 8));
    alien->reactTo = {citizen};
    // reactTo is filled after Place has made the alien, so switching the object off and on gives
    // it a fresh activation with the list in place.
    alien->Owner()->SetActive(false);
    alien->Owner()->SetActive(true);
    Play();

    Zap(citizen);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(alien->GetCurrentStatus(), S::Attacking);
    // Revealed to the world: its true body shows, its disguise is hidden.
    for (MeshRenderer* r : Renderers(alien->myInside.Get())) EXPECT_EQ(r->Owner()->Layer(), Constants::layerShow);
    for (MeshRenderer* r : Renderers(alien->myOutside.Get())) EXPECT_EQ(r->Owner()->Layer(), Constants::layerHide);
    SceneObject* weapon = alien->myInside->alienWeaponry.Get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Layer(), Constants::layerHide);
    // The weapon is due at 0.41 seconds. After 18 frames 0.3 seconds have passed and it is still
    // hidden; 12 more make 30 frames, or 0.5 seconds, and it shows.
    Step(18);  // 0.3 seconds at 60 frames a second
    EXPECT_EQ(weapon->Layer(), Constants::layerHide) << "not drawn before 0.41 seconds";
    Step(12);
    EXPECT_EQ(weapon->Layer(), Constants::layerShow);

    // Neither a second zapped citizen nor the alien's attack reports a second failure.
    other->SetStatusBeingShot();
    alien->AlienAttack();
    // A few frames let anything the two calls started run on, so a late second failure would be
    // counted as well.
    Step(5);
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
}

// An alien's attack ends the level with its own reason; an attack after the level is lost changes nothing.
TEST_F(CharacterZap, AnAlienAttackFailsTheLevelAndSaysSo) {
    MakeWorld();
    Character* alien = Place("Alien_Disguised", 0, Vec3(2, 0, 8));
    Character* second = Place("Alien_Disguised", 0, Vec3(-2, 0, 8));
    Play();
    alien->AlienAttack();
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(GameSession::Current().failReason, GameSession::FailReason::AlienAttack);
    // The reason is wiped on purpose: if the second attack wrote its own, the value would change
    // from Unknown, whereas leaving AlienAttack in place would hide that.
    GameSession::Current().failReason = GameSession::FailReason::Unknown;
    second->AlienAttack();
    Step(5);
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(GameSession::Current().failReason, GameSession::FailReason::Unknown);
}

TEST_F(CharacterZap, TheAttackRunTurnsToThePlayerAndEndsAtItsOffsetUnderARotatedParent) {
    MakeWorld();
    SceneObject* stage = Make("Stage", levelObject);
    stage->SetPosition(Vec3(10, 0, 0));
    stage->SetEulerAngles(Vec3(0, 90, 0));
    Character* alien = Place("Alien_Disguised", -1);
    // Passing false keeps the local values instead of the world position; the next two lines then
    // zero them, so the run starts exactly at the stage's origin.
    alien->Owner()->SetParent(stage, false);
    alien->Owner()->SetLocalPosition(Vec3(0, 0, 0));
    alien->Owner()->SetLocalEulerAngles(Vec3(0, 0, 0));
    // The stage is turned 90 degrees about y, so local +z points along world +x. The offset of 2
    // therefore ends at 10 + 2 = 12 on x, while an offset taken in world space would end at (10,
    // 0, 2).
    alien->zapPlayerPosition = Vec3(0, 0, 2);
    Play();
    alien->StartSequence(alien->AlienVictory());
    ASSERT_TRUE(StepUntil([&] { return math::Arrived(alien->Owner()->LocalPosition(), Vec3(0, 0, 2)); }, 300))
        << "an offset in the character's own frame within its parent";
    // The world position goes through the parent's rotation, so it is compared by distance with a
    // small tolerance and not for equality.
    EXPECT_THAT(alien->Owner()->Position(),
                ::testing::Truly([](const Vec3& p) { return glm::length(p - Vec3(12, 0, 0)) < 1e-3f; }));
}

// A scripted removal (an escaped alien taken out of the level) is not a death: without a recount the section
// would wait for ever.
TEST_F(CharacterZap, RemovingTheLastEnemyOfTheSectionCompletesIt) {
    MakeWorld();
    Character* alien = Place("Alien_Disguised", 0);
    // The citizen stays behind to show that only enemies hold a section open.
    Place("Citizen_1", 0, Vec3(2, 0, 8));
    Play();
    alien->SetCurrentStatus(S::Escaping);
    Component::Destroy(alien->Owner());
    ASSERT_TRUE(StepUntil([&] { return level->sectionCompleteCRRunning == 0; }, 10));
    ASSERT_TRUE(StepUntil([&] { return Completions() == 1; }, 600));
}

TEST_F(CharacterZap, RemovingACitizenOrAnEnemyOfAnotherSectionDoesNotCompleteTheSection) {
    MakeWorld({1, 1});
    Character* citizen = Place("Citizen_1", 0);
    Place("Alien_Disguised", 0, Vec3(2, 0, 8));
    Character* later = Place("Alien_Disguised", 1, Vec3(4, 0, 8));
    Play();
    Component::Destroy(citizen->Owner());
    Component::Destroy(later->Owner());
    // One alien of section 0 is still there after both removals, so the section must stay open.
    // Ten frames match the limit within which the test above expects a completion.
    Step(10);
    EXPECT_EQ(level->sectionCompleteCRRunning, -1);
}

TEST_F(CharacterZap, AnInfectedCitizenLosesItsParasiteThenCountsAsACitizen) {
    MakeWorld();
    Character* infected = Place("Citizen_Infected", 0);
    Place("Alien_Disguised", 0, Vec3(2, 0, 8));
    Play();
    ASSERT_TRUE(infected->myInside);
    EXPECT_EQ(infected->myInside->Owner()->Name(), "Skeleton_Infected");
    ASSERT_TRUE(infected->HasLiveParasite());
    const Ref<SceneObject> parasite(infected->InsideParasite()->Owner());
    // The count of 2 is the alien and the parasite: an infected person counts as an enemy as long
    // as the parasite lives.
    EXPECT_EQ(level->CountAliensLeft(true), 2);

    Zap(infected);
    // The host is made invulnerable with the same zap, so a quick second shot cannot hit it as a
    // plain citizen while the parasite is still dying.
    EXPECT_TRUE(infected->isInvulnerable);
    EXPECT_FALSE(infected->IsZappable());
    EXPECT_EQ(level->CountAliensLeft(true), 1) << "the parasite is off the count at once";
    ASSERT_TRUE(StepUntil([&] { return !parasite; }, 120));
    EXPECT_FALSE(infected->InsideHasParasite());
    EXPECT_EQ(level->CountAliensLeft(false), 1);
    // It watched its own zap, counted itself as its only enemy, and flees once the parasite is gone.
    ASSERT_TRUE(StepUntil([&] { return infected->GetCurrentStatus() == S::Escaping; }, 200));
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    // Unlike the zap of a healthy citizen, this one neither fails the level nor leaves the mode at
    // Finished.
    EXPECT_EQ(FailEvents(), 0);
}

// Every gun flashes the bodies and ends on the true body by this one rule.
TEST_F(CharacterZap, AZapEndsOnTheTrueBodyOfADisguisedAlienOrACitizenOnly) {
    using T = SkinManager::InsideType;
    struct Case {
        const char* kind;
        T type;
        bool exposed;
        bool showsTrueBody;
    };
    const Case cases[] = {
        {"disguised alien", T::Alien, false, true}, {"disguised Zozez Evur", T::AlienKing, false, true},
        {"citizen", T::Human, false, true},         {"infected citizen", T::Infected_Head, false, false},
        {"exposed alien", T::Alien, true, false},   {"exposed Zozez Evur", T::AlienKing, true, false},
    };
    // Each character is bare, with no level, bodies or Play, so the rule has to follow from the
    // inside type and the exposed flag alone.
    for (const Case& c : cases) {
        auto* person = Make(c.kind)->AddComponent<Character>();
        person->setInsideType = c.type;
        person->isExposedAlien = c.exposed;
        EXPECT_EQ(person->ZapShowsTrueBody(), c.showsTrueBody) << c.kind;
    }
}

TEST_F(CharacterZap, ASectionBehindThePlayerDestroysItsCharacterAndANegativeOneNeverRegisters) {
    // Play begins in section 1, so section 0 already lies behind the player.
    MakeWorld({1, 1}, 1);
    const Ref<Character> behind(Place("Citizen_1", 0));
    Character* loose = Place("Citizen_2", -1);
    Character* current = Place("Alien_Disguised", 1);
    Play();
    EXPECT_FALSE(behind);
    EXPECT_TRUE(level->sections[0].characterList.empty());
    // Exactly one entry here and none in section 0 also proves that the character placed with -1
    // is in neither list.
    ASSERT_EQ(level->sections[1].characterList.size(), 1u);
    EXPECT_EQ(level->sections[1].characterList[0].character.Get(), current);
    EXPECT_TRUE(loose->myInside) << "it still gets its skeleton";
}

}  // namespace
