#include "support/EngineFixture.h"

#include "characters/Character.h"
#include "characters/ShootableObject.h"
#include "collectables/CollectablePowerCrystal.h"
#include "platform/render/Outline.h"
#include "session/Constants.h"
#include "session/Triggerable.h"

namespace zv::test {
namespace {

// Counts what the reveal asked of it.
class CountingHint : public Triggerable {
public:
    int triggered = 0;
    int reset = 0;
    void Trigger() override { ++triggered; }
    void ResetTrigger() override { ++reset; }
};

// A crystal whose mesh is drawn through the scanner at scale 2, with an inactive outline. It is not started,
// so it stands outside any level.
class CrystalRevealTest : public EngineFixture {
protected:
    void SetUp() override {
        SceneObject* o = Make("Crystal");
        o->SetActive(false);
        crystal = o->AddComponent<CollectablePowerCrystal>();
        mesh = Make("Mesh", o);
        // The starting layer, by which tests tell an unrevealed mesh: a full reveal moves it to
        // layerShow.
        mesh->SetLayer(Constants::layerInside);
        // Differs from the usual scale of 1, so a reveal that ended at 1 instead of the mesh's own
        // scale would fail.
        mesh->SetLocalScale(Vec3(2));
        crystal->meshGO = mesh;
        SceneObject* outlineObject = Make("Outline", o);
        outlineObject->SetActive(false);
        outline = outlineObject->AddComponent<Outline>();
        crystal->crystalOutlineGO = outlineObject;
        crystal->crystalOutline = outline;
        // One second to a width of 50, so expected values follow from the frame count: after 30 of
        // 60 frames, width 25 and scale 1.
        crystal->revealTime = 1;
        crystal->outlineWidth = 50;
        o->SetActive(true);
    }

    CountingHint* Hint(const std::string& name) {
        SceneObject* o = Make(name);
        // Left inactive so that a test can see the reveal switch the hint's object on.
        o->SetActive(false);
        return o->AddComponent<CountingHint>();
    }
    // Never started: its status is the test's to set.
    Character* Person(Character::Status status) {
        SceneObject* o = Make("Person");
        o->SetActive(false);
        auto* c = o->AddComponent<Character>();
        c->currentStatus = status;
        return c;
    }

    CollectablePowerCrystal* crystal = nullptr;
    SceneObject* mesh = nullptr;
    Outline* outline = nullptr;
};

TEST_F(CrystalRevealTest, AFullRevealShowsTheMeshGrowingFromNothingWithItsOutline) {
    crystal->RevealCollectable(false);
    EXPECT_TRUE(crystal->revealed);
    EXPECT_EQ(mesh->Layer(), Constants::layerShow);
    EXPECT_TRUE(outline->Owner()->ActiveSelf());
    // Read before any step: the mesh is already on the visible layer, so a scale not yet zero
    // could show it at full size for a frame.
    EXPECT_FLOAT_EQ(mesh->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(outline->width, 0);

    // The tolerances, 0.1 of 2 and 2.5 of 50, are each 5 percent, or three frames of growth.
    Step(kFramesPerSecond / 2);
    EXPECT_NEAR(mesh->LocalScale().x, 1, 0.1f);
    EXPECT_NEAR(outline->width, 25, 2.5f);

    // Ninety frames have now run where sixty are needed, and the final values must be met exactly,
    // not merely approached.
    Step(kFramesPerSecond);
    EXPECT_EQ(mesh->LocalScale(), Vec3(2));
    EXPECT_FLOAT_EQ(outline->width, 50);

    // Revealed once: a second reveal does not start it over.
    crystal->RevealCollectable(false);
    // A restarted reveal would be near zero scale after this one step.
    Step();
    EXPECT_EQ(mesh->LocalScale(), Vec3(2));
}

TEST_F(CrystalRevealTest, AnOutlineOnlyRevealLeavesTheMeshAsItWas) {
    crystal->RevealCollectable(true);
    // Two frames beyond the full second, as a margin for the outline to reach its width.
    Step(kFramesPerSecond + 2);
    EXPECT_EQ(mesh->Layer(), Constants::layerInside);
    EXPECT_EQ(mesh->LocalScale(), Vec3(2));
    EXPECT_FLOAT_EQ(outline->width, 50);
}

// Only the prerequisites still to be dealt with show a hint, each until it is dealt with; a missing one is
// passed over.
TEST_F(CrystalRevealTest, TheCrystalWaitsForEachPrerequisiteShowingOnlyTheOpenOnesHints) {
    CountingHint* dead = Hint("Hint Dead");
    CountingHint* prop = Hint("Hint Prop");
    CountingHint* gone = Hint("Hint Gone");
    CountingHint* alive = Hint("Hint Alive");
    SceneObject* propObject = Make("Prop");
    propObject->SetActive(false);
    auto* shootable = propObject->AddComponent<ShootableObject>();
    Character* runner = Person(Character::Status::Default);
    // Its status would leave the prerequisite open, so only its destruction can explain why its
    // hint is never triggered.
    Character* departed = Person(Character::Status::Default);
    // An entry holds a shootable, a character and a hint. In order they are already met, open,
    // missing and open, so the reveal should stop at the second, pass over the third and stop
    // again at the fourth.
    crystal->collectablePreReqs = {{{}, Person(Character::Status::Dead), dead},
                                   {shootable, nullptr, prop},
                                   {{}, departed, gone},
                                   {{}, runner, alive}};
    Component::Destroy(departed->Owner());
    Step();

    crystal->RevealCollectable(false);
    Step(3);
    EXPECT_EQ(dead->triggered, 0);
    EXPECT_EQ(prop->triggered, 1);
    EXPECT_TRUE(prop->Owner()->ActiveSelf());
    EXPECT_EQ(mesh->Layer(), Constants::layerInside);

    // Only the flag changes and the object stays, so the flag alone must satisfy the prerequisite.
    shootable->isDestroyed = true;
    Step(3);
    EXPECT_EQ(prop->reset, 1);
    EXPECT_EQ(gone->triggered, 0);
    EXPECT_EQ(alive->triggered, 1);
    EXPECT_EQ(mesh->Layer(), Constants::layerInside);

    // Being shot is enough; the reveal does not wait for the character to be dead.
    runner->currentStatus = Character::Status::BeingShot;
    Step(2);
    EXPECT_EQ(alive->reset, 1);
    EXPECT_EQ(mesh->Layer(), Constants::layerShow);
}

// The reveal stops where it is and the collection takes the crystal from there: it only shrinks, and its outline
// only thins, until it is gone.
TEST_F(CrystalRevealTest, ACrystalCollectedDuringTheRevealStopsWhereItIs) {
    crystal->RevealCollectable(false);
    Step(kFramesPerSecond / 4);
    crystal->Collected();
    const Ref<SceneObject> object(crystal->Owner());
    const Ref<SceneObject> shown(mesh);
    float scale = mesh->LocalScale().x;
    float width = outline->width;
    EXPECT_LT(width, 50);
    for (int i = 0; i < kFramesPerSecond - 2; ++i) {
        Step();
        if (!object) break;
        EXPECT_LE(shown->LocalScale().x, scale + 1e-4f);
        EXPECT_LE(outline->width, width + 1e-4f);
        scale = shown->LocalScale().x;
        width = outline->width;
    }
    Step(4);
    EXPECT_FALSE(object) << "gone once the collection has played";
}

// Scanned up while a prerequisite holds the reveal: its hint goes and no outline is shown.
TEST_F(CrystalRevealTest, ACrystalCollectedWhileAwaitingAPrerequisiteIsNeverShown) {
    CountingHint* hint = Hint("Hint");
    crystal->collectablePreReqs = {{{}, Person(Character::Status::Default), hint}};
    crystal->RevealCollectable(false);
    Step(2);
    crystal->Collected();
    Step(kFramesPerSecond / 2);
    EXPECT_EQ(hint->reset, 1);
    EXPECT_FALSE(outline->Owner()->ActiveSelf());
}

// A crystal that goes with its level while a hint is up takes the hint down with it.
TEST_F(CrystalRevealTest, ACrystalDestroyedWhileAHintShowsStopsTheHint) {
    CountingHint* hint = Hint("Hint");
    crystal->collectablePreReqs = {{{}, Person(Character::Status::Default), hint}};
    crystal->RevealCollectable(false);
    Step(2);
    ASSERT_EQ(hint->triggered, 1);
    Component::Destroy(crystal->Owner());
    Step();
    EXPECT_EQ(hint->reset, 1);
}

}  // namespace
}  // namespace zv::test
