/*
 * Shoots test targets with the level's gun and reads back their hit points, the jamming events
 * they raise and the section's list of shootable objects. The fixture supplies the gun and records
 * each value of LevelControl::OnJammed, while its helpers place a target and play one whole shot.
 * Each test steps the engine after making its target, so that the target is registered before it
 * is hit.
 */
#include "../player/PlayerLevelFixture.h"

#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "characters/Zappable.h"
#include "core/GameTypes.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "session/Constants.h"
#include "tools/GunLazer.h"

namespace zv::test {
namespace {

class ShootableTest : public PlayerLevelFixture {
protected:
    ShootableTest() {
        RegisterGameTypes();
        level->levelGun = Make("Gun")->AddComponent<Gun>();
        jams = LevelControl::OnJammed.Subscribe([this](bool jammed) { heard.push_back(jammed); });
    }
    // The handler captures this fixture, so it must leave the static event before the fixture
    // dies; a later jam would otherwise write into a dead vector.
    ~ShootableTest() override { LevelControl::OnJammed.Unsubscribe(jams); }

    template <typename T>
    T* MakeTarget(const std::string& name, int hp, bool enemy = false) {
        SceneObject* o = MakeBox(name, {0, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
        auto* t = o->AddComponent<T>();
        t->hp = hp;
        t->countsAsEnemy = enemy;
        return t;
    }
    // One tap's worth: the level's gun shoots it and its shot runs out.
    void Hit(ShootableObject* target) {
        level->GunHit(target->Owner(), Vec3(0));
        // The 1.2 seconds are turned into whole fixed steps, enough for the shot to end and take
        // its hit point.
        Step(static_cast<int>(1.2f / Time::FixedDeltaTime()));
    }

    std::vector<bool> heard;
    Event<bool>::Id jams = 0;
};

TEST_F(ShootableTest, HitPointsComeOffOncePerHitForBarrelsAndJammersAlike) {
    struct Case {
        bool jammer;
        int hp;
        int hitsToDestroy;
    };
    for (const Case& c : {Case{false, 1, 1}, Case{false, 2, 2}, Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 3, 3}}) {
        SCOPED_TRACE(std::string(c.jammer ? "jammer" : "barrel") + " hp " + std::to_string(c.hp));
        ShootableObject* target = c.jammer ? static_cast<ShootableObject*>(MakeTarget<Jammer>("Jammer", c.hp))
                                           : MakeTarget<ShootableObject>("Barrel", c.hp);
        // The raw pointer dangles once the target is destroyed, so the Ref is asked whether it
        // still stands. With 3 hit points the loop leaves 2, then 1, and the hit after the loop
        // destroys it.
        Ref<ShootableObject> ref(target);
        Step(2);
        for (int i = 1; i < c.hitsToDestroy; ++i) {
            Hit(target);
            ASSERT_TRUE(ref) << "standing after hit " << i;
            EXPECT_EQ(ref->hp, c.hp - i);
            EXPECT_FALSE(ref->isBeingShot);
        }
        Hit(target);
        EXPECT_FALSE(ref);
        level->sections[0].shootableObjectList.clear();
    }
}

TEST_F(ShootableTest, AJammerJamsFromRegistrationUntilDestroyedAndRaisesTheEventEachTime) {
    Jammer* jammer = MakeTarget<Jammer>("Jammer", 1);
    Step(2);
    ASSERT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(level->ScannerJammed());
    Hit(jammer);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(level->ScannerJammed());
}

TEST_F(ShootableTest, RepeatedTapsOnAnUnjammingJammerDestroyItOnce) {
    Jammer* jammer = MakeTarget<Jammer>("Jammer", 1, true);
    jammer->isJamming = false;
    Step(2);
    // No step runs between the taps, so the second and third arrive while the first is still being
    // dealt with. A second destruction would raise a third event.
    for (int i = 0; i < 3; ++i) level->GunHit(jammer->Owner(), Vec3(0));
    Step(3);
    EXPECT_EQ(heard.size(), 2u) << "registration and one destruction";
}

TEST_F(ShootableTest, AnInvulnerableObjectLosesNothingAtTheEndOfAShot) {
    ShootableObject* barrel = MakeTarget<ShootableObject>("Barrel", 1);
    Step(2);
    EXPECT_FLOAT_EQ(barrel->ShootObject(), 1);
    // Switched on after the shot began: the end of the shot must then spare the hit point but
    // still clear isBeingShot.
    barrel->isInvulnerable = true;
    barrel->RemoveHP();
    EXPECT_EQ(barrel->hp, 1);
    EXPECT_FALSE(barrel->isDestroyed);
    EXPECT_FALSE(barrel->isBeingShot);
}

TEST_F(ShootableTest, TheLastEnemyObjectCompletesTheSection) {
    ShootableObject* barrel = MakeTarget<ShootableObject>("Barrel", 1, true);
    Step(2);
    EXPECT_EQ(level->CountAliensLeft(false), 1);
    Hit(barrel);
    EXPECT_EQ(level->sectionCompleteCRRunning, 0);
}

TEST_F(ShootableTest, AMissingZappableIsReportedAndTheRestRegister) {
    SceneObject* o = Make("Prop");
    // Inactive while zappables is filled in, so the component has its whole list when it is
    // activated.
    o->SetActive(false);
    SceneObject* hit = MakeBox("Hit", {0, 0, 8}, {1, 1, 1}, 0, true);
    hit->SetParent(o);
    auto* zappable = hit->AddComponent<Zappable>();
    auto* prop = o->AddComponent<ShootableObject>();
    prop->zappables = {nullptr, zappable};
    o->SetActive(true);
    Step(2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "zappables entry 0 is missing"));
    ASSERT_EQ(level->sections[0].shootableObjectList.size(), 1u);
    EXPECT_EQ(level->sections[0].shootableObjectList[0].colliders.size(), 1u);
    // The box was made on layer 0, so this layer comes from the registration.
    EXPECT_EQ(hit->Layer(), Constants::layerZappable);
}

}  // namespace
}  // namespace zv::test
