/*
 * Checks which of a character's two bodies, the disguise outside and the true body inside, is
 * drawn and which one the gun can hit. The fixture adds a physics world, a camera and a scanner
 * window to the level. Tests then place characters, set flags or skins, call Play and read the
 * outcome two ways: PassOfBody asks a freshly built render list, while Aim sends a physics ray and
 * looks up what it hit in the level's character list. A few tests skip the level and drive a lone
 * body or the zap wobble directly.
 */
#include "CharacterFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"

using namespace zv;
using namespace zv::test;
using Pass = RenderList::Pass;

namespace {

// The world camera looks along +z at the characters 8 units ahead; the scanner's screen is a window
// writer that can be held in front of them.
class CharacterBodies : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        physics = std::make_unique<PhysicsWorld>(engine);
        MakeWorld();
        camera = Make("World Camera")->AddComponent<Camera>();
        camera->Owner()->SetPosition(Vec3(0, 1, 0));
        SceneObject* w = Make("Scanner Screen");
        w->SetPosition(Vec3(0, 1, 2));
        w->SetLocalScale(Vec3(3, 3, 1));
        window = w->AddComponent<MeshRenderer>();
        window->shape = ProceduralMesh::Shape::Quad;
        window->windowWriter = true;
        // The window starts inactive, so a test sees the plain world until it switches the scanner
        // on itself.
        w->SetActive(false);
    }

    // The pass every renderer of the body is drawn in (one answer, or a failure naming the odd one).
    std::optional<Pass> PassOfBody(CharacterBody* body) {
        // The list is built afresh on each call, so it reflects the layers and the window state of
        // that moment; a list kept from before a zap would give the old pass.
        const RenderList list = BuildRenderList(*camera);
        // Two levels of optional keep two cases apart: the outer one is empty until a renderer has
        // been seen, the inner one is empty when a renderer is in no pass at all, which is the
        // expected answer for a hidden body.
        std::optional<std::optional<Pass>> common;
        for (MeshRenderer* r : Renderers(body)) {
            const std::optional<Pass> p = list.PassOf(r);
            if (!common) common = p;
            EXPECT_EQ(p, *common) << r->Owner()->Path();
        }
        // Without this check a body with no renderers would return nullopt and pass for a properly
        // hidden one.
        EXPECT_TRUE(common) << "a body with no renderers";
        return common ? *common : std::nullopt;
    }
    // The character the gun's ray on the zappable layer finds straight ahead of the camera at x.
    Character* Aim(float x) {
        RaycastHit hit;
        // The ray starts at camera height, y = 1, and reaches 50 units, well past characters at z
        // = 8. The layer mask keeps it from stopping at anything that is not zappable.
        if (!Physics::Raycast(Vec3(x, 1, 0), Axis::Forward, hit, 50, Physics::LayerBit(Constants::layerZappable)))
            return nullptr;
        // A hit counts only if the object is registered in section 0, so nullptr means either that
        // the ray met nothing or that the collider it met was never registered there.
        for (const auto& entry : level->sections[0].characterList)
            for (const auto& c : entry.colliders)
                if (c.Get() == hit.object) return entry.character.Get();
        return nullptr;
    }

    void TearDown() override {
        // The physics world is released last, so whatever the base teardown runs still has one.
        CharacterFixture::TearDown();
        physics.reset();
    }

    std::unique_ptr<PhysicsWorld> physics;
    Camera* camera = nullptr;
    MeshRenderer* window = nullptr;
};

TEST_F(CharacterBodies, TheTrueBodyShowsOnlyUnderTheScannerAndOnlyTheDisguiseCanBeHit) {
    struct Case {
        const char* templateName;
        const char* insideName;
    } cases[] = {{"Alien_Disguised", "Alien_Skin_0"},
                 {"Citizen_1", "Skeleton_Citizen"},
                 {"Citizen_Infected", "Skeleton_Infected"}};
    std::vector<Character*> people;
    float x = -3;
    // x is raised before it is used, so the three stand at -1.5, 0 and 1.5. Placement order
    // matters: the loop below uses the same index for cases, people and characterList.
    for (const Case& c : cases) people.push_back(Place(c.templateName, 0, Vec3(x += 1.5f, 0, 8)));
    Play();
    for (size_t i = 0; i < people.size(); ++i) {
        Character* c = people[i];
        SCOPED_TRACE(cases[i].templateName);
        ASSERT_TRUE(c->myInside);
        ASSERT_TRUE(c->myOutside);
        EXPECT_EQ(c->myInside->Owner()->Name(), cases[i].insideName);
        EXPECT_EQ(c->myInside->Owner()->Parent(), c->Owner());
        EXPECT_EQ(c->myInside->characterScript.Get(), c);
        for (MeshRenderer* r : Renderers(c->myInside.Get())) EXPECT_EQ(r->Owner()->Layer(), Constants::layerInside);
        for (MeshRenderer* r : Renderers(c->myOutside.Get())) EXPECT_EQ(r->Owner()->Layer(), Constants::layerOutside);

        // The previous round left the window on, so it is switched off again before the passes are
        // read.
        window->Owner()->SetActive(false);
        EXPECT_EQ(PassOfBody(c->myOutside.Get()), Pass::Outside);
        EXPECT_EQ(PassOfBody(c->myInside.Get()), Pass::Inside) << "listed, but drawn only where a window is";
        window->Owner()->SetActive(true);
        EXPECT_EQ(BuildRenderList(*camera).PassOf(window), Pass::Windows);

        Collider* outsideHit = HitCollider(c->myOutside.Get());
        Collider* insideHit = HitCollider(c->myInside.Get());
        ASSERT_TRUE(outsideHit && insideHit);
        EXPECT_TRUE(outsideHit->Enabled());
        // The hit collider is a trigger, so Aim below works only as long as the gun's ray reports
        // triggers too.
        EXPECT_TRUE(outsideHit->IsTrigger());
        EXPECT_EQ(outsideHit->Owner()->Layer(), Constants::layerZappable);
        // Both bodies stand in the same place; with the inside collider disabled, only the
        // disguise can answer the ray.
        EXPECT_FALSE(insideHit->Enabled());
        ASSERT_EQ(level->sections[0].characterList[i].colliders.size(), 2u) << "inside's, then outside's";
        EXPECT_EQ(level->sections[0].characterList[i].colliders[0].Get(), insideHit->Owner());
        EXPECT_EQ(level->sections[0].characterList[i].colliders[1].Get(), outsideHit->Owner());
        EXPECT_EQ(Aim(c->Owner()->Position().x), c);
    }
    // The alien's weapon is no mesh of its body: it stays hidden until it is drawn.
    EXPECT_EQ(people[0]->myInside->alienWeaponry->Layer(), Constants::layerHide);
    // The parasite sits in the infected skeleton and is shown with it.
    Parasite* parasite = people[2]->InsideParasite();
    ASSERT_NE(parasite, nullptr);
    for (const auto& m : parasite->meshGOs) EXPECT_EQ(m->Layer(), Constants::layerInside);
}

TEST_F(CharacterBodies, AZappedAlienShowsItsTrueBodyToTheWorld) {
    Character* alien = Place("Alien_Disguised", 0);
    Place("Citizen_1", 0, Vec3(3, 0, 8));
    Play();
    Zap(alien, 5);
    EXPECT_EQ(PassOfBody(alien->myInside.Get()), Pass::Opaque);
    // nullopt here means that no renderer of the disguise is in any pass, not that the disguise
    // has no renderers, which PassOfBody would report as a failure.
    EXPECT_EQ(PassOfBody(alien->myOutside.Get()), std::nullopt) << "the disguise is hidden";
    window->Owner()->SetActive(true);
    EXPECT_EQ(PassOfBody(alien->myInside.Get()), Pass::Opaque) << "drawn under the scanner too";
}

TEST_F(CharacterBodies, AnExposedAlienIsSeenAndHitThroughItsTrueBody) {
    struct Case {
        const char* name;
        bool singleBody;
        // With separate bodies the inside one takes over the outside layer, as its disguise is out
        // of use; a single body sits on the show layer instead.
        int insideLayer;
    } cases[] = {{"separate bodies", false, Constants::layerOutside}, {"a single body", true, Constants::layerShow}};
    float x = -2;
    std::vector<Character*> aliens;
    for (const Case& c : cases) {
        Character* alien = Place("Alien_Disguised", 0, Vec3(x += 2, 0, 8));
        alien->isExposedAlien = true;
        if (c.singleBody) {
            // Its one body is both inside and outside.
            alien->overrideInside = alien->myOutside;
        }
        aliens.push_back(alien);
    }
    Play();
    for (size_t i = 0; i < aliens.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Character* alien = aliens[i];
        for (MeshRenderer* r : Renderers(alien->myInside.Get())) EXPECT_EQ(r->Owner()->Layer(), cases[i].insideLayer);
        EXPECT_TRUE(HitCollider(alien->myInside.Get())->Enabled()) << "the body the world sees can be hit";
        // With a single body myInside and myOutside are the same object, so this check would
        // contradict the one just above.
        if (!cases[i].singleBody) {
            EXPECT_FALSE(HitCollider(alien->myOutside.Get())->Enabled());
        }
        const auto& colliders = level->sections[0].characterList[i].colliders;
        // A shared body offers the same hit collider as inside and as outside; adding it twice
        // would give 2 here instead of 1.
        EXPECT_EQ(colliders.size(), cases[i].singleBody ? 1u : 2u) << "each hit collider registered once";
        EXPECT_EQ(Aim(alien->Owner()->Position().x), alien);
    }
}

TEST_F(CharacterBodies, ABodyWithoutACharacterStaysUnhittable) {
    AssetRef<TemplateAsset> t = Template("Skeleton_Citizen");
    SceneObject* captive = SceneLoader::Instantiate(*t.Get());
    auto* body = captive->GetComponent<CharacterBody>();
    body->EnableZappableColliders(true);
    // The request made without a character has no effect. It is repeated after SetCharacter, so
    // the test does not claim that the first one is remembered.
    EXPECT_FALSE(HitCollider(body)->Enabled());
    body->SetCharacter(Make("Someone")->AddComponent<Character>());
    body->EnableZappableColliders(true);
    EXPECT_TRUE(HitCollider(body)->Enabled());
    body->EnableZappableColliders(false);
    EXPECT_FALSE(HitCollider(body)->Enabled());
}

TEST_F(CharacterBodies, TheChosenAlienSkinIsTheBodyInsideEveryAlien) {
    // The skin is chosen before the alien is placed and the level starts. The first test gets
    // Alien_Skin_0 with no choice made, so Alien_Skin_1 can only come from this call.
    skins->MenuChooseSkin(SkinManager::SkinType::Alien, 1, true);
    Character* alien = Place("Alien_Disguised", 0);
    Play();
    ASSERT_TRUE(alien->myInside);
    EXPECT_EQ(alien->myInside->Owner()->Name(), "Alien_Skin_1");
}

TEST_F(CharacterBodies, AnAlienWithoutAlienSkinsHasNoInsideBodyAndIsStillHitThroughItsDisguise) {
    skins->skinLibrarys[0].skins.clear();
    Character* alien = Place("Alien_Disguised", 0);
    Play();
    EXPECT_FALSE(alien->myInside);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No Alien Skins"));
    EXPECT_EQ(Aim(alien->Owner()->Position().x), alien);
    // Reveal has no true body to show here, but must still hide the disguise without needing
    // myInside.
    alien->Reveal();
    for (MeshRenderer* r : Renderers(alien->myOutside.Get())) EXPECT_EQ(r->Owner()->Layer(), Constants::layerHide);
}

TEST_F(CharacterBodies, TheZapWobbleEndsOnceTheCharacterCanBeZappedAgain) {
    Character* alien = Place("Alien_Disguised", 0);
    // Two hit points let the alien survive the zap and return to Default; with one it would die
    // and take the wobbling part with it.
    alien->hitpoints = 2;
    Play();
    SceneObject* part = alien->myOutside->Owner();
    auto* wobble = part->AddComponent<ZapAltAnimation>();
    alien->myOutside->altZapAnim = wobble;
    const Vec3 start = part->LocalScale();
    Zap(alien);
    wobble->Animate();
    Step(20);
    EXPECT_TRUE(wobble->Running());
    EXPECT_NE(part->LocalScale(), start);
    ASSERT_TRUE(StepUntil([&] { return alien->GetCurrentStatus() == Character::Status::Default; }));
    // The wobble may need some more frames after the status is back at Default, so it gets its own
    // wait. The scale must then equal the start exactly, with no drift left behind.
    ASSERT_TRUE(StepUntil([&] { return !wobble->Running(); }, 30));
    EXPECT_EQ(part->LocalScale(), start);
}

TEST_F(CharacterBodies, AWobbleOfZeroDurationStillWaitsAFramePerWobble) {
    SceneObject* part = Make("Part");
    part->SetLocalScale(Vec3(2, 2, 2));
    auto* wobble = part->AddComponent<ZapAltAnimation>();
    // Both ends of the duration range are zero, so a wobble is over as soon as it starts. Unless
    // each one waits for a frame, the animation would loop without ever handing control back and
    // Step would not return.
    wobble->lerpRange = Vec2(0, 0);
    wobble->Animate();
    wobble->Animate();  // ignored while it runs
    Step(3);
    const Vec3 s = part->LocalScale();
    // The part has scale 2 and may wobble by a tenth either way, which gives 1.8 to 2.2; the 1e-4
    // only absorbs float rounding.
    for (float axis : {s.x, s.y, s.z}) {
        EXPECT_GE(axis, 1.8f - 1e-4f);
        EXPECT_LE(axis, 2.2f + 1e-4f);
    }
    wobble->StopAnimate();
    Step(2);
    EXPECT_FALSE(wobble->Running());
    EXPECT_EQ(part->LocalScale(), Vec3(2, 2, 2));
}

}  // namespace
