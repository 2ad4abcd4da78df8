/*
 * Tests the pirate scanner's flames and the kraken gun against the templates that ship with the
 * game. Each test first loads the shipped content, because the templates can be instantiated by
 * name only from there, then hangs a tool on the player's rig and registers it with the level.
 * Scanner events, jams and shots drive the tools, frames are stepped by hand, and the outcome is
 * read from public fields, animators and the scene tree. The table-driven tests reuse one level
 * for all their cases, so each case has to remove what it made before the next begins.
 */
#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/ParticleSystem.h"
#include "tools/GunPirate.h"
#include "tools/LazerScript.h"
#include "tools/PirateScanner.h"

#include <functional>
#include <set>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;
using Anim = Character::Anim;

// The age of pirates' tools as the game ships them: the flame-framed scanner and the kraken gun, each made
// from its template.
class PirateTools : public ToolsFixture {
protected:
    // The base fixture goes first, while the loaded assets still exist. The database is a shared
    // instance that outlives the test, so it is emptied here to keep shipped content from reaching
    // the next one.
    void TearDown() override {
        ToolsFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }
    // Each load error is recorded as a failure of its own, so a test fails on a reported error
    // even when the load as a whole returns true.
    bool LoadShipped() {
        std::vector<std::string> errors;
        const bool ok = Content::Load(kShippedContent, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return ok;
    }
    // Gives null when the template cannot be made, so callers assert on the result before they
    // touch it.
    PirateScanner* MakePirateScanner() {
        SceneObject* made = SceneLoader::Instantiate("Scanner_Pirate", rigObject);
        if (!made) return nullptr;
        auto* s = made->GetComponent<PirateScanner>();
        level->levelScanner = s;
        return s;
    }
    // The gun must be registered as the level's gun and wielded before a shot, since the tests
    // send their hits through the level and not to the gun. The local offset puts it beside and
    // below the rig's origin, so the barrel does not coincide with it.
    GunPirate* MakePirateGun() {
        SceneObject* made = SceneLoader::Instantiate("Gun_Pirate", rigObject);
        if (!made) return nullptr;
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        auto* gun = made->GetComponent<GunPirate>();
        level->levelGun = gun;
        gun->Wield(true);
        GameControl::SetMode(GameMode::Shooting);
        return gun;
    }
    // The three frames let the jam take hold before the caller's next act, which matters to cases
    // that depend on whether the jam or the screen came first.
    Jammer* Jam() {
        auto* jammer = Make("Jammer")->AddComponent<Jammer>();
        Step(3);
        return jammer;
    }
    // Ends the jam by shooting the jammer down. The caller should drop its pointer afterwards, as
    // the object may be gone once the frames have run.
    void Unjam(Jammer* jammer) {
        jammer->ShootObject();
        jammer->RemoveHP();
        Step(3);
    }
    // Walks the whole tree of each loaded scene and recognises a kraken by the template it was
    // made from, so it is counted wherever it is parented and whatever it is called.
    int Krakens() {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (o.SourceTemplate() == "Tool_Kraken") ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return n;
    }
    // Searches depth first and gives null when there is no kraken, so it is dereferenced only in
    // cases that expect one.
    SceneObject* FirstKraken() {
        std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
            if (o.SourceTemplate() == "Tool_Kraken") return &o;
            for (const auto& child : o.Children())
                if (SceneObject* found = walk(*child)) return found;
            return nullptr;
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots())
                if (SceneObject* found = walk(*r)) return found;
        return nullptr;
    }
    // Animators on both bodies, so that the animation the gun sets can be read back.
    static void GiveAnimators(Character* c) {
        for (CharacterBody* body : {c->myInside.Get(), c->myOutside.Get()}) {
            auto* animator = body->Owner()->AddComponent<Animator>();
            // AnimOf reads this value back through Constants::animInt, so the parameter has to
            // carry the name that constant stands for.
            animator->AddParameter("AnimInt", Animator::Parameter::Type::Int);
            body->anim = animator;
        }
    }
    static Anim AnimOf(Character* c) { return static_cast<Anim>(c->myOutside->anim->GetInteger(Constants::animInt)); }
    // Rounds down, so a wait can fall short by up to a frame: with a step of 0.02 s, 0.05 s gives
    // 2 frames. Checks are therefore timed well away from the moments when something changes.
    static int Frames(float seconds) { return static_cast<int>(seconds / Time::FixedDeltaTime()); }
    static void ExpectNear(const Vec3& got, const Vec3& want, float tolerance, const char* what) {
        EXPECT_LT(glm::length(got - want), tolerance)
            << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
    }
};

// The flames burn while the screen is on: a jam that arrives while it is on leaves them burning (the jammed
// static shows), a turn-on while jammed does not light them until the jam ends, and the demo copy burns
// regardless of any jam.
TEST_F(PirateTools, TheScannersFlamesFollowTheScreenAndTheJam) {
    ASSERT_TRUE(LoadShipped());
    GameControl::SetMode(GameMode::Scanning);
    enum class Act { On, Off, Jam, Unjam, Demo };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        bool flames, jammedShown;
    };
    // Acts run in order and the two flags are checked after the last one. "On, then jammed" and
    // "turned on while jammed" both end with the screen on and the static showing; just the order
    // differs, and with it whether the flames burn.
    const Case cases[] = {
        {"on", {Act::On}, true, false},
        {"on, then jammed", {Act::On, Act::Jam}, true, true},
        {"turned on while jammed", {Act::Jam, Act::On}, false, true},
        {"turned on while jammed, then the jam ends", {Act::Jam, Act::On, Act::Unjam}, true, false},
        {"on, then off", {Act::On, Act::Off}, false, false},
        {"jammed, then off", {Act::On, Act::Jam, Act::Off}, false, false},
        {"the demo copy, jammed", {Act::Jam, Act::Demo}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PirateScanner* scanner = MakePirateScanner();
        ASSERT_TRUE(scanner);
        ParticleSystem* flames = scanner->screenParticles.Get();
        ASSERT_TRUE(flames) << "the template's flames are the scanner's particles";
        // Exactly one entry is required because the next line takes the first as the static to
        // watch.
        ASSERT_EQ(scanner->jammedGOs.size(), 1u);
        SceneObject* jammedStatic = scanner->jammedGOs[0].Get();
        Step(2);
        EXPECT_FALSE(flames->IsPlaying()) << "unlit until the screen first comes on";
        Jammer* jammer = nullptr;
        for (Act a : c.acts) {
            switch (a) {
                case Act::On:
                    PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
                    break;
                case Act::Off:
                    PlayerInput::OnScannerControl.Raise(false, Vec3(0));
                    break;
                case Act::Jam:
                    jammer = Jam();
                    break;
                case Act::Unjam:
                    Unjam(jammer);
                    // Cleared so that the clean-up below does not destroy a jammer that has
                    // already been shot down.
                    jammer = nullptr;
                    break;
                case Act::Demo:
                    scanner->SetDemoMode(true);
                    scanner->DemoScreen(true);
                    break;
            }
            // Leaves time for the screen to finish changing, so each act starts from a settled
            // state.
            Step(40);
        }
        EXPECT_EQ(flames->IsPlaying(), c.flames);
        EXPECT_EQ(jammedStatic->ActiveSelf(), c.jammedShown);
        // A jammer left alive would jam the next case's scanner too, so it goes along with the
        // scanner, and a few frames pass before the next pair is made.
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(scanner->Owner());
        Step(3);
    }
}

// A hit keeps the gun turned to its target for a second after the shot; a miss only turns it to the point once.
// Every beam leaves the barrel's 3D offset, and only a character that dies slowly gets a kraken, rising where it
// stands.
TEST_F(PirateTools, EachShotTracksForASecondAndOnlyASlowCharacterZapRaisesAKraken) {
    ASSERT_TRUE(LoadShipped());
    enum class Shot { Alien, QuickAlien, Barrel, Miss };
    struct Case {
        const char* name;
        Shot shot;
        int krakens;
        bool tracks;
    };
    const Case cases[] = {
        {"an alien", Shot::Alien, 1, true},
        {"an alien that dies at once", Shot::QuickAlien, 0, true},
        {"a shootable barrel", Shot::Barrel, 0, true},
        {"a miss", Shot::Miss, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunPirate* gun = MakePirateGun();
        ASSERT_TRUE(gun);
        const Vec3 target{1.5f, 0, 9};
        // A Ref turns false once its object is destroyed. The alien may die during the case, so
        // the clean-up can test the Ref where a raw pointer would dangle.
        Ref<Character> alien;
        Ref<SceneObject> barrel;  // the shot destroys it
        if (c.shot == Shot::Alien || c.shot == Shot::QuickAlien) {
            alien = MakePerson("Alien", target, InsideType::Alien);
            alien->quickDeath = c.shot == Shot::QuickAlien;
        } else if (c.shot == Shot::Barrel) {
            barrel = MakeBox("Barrel", target, {1, 1, 1}, Constants::layerZappable, true);
            barrel->AddComponent<ShootableObject>()->mySection = 0;
        }
        Step(3);
        // Hits go through the level with the object that was struck. A miss has no object, so the
        // gun is given a bare point, one unit above the target position.
        if (alien)
            level->GunHit(HitOf(alien.Get()), target);
        else if (barrel)
            level->GunHit(barrel.Get(), target);
        else
            gun->StartShooting(target + Vec3(0, 1, 0));
        Step(2);
        EXPECT_EQ(Krakens(), c.krakens);
        if (c.krakens) ExpectNear(FirstKraken()->Position(), target, 1e-4f, "where the alien stands");
        ASSERT_TRUE(gun->lazerScript);
        // The offset is in the gun's own space, so it is rotated before the position is added. It
        // is worked out after the gun has turned to the shot, which is the pose the beam should
        // start from.
        const Vec3 muzzle = gun->Owner()->Position() + gun->Owner()->Rotation() * gun->barrelOffset3d;
        ExpectNear(gun->lazerScript->lazerStartPos, muzzle, 1e-3f, "the beam leaves the barrel's 3D offset");
        // Still inside the second of tracking. The next wait brings the total to about 1.3 s, past
        // its end, and the last one to about 3.8 s, well beyond the kraken's 2.25 s life.
        Step(Frames(0.8f));
        EXPECT_EQ(gun->trackingTarget, c.tracks);
        if (c.shot == Shot::Miss) {
            const Vec3 point = target + Vec3(0, 1, 0);
            ExpectNear(gun->Owner()->Forward(), glm::normalize(point - gun->Owner()->Position()), 1e-3f,
                       "turned to the point");
        }
        Step(Frames(0.5f));
        EXPECT_FALSE(gun->trackingTarget) << "the second and the beam are over";
        Step(Frames(2.5f));
        EXPECT_EQ(Krakens(), 0) << "the kraken removes itself";
        if (alien) Component::Destroy(alien->Owner());
        if (barrel) Component::Destroy(barrel.Get());
        Component::Destroy(gun->Owner());
        // Emptied by hand so that no entry for this case's alien is carried into the next.
        level->sections[0].characterList.clear();
        Step(3);
    }
}

// The kraken holds the alien: it is never electrified or moved, and each jolt sets one of the two bang poses,
// the mirrored one while its alien body flashes into view.
TEST_F(PirateTools, AZappedAlienBangsInPlaceWhileTheKrakenHoldsIt) {
    ASSERT_TRUE(LoadShipped());
    GunPirate* gun = MakePirateGun();
    ASSERT_TRUE(gun);
    Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
    GiveAnimators(alien);
    Ref<Character> alienRef(alien);
    Step(3);
    // Taken after the first frames, so any settling after creation does not count as movement.
    const Vec3 stands = alien->Owner()->Position();
    level->GunHit(HitOf(alien), stands);
    std::set<Anim> seen;
    // Pairs each bang pose with whether the alien body was showing in that same frame. Two
    // pairings must turn up and the other two must not, so pose and flash have to switch together.
    std::set<std::pair<Anim, bool>> poseWithFlash;
    float furthest = 0;
    int krakenFrames = 0;
    for (int frame = 0; frame < Frames(3.0f) && alienRef && alienRef->GetCurrentStatus() != Status::Dead; ++frame) {
        Step();
        // The step may have destroyed the alien, and the lines below use the raw pointer, so the
        // Ref is tested again before they run.
        if (!alienRef) break;
        const Anim anim = AnimOf(alien);
        seen.insert(anim);
        if (anim == Anim::Boomerang_Bang || anim == Anim::Boomerang_Bang_Mirror)
            poseWithFlash.insert({anim, InsideMesh(alien)->Layer() == Constants::layerShow});
        // Keeps the largest distance over the whole run, so a push that was later undone would
        // still be caught.
        furthest = std::max(furthest, glm::length(alien->Owner()->Position() - stands));
        if (Krakens() > 0) ++krakenFrames;
    }
    EXPECT_EQ(seen.count(Anim::Electrify), 0u);
    EXPECT_TRUE(poseWithFlash.count({Anim::Boomerang_Bang_Mirror, true})) << "mirrored while the alien body shows";
    EXPECT_TRUE(poseWithFlash.count({Anim::Boomerang_Bang, false})) << "plain while the disguise shows";
    EXPECT_FALSE(poseWithFlash.count({Anim::Boomerang_Bang_Mirror, false}));
    EXPECT_FALSE(poseWithFlash.count({Anim::Boomerang_Bang, true}));
    EXPECT_LT(furthest, 1e-5f) << "the gun does not move the character";
    EXPECT_GT(krakenFrames, 0);
}

// The shipped kraken grows in, holds and shrinks away in its default 0.25 + 1 + 1 seconds, then is gone.
TEST_F(PirateTools, TheShippedKrakenLastsItsThreeStagesThenRemovesItself) {
    ASSERT_TRUE(LoadShipped());
    SceneObject* kraken = SceneLoader::Instantiate("Tool_Kraken", nullptr);
    ASSERT_TRUE(kraken);
    const Ref<SceneObject> alive(kraken);
    ASSERT_FALSE(kraken->Children().empty());
    // The scale is read from a child and not from the root. This pointer is good only while the
    // kraken lives, which is why the loop skips the scale checks once it is gone.
    SceneObject* tentacle = kraken->Children().front().get();
    struct Case {
        float at;
        bool exists;
        float minScale, maxScale;
    };
    // The stages end at 0.25, 1.25 and 2.25 s, so the samples fall inside growing, holding,
    // shrinking and gone. The last row's scale bounds are not read.
    const Case cases[] = {
        {0.1f, true, 0.05f, 0.95f},    // growing in
        {0.6f, true, 0.999f, 1.001f},  // full grown, lashing
        {1.8f, true, 0.05f, 0.95f},    // shrinking away
        {2.4f, false, 0, 0},
    };
    float clock = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Times in the table count from the start, so each row steps just the difference: from 0.1
        // to 0.6 s is half a second.
        Step(Frames(c.at - clock));
        clock = c.at;
        ASSERT_EQ(static_cast<bool>(alive), c.exists);
        if (!c.exists) continue;
        EXPECT_GE(tentacle->LocalScale().x, c.minScale);
        EXPECT_LE(tentacle->LocalScale().x, c.maxScale);
    }
}

}  // namespace
}  // namespace zv::test
