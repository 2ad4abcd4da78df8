#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"
#include "tools/GunDragon.h"
#include "tools/LazerScript.h"
#include "tools/MiddleAgeScanner.h"

#include <functional>
#include <set>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

// The middle ages' tools as they ship: the templates are loaded with the rest of the content, so a field the
// template forgets fails here as it would in play.
class MiddleAgesTools : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        std::vector<std::string> errors;
        ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
    }
    void TearDown() override {
        ToolsFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }

    MiddleAgeScanner* MakeTrailScanner(bool demo = false) {
        SceneObject* made = SceneLoader::Instantiate("Scanner_MiddleAge", rigObject);
        auto* s = made ? made->GetComponent<MiddleAgeScanner>() : nullptr;
        if (!s) return nullptr;
        s->SetDemoMode(demo);
        if (!demo) level->levelScanner = s;
        GameControl::SetMode(GameMode::Scanning);
        Step();
        return s;
    }
    // Raised in front of the camera (or, for the reward display's copy, its demo screen), the fade run out.
    void TurnOn(MiddleAgeScanner* s) {
        if (s->demoMode)
            s->DemoScreen(true);
        else
            PlayerInput::OnScannerControl.Raise(true, camObject->Position() + Vec3(0, 0, 0.65f));
        Step(30);
    }
    Jammer* Jam() {
        auto* jammer = Make("Jammer")->AddComponent<Jammer>();
        Step(3);
        return jammer;
    }
    static Color GlassColour(const MiddleAgeScanner* s) {
        Color c{-1, -1, -1, -1};
        if (const MaterialPropertyBlock* b = s->screenMeshRend[0]->FindProperties(0))
            b->TryGetColor(Material::Ids::Color, c);
        return c;
    }
    static bool SameColour(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
               std::abs(a.a - b.a) < 1e-5f;
    }
    // A trail of the given length that ends where the stencil trail's object stands, so the frame's own point
    // adds nothing to it.
    static void LayTrail(TrailRenderer* trail, float length) {
        trail->Clear();
        if (length <= 0) return;
        const Vec3 end = trail->Owner()->Position();
        trail->AddPosition(end - Vec3(length, 0, 0));
        trail->AddPosition(end);
    }

    // The dragon gun from its template, in the hand and wielded unless it is the reward display's copy.
    GunDragon* MakeDragon(bool demo = false, bool wield = true) {
        SceneObject* made = SceneLoader::Instantiate("Gun_Dragon", rigObject);
        auto* g = made ? made->GetComponent<GunDragon>() : nullptr;
        if (!g) return nullptr;
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        g->demoMode = demo;
        if (!demo) level->levelGun = g;
        if (wield) g->Wield(true);
        GameControl::SetMode(GameMode::Shooting);
        Step(2);
        return g;
    }
    // A person whose outside body has an animator, so the animation the gun sets can be read back.
    Character* MakeAnimatedPerson(const std::string& name, Vec3 at, InsideType type) {
        Character* c = MakePerson(name, at, type);
        auto* anim = c->myOutside->Owner()->AddComponent<Animator>();
        anim->AddParameter("AnimInt", Animator::Parameter::Type::Int);
        c->myOutside->anim = anim;
        return c;
    }
    static int AnimOf(Character* c) { return c->myOutside->anim->GetInteger("AnimInt"); }
    int FireCopies() {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (o.SourceTemplate() == "Tool_FireImpact") ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return n;
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / Time::FixedDeltaTime() + 0.5f); }
};

TEST_F(MiddleAgesTools, TheTrailScannerTemplateWiresEveryPartItsVariantDrives) {
    MiddleAgeScanner* s = MakeTrailScanner();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->stencilTrail && s->stencilTrail->windowWriter) << "the trail is the reveal window";
    EXPECT_TRUE(s->stencilColorTrail);
    EXPECT_EQ(s->orbitingTrailsSpinners.size(), 2u);
    EXPECT_EQ(s->orbitingTrailSpinnerVectors.size(), 2u);
    EXPECT_EQ(s->orbitingTrails.size(), 2u);
    for (const auto& t : s->orbitingTrails) EXPECT_TRUE(t);
    EXPECT_TRUE(s->colorScreen);
    EXPECT_EQ(s->skinNo, 2);
    EXPECT_FALSE(SameColour(s->jammedScreenColor, s->offScreenColor)) << "a jam must look unlike a dark screen";
}

// The window is the trail the scanner leaves; its colour trail joins in only once the window is long enough to
// read, so a scanner held still shows no smear.
TEST_F(MiddleAgesTools, TheColourTrailEmitsOnlyWhileTheStencilTrailIsLongerThanItsMinimum) {
    MiddleAgeScanner* s = MakeTrailScanner();
    ASSERT_TRUE(s);
    TurnOn(s);
    struct Case {
        const char* name;
        float length;  // in units of minLength
        bool colourEmits;
    };
    const Case cases[] = {
        {"no trail yet", 0, false},
        {"half the minimum", 0.5f, false},
        {"just short of the minimum", 0.95f, false},
        {"just past the minimum", 1.1f, true},
        {"a long sweep", 8, true},
        {"back to nothing", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayTrail(s->stencilTrail.Get(), c.length * s->minLength);
        Step();
        EXPECT_TRUE(s->stencilTrail->emitting);
        EXPECT_EQ(s->stencilColorTrail->emitting, c.colourEmits);
    }
}

TEST_F(MiddleAgesTools, AJamStopsTheTrailWindowAndShowsItselfAsTheVariantPaintsIt) {
    struct Case {
        const char* name;
        bool demo;
        bool jamFirst;  // jammed before the screen comes on, else jammed while it is on
        bool trailsEmit, indicatorShown;
        Color MiddleAgeScanner::*screen;
    };
    const Case cases[] = {
        {"raised while jammed: no fade, the jammed colour", false, true, false, true,
         &MiddleAgeScanner::jammedScreenColor},
        {"jammed while on: the screen goes dark", false, false, false, true, &MiddleAgeScanner::offScreenColor},
        {"the reward display's copy ignores the jam", true, true, true, false, &MiddleAgeScanner::onScreenColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiddleAgeScanner* s = MakeTrailScanner(c.demo);
        ASSERT_TRUE(s);
        Jammer* jammer = c.jamFirst ? Jam() : nullptr;
        TurnOn(s);
        if (!jammer) jammer = Jam();
        LayTrail(s->stencilTrail.Get(), 4 * s->minLength);
        Step();
        EXPECT_EQ(s->stencilTrail->emitting, c.trailsEmit);
        EXPECT_EQ(s->stencilColorTrail->emitting, c.trailsEmit);
        EXPECT_EQ(s->jammedGOs[0]->ActiveSelf(), c.indicatorShown);
        EXPECT_TRUE(SameColour(GlassColour(s), s->*c.screen));
        EXPECT_EQ(s->stencilTrail->Enabled(), c.trailsEmit) << "a jammed window reveals nothing";

        // Shot down while the screen stays on: the window and its colour come back.
        jammer->ShootObject();
        jammer->RemoveHP();
        Step(2);
        LayTrail(s->stencilTrail.Get(), 4 * s->minLength);
        Step();
        EXPECT_TRUE(s->stencilTrail->emitting);
        EXPECT_TRUE(s->stencilColorTrail->emitting);
        EXPECT_FALSE(s->jammedGOs[0]->ActiveSelf());
        EXPECT_TRUE(SameColour(GlassColour(s), s->onScreenColor));

        if (!c.demo) PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        Component::Destroy(s->Owner());
        Step(2);
    }
}

// The sparkle spinners turn by their rates while the screen is on, steadily while the level is clear and
// stuttering (stopping, running backwards) while it is jammed, except on the reward display's copy.
TEST_F(MiddleAgesTools, TheSparkleSpinnersTurnWhileOnAndStutterOnlyWhileJammedInPlay) {
    struct Case {
        const char* name;
        bool demo, jammed;
        bool stutters;
    };
    const Case cases[] = {
        {"in play, clear", false, false, false},
        {"in play, jammed", false, true, true},
        {"reward display, jammed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiddleAgeScanner* s = MakeTrailScanner(c.demo);
        ASSERT_TRUE(s);
        Jammer* jammer = c.jammed ? Jam() : nullptr;
        TurnOn(s);
        for (const auto& t : s->orbitingTrails) EXPECT_TRUE(t->emitting);

        SceneObject* spinner = s->orbitingTrailsSpinners[0].Get();
        const Quat before = spinner->LocalRotation();
        std::set<float> modifiers;
        float expectedDegrees = 0;
        for (int i = 0; i < 6; ++i) {
            Step();
            modifiers.insert(s->timerModifier);
            expectedDegrees += s->orbitingTrailSpinnerVectors[0].z * Time::FixedDeltaTime() * s->timerModifier;
        }
        if (c.stutters)
            EXPECT_GT(modifiers.size(), 1u);
        else
            EXPECT_EQ(modifiers, std::set<float>{1.0f});
        // The spin follows the frame's speed factor, whichever way it ran.
        const float turned = glm::degrees(glm::angle(glm::inverse(before) * spinner->LocalRotation()));
        EXPECT_NEAR(turned, std::abs(expectedDegrees), 0.05f);

        if (!c.demo) {
            PlayerInput::OnScannerControl.Raise(false, Vec3(0));
            for (const auto& t : s->orbitingTrails) EXPECT_FALSE(t->emitting);
            const Quat stowed = spinner->LocalRotation();
            Step(10);
            EXPECT_EQ(spinner->LocalRotation(), stowed) << "no spin while the screen is off";
        }
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(s->Owner());
        Step(2);
    }
}

TEST_F(MiddleAgesTools, TheDragonSleepsInTheHolsterAndWakesInTheHand) {
    struct Case {
        const char* name;
        bool demo, wield;
        bool asleep;
    };
    const Case cases[] = {
        {"stowed", false, false, true},
        {"wielded", false, true, false},
        {"on the reward display", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDragon* gun = MakeDragon(c.demo, c.wield);
        ASSERT_TRUE(gun && gun->anim);
        Step(2);
        EXPECT_EQ(gun->anim->GetBool("Sleep"), c.asleep);
        EXPECT_EQ(gun->anim->IsInState("Asleep"), c.asleep);
        if (c.wield) {
            gun->Wield(false);
            Step(2);
            EXPECT_TRUE(gun->anim->GetBool("Sleep")) << "put away, it dozes off again";
        }
        Component::Destroy(gun->Owner());
        Step();
    }
}

// Every shot winds the dragon up for a quarter second (the slow fireball animation) before the fireball leaves
// its mouth; a miss breathes it five units straight ahead of the muzzle.
TEST_F(MiddleAgesTools, EveryFireballWaitsForTheWindUpAndAMissFliesFiveUnitsAhead) {
    enum class Shot { Character, Object, Miss };
    struct Case {
        const char* name;
        Shot shot;
    };
    for (const Case& c :
         {Case{"an alien", Shot::Character}, Case{"a jammer", Shot::Object}, Case{"a miss", Shot::Miss}}) {
        SCOPED_TRACE(c.name);
        GunDragon* gun = MakeDragon();
        ASSERT_TRUE(gun && gun->lazerScript);
        Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
        SceneObject* barrel = MakeBox("Barrel", {2, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
        barrel->AddComponent<ShootableObject>();
        const Ref<Character> alienRef(alien);
        const Ref<SceneObject> barrelRef(barrel);
        Step(3);
        switch (c.shot) {
            case Shot::Character:
                level->GunHit(HitOf(alien), alien->Owner()->Position());
                break;
            case Shot::Object:
                level->GunHit(barrel, barrel->Position());
                break;
            case Shot::Miss:
                static_cast<Gun*>(gun)->StartShooting(Vec3(0, 0, 20));
                break;
        }
        Step();
        EXPECT_TRUE(gun->anim->IsInState("Breathing Fire"));
        Step(Frames(GunDragon::kWindUp) - 3);
        EXPECT_FALSE(gun->lazerScript->firing()) << "still winding up";
        Step(4);
        EXPECT_TRUE(gun->lazerScript->firing());
        if (c.shot == Shot::Miss) {
            SceneObject* self = gun->Owner();
            const Vec3 expected = self->Position() + gun->barrelOffset3d + self->Forward() * Gun::kMissBeamLength;
            EXPECT_LT(glm::length(gun->lazerScript->lazerEndPos - expected), 1e-3f);
        }
        Step(Frames(3));
        Component::Destroy(gun->Owner());
        if (alienRef) Component::Destroy(alienRef->Owner());
        if (barrelRef) Component::Destroy(barrelRef.Get());
        level->sections[0].characterList.clear();
        Step(2);
    }
}

// A zapped character burns: the fire effect where it stands (its particles turned upright) and the on-fire
// animation instead of the electric one; a quick death leaves no fire behind.
TEST_F(MiddleAgesTools, AFireballSetsItsTargetOnFireUnlessItDiesAtOnce) {
    struct Case {
        const char* name;
        bool quickDeath;
        int fires;
    };
    for (const Case& c : {Case{"an alien", false, 1}, Case{"a quick death", true, 0}}) {
        SCOPED_TRACE(c.name);
        GunDragon* gun = MakeDragon();
        ASSERT_TRUE(gun);
        Character* alien = MakeAnimatedPerson("Alien", {-1, 0, 8}, InsideType::Alien);
        alien->quickDeath = c.quickDeath;
        const Ref<Character> alienRef(alien);
        Step(3);
        level->GunHit(HitOf(alien), alien->Owner()->Position());
        Step(Frames(GunDragon::kWindUp) + 6);
        EXPECT_EQ(FireCopies(), c.fires);
        if (c.fires) {
            std::function<SceneObject*(SceneObject*)> find = [&](SceneObject* o) -> SceneObject* {
                if (o->SourceTemplate() == "Tool_FireImpact") return o;
                for (const auto& child : o->Children())
                    if (SceneObject* f = find(child.get())) return f;
                return nullptr;
            };
            SceneObject* fire = nullptr;
            for (const auto& s : engine.Scenes().LoadedScenes())
                for (const auto& r : s->Roots())
                    if (!fire) fire = find(r.get());
            ASSERT_TRUE(fire);
            EXPECT_LT(glm::length(fire->Position() - Vec3(-1, 0, 8)), 1e-4f);
            EXPECT_GT(std::abs(glm::dot(fire->Rotation(), math::Euler(-90, 0, 0))), 0.9999f);
            EXPECT_EQ(AnimOf(alien), static_cast<int>(Character::Anim::OnFire));
        }
        EXPECT_TRUE(StepUntil([&] { return !alienRef || alienRef->GetCurrentStatus() == Status::Dead; }, 600));
        Step(Frames(4));
        EXPECT_EQ(FireCopies(), 0) << "the fire puts itself out";
        Component::Destroy(gun->Owner());
        if (alienRef) Component::Destroy(alienRef->Owner());
        level->sections[0].characterList.clear();
        Step(2);
    }
}

// The fireball keeps the dragon's head on its target for a second after the shot, even when the fireball's
// trail has already faded (a short-lived beam here), and no longer.
TEST_F(MiddleAgesTools, TheDragonKeepsAimingAtItsTargetForASecondAfterTheShot) {
    struct Case {
        float secondsAfterShot;
        bool beam, tracking;
    };
    GunDragon* gun = MakeDragon();
    ASSERT_TRUE(gun && gun->lazerScript);
    gun->lazerScript->lazerTime = 0.2f;
    SceneObject* barrel = MakeBox("Barrel", {2, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
    barrel->AddComponent<ShootableObject>()->hp = 10;
    Step(3);
    level->GunHit(barrel, barrel->Position());
    float elapsed = 0;
    for (const Case& c : {Case{0.1f, false, true}, Case{0.35f, true, true}, Case{0.7f, false, true},
                          Case{0.95f, false, true}, Case{1.15f, false, false}, Case{2.0f, false, false}}) {
        SCOPED_TRACE(c.secondsAfterShot);
        Step(Frames(c.secondsAfterShot - elapsed));
        elapsed = c.secondsAfterShot;
        EXPECT_EQ(gun->lazerScript->firing(), c.beam);
        EXPECT_EQ(gun->trackingTarget, c.tracking);
    }
}

}  // namespace
}  // namespace zv::test
