/*
 * Tests the shipped Egypt scanner, an eye with lids, and the Egypt gun, a staff that leaves a
 * storm cloud. The fixture loads the shipped content and puts the tools on the rig, so the tests
 * cover the templates' data as well as the code. The eye's tests set its targets, clocks or screen
 * level, step frames, and read back blend shape weights, probes, the ring and the glass colour.
 * The gun's tests fire at different kinds of target and compare the aim, the number of sounds and
 * the cloud's place. The shared asset database is emptied after each test.
 */
#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "characters/Parasite.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tools/EgyptScanner.h"
#include "tools/GunEgypt.h"
#include "tools/LazerScript.h"

#include <functional>
#include <optional>
#include <set>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;

// Compares by straight-line distance, not axis by axis, and a distance equal to the tolerance
// still passes.
bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// The shipped Egypt tools on the fixture's rig.
class EgyptTools : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        std::vector<std::string> errors;
        ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
        // Drops whatever the loading logged, so later checks of the log see only messages from the
        // test itself.
        log.Clear();
    }
    // The asset database is a single shared instance that outlives the test. It is emptied last,
    // after the scenes built from its templates are gone.
    void TearDown() override {
        ToolsFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }

    // Instantiates the shipped eye, makes it the level's scanner and runs one frame in Scanning
    // mode. It returns a value, so it cannot use ASSERT; a template that fails to load is recorded
    // as a failure and gives null, which callers check before using the eye.
    EgyptScanner* MakeEye() {
        SceneObject* made = SceneLoader::Instantiate("Scanner_Egypt", rigObject);
        EXPECT_TRUE(made);
        if (!made) return nullptr;
        made->SetLocalPosition(Vec3(0.12f, -0.19f, 0.5f));
        auto* eye = made->GetComponent<EgyptScanner>();
        level->levelScanner = eye;
        GameControl::SetMode(GameMode::Scanning);
        Step();
        return eye;
    }
    // Switches the eye on by raising the input event directly, with no touch, then waits for the
    // screen to stop changing. After 60 frames it gives up and fails.
    void TurnOn(EgyptScanner* eye) {
        PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
        ASSERT_TRUE(StepUntil([eye] { return !eye->screenChanging; }, 60));
    }
    // No widening or glance falls due by itself: the test sets the eye's targets.
    static void HoldTheClock(EgyptScanner* eye) { eye->eyeResizeTime = eye->eyeLookTime = 1e9f; }
    // Reads the first lid renderer only. Weights run from 0 to 100, while the eye's own blend runs
    // from 0 to 1.
    static float Shape(EgyptScanner* eye, int shape) { return eye->blendRenderers[0]->GetBlendShapeWeight(shape); }
    // Reads the colour from the first screen renderer's property block. Without a block the result
    // stays at -1 in each channel, so a colour that was never set is not taken for the on or off
    // colour.
    static Color Glass(EgyptScanner* eye) {
        Color c{-1, -1, -1, -1};
        if (const MaterialPropertyBlock* b = eye->screenMeshRend[0]->FindProperties(0))
            b->TryGetColor(Material::Ids::Color, c);
        return c;
    }
    // Compares each channel, alpha included, with a small tolerance for float rounding.
    static bool SameColour(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
               std::fabs(a.a - b.a) < 1e-5f;
    }
    // The three frames let the jammer start up and take effect on the scanner before the caller
    // goes on.
    Jammer* Jam() {
        auto* jammer = Make("Jammer")->AddComponent<Jammer>();
        Step(3);
        return jammer;
    }
    // Narrowed to float to be compared with the eye's due times, which are kept on the same clock.
    static float Now() { return static_cast<float>(Time::GameTime()); }
};

// A crystal seen anywhere on the inner part of the window, 12 m away, is within some probe's sweep, with the
// eye's narrow probes and with its wide ones alike.
TEST_F(EgyptTools, TheShippedEyeHasItsShapesItsRingAndProbeSetsThatCoverTheWindow) {
    EgyptScanner* eye = MakeEye();
    ASSERT_TRUE(eye);
    ASSERT_EQ(eye->blendRenderers.size(), 1u);
    ASSERT_TRUE(eye->blendRenderers[0]);
    EXPECT_GE(eye->blendRenderers[0]->BlendShapeCount(), 4) << "widen, closed and the two glances";
    ASSERT_TRUE(eye->collectionRect);
    EXPECT_NE(eye->collectionPosition, eye->collectionOpenPosition);
    ASSERT_FALSE(eye->downRaycastOffset.empty());
    // The narrow and wide sets are blended probe by probe, so each offset needs a partner in the
    // other set and a radius of its own.
    ASSERT_EQ(eye->downRaycastOffset.size(), eye->upRaycastOffset.size());
    ASSERT_EQ(eye->downRaycastRadius.size(), eye->downRaycastOffset.size());
    ASSERT_EQ(eye->upRaycastRadius.size(), eye->upRaycastOffset.size());

    const MeshRenderer* window = nullptr;
    for (MeshRenderer* r : eye->Owner()->GetComponentsInChildren<MeshRenderer>(true))
        if (r->windowWriter) window = r;
    ASSERT_TRUE(window);
    // Half the window's size, cut to the inner 80 percent. A window 0.2 wide would have sample
    // points up to 0.08 from its centre.
    const Vec2 half = Vec2(window->size) * 0.5f * 0.8f;
    // Lines from the camera spread with distance, so a gap on the window grows by this factor 12 m
    // out. With the eye held 0.5 m away the factor is 24, and a gap of 0.01 becomes 0.24 m.
    const float spread = 12 / eye->useDistFromCam;
    constexpr float kCrystalRadius = 0.6f;
    struct Set {
        const char* name;
        const std::vector<Vec3>& offsets;
        const std::vector<float>& radii;
    };
    // Samples five columns and three rows, fifteen points for each set.
    for (const Set& set : {Set{"narrow", eye->downRaycastOffset, eye->downRaycastRadius},
                           Set{"wide", eye->upRaycastOffset, eye->upRaycastRadius}})
        for (float fx : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
            for (float fy : {-1.0f, 0.0f, 1.0f}) {
                const Vec2 seen(half.x * fx, half.y * fy);
                bool reached = false;
                // A sweep touches the crystal when the gap between their centres at 12 m is less
                // than the two radii together. One such probe is enough, and only x and y count.
                for (size_t i = 0; i < set.offsets.size(); ++i)
                    reached =
                        reached || glm::length(seen - Vec2(set.offsets[i])) * spread < kCrystalRadius + set.radii[i];
                EXPECT_TRUE(reached) << set.name << ": " << seen.x << ", " << seen.y
                                     << " of the window is out of reach";
            }
    EXPECT_FALSE(log.Contains(Log::Level::Error, "probe sets differ"));
}

// How wide the eye stands decides the probes, their radii and where the collection ring sits.
TEST_F(EgyptTools, TheEyesWidthBlendsTheProbesAndTheRingBetweenItsNarrowAndWideSets) {
    EgyptScanner* eye = MakeEye();
    ASSERT_TRUE(eye);
    TurnOn(eye);
    struct Case {
        const char* name;
        float startWeight;
        int target;
        float widenSpeed;
        float blend;
    };
    // The blend is the widening weight over 100. A speed of 1000 brings the weight to its target
    // within the frames stepped, so the blend ends at 1 or 0. A speed of 0 leaves the starting
    // weight alone: 50 stays 50, the blend is 0.5, and each probe lies halfway between its narrow
    // and wide places. The cases share one eye, so the second also shows that the probes come
    // back.
    const Case cases[] = {
        {"opened wide", 0, 1, 1000, 1},
        {"narrowed again", 100, 0, 1000, 0},
        {"held half open", 50, 1, 0, 0.5f},
        {"held nearly shut", 10, 0, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldTheClock(eye);
        eye->blendRenderers[0]->SetBlendShapeWeight(EgyptScanner::kWiden, c.startWeight);
        eye->eyeWidenTarget = c.target;
        eye->eyeWidenSpeed = c.widenSpeed;
        Step(20);
        EXPECT_NEAR(Shape(eye, EgyptScanner::kWiden), c.blend * 100, 1e-3f);
        EXPECT_NEAR(eye->UpDownblendLerp, c.blend, 1e-5f);
        // Checked before the loop, which uses the number of live probes to index the narrow and
        // wide sets.
        ASSERT_EQ(eye->rayCastStartOffset.size(), eye->downRaycastOffset.size());
        ASSERT_EQ(eye->rayCastRadius.size(), eye->downRaycastRadius.size());
        for (size_t i = 0; i < eye->rayCastStartOffset.size(); ++i) {
            EXPECT_TRUE(Near(eye->rayCastStartOffset[i],
                             math::Lerp(eye->downRaycastOffset[i], eye->upRaycastOffset[i], c.blend)))
                << "probe " << i;
            EXPECT_NEAR(eye->rayCastRadius[i], math::Lerp(eye->downRaycastRadius[i], eye->upRaycastRadius[i], c.blend),
                        1e-5f);
        }
        // The ring moves with the same blend as the probes, from its closed place at 0 to its open
        // place at 1.
        EXPECT_TRUE(Near(eye->collectionRect->Owner()->LocalPosition(),
                         math::Lerp(eye->collectionPosition, eye->collectionOpenPosition, c.blend)));
    }
}

TEST_F(EgyptTools, AGlanceDrivesOneLookShapeUpAndTheOtherDown) {
    EgyptScanner* eye = MakeEye();
    ASSERT_TRUE(eye);
    TurnOn(eye);
    // A target of -1 raises the first look shape, 1 raises the other, and 0 lowers both. The cases
    // run on one eye, so going from -1 to 1 also checks that the first shape falls from 100 back
    // to 0.
    struct Case {
        int target;
        float lookOne, lookOther;
    };
    for (const Case& c : {Case{-1, 100, 0}, Case{1, 0, 100}, Case{0, 0, 0}, Case{-1, 100, 0}}) {
        SCOPED_TRACE(c.target);
        HoldTheClock(eye);
        eye->eyeLookTarget = c.target;
        Step(20);
        EXPECT_FLOAT_EQ(Shape(eye, EgyptScanner::kLookOne), c.lookOne);
        EXPECT_FLOAT_EQ(Shape(eye, EgyptScanner::kLookOther), c.lookOther);
    }
}

// The first widening comes a narrow spell after the turn-on; then wide and narrow spells alternate, each as
// long as its range allows, and the glances come every 1 to 1.5 seconds, each one way, the other or ahead.
TEST_F(EgyptTools, TheEyeWidensAndGlancesOnItsOwnClockWithinItsRanges) {
    EgyptScanner* eye = MakeEye();
    ASSERT_TRUE(eye);
    // Raised directly instead of through TurnOn, which steps frames: the first due times have to
    // be read at the moment the eye is switched on.
    PlayerInput::OnScannerControl.Raise(true, Vec3(0, 0, 1));
    const float frame = Time::FixedDeltaTime();
    float spellStart = Now();
    int widen = eye->eyeWidenTarget;
    float lookDue = eye->eyeLookTime;
    // No frame has passed since the turn-on, so the time left is the whole first spell and must
    // lie within the narrow range.
    EXPECT_GE(eye->eyeResizeTime - Now(), eye->eyeNarrowRange.x);
    EXPECT_LE(eye->eyeResizeTime - Now(), eye->eyeNarrowRange.y);
    int toggles = 0, glances = 0;
    std::set<int> looks;
    // Covers a minute of game time one frame at a time, so each change of target is seen in the
    // frame that made it.
    for (int i = 0; i < static_cast<int>(60 / frame); ++i) {
        Step();
        if (eye->eyeWidenTarget != widen) {
            // The spell just ended was narrow when the eye now widens.
            const Vec2 range = eye->eyeWidenTarget ? eye->eyeNarrowRange : eye->eyeWideRange;
            const float spell = Now() - spellStart;
            // Changes happen only on frames, so a spell can differ from the time drawn for it by a
            // frame or so. The margins allow for that.
            EXPECT_GE(spell, range.x - frame) << "toggle " << toggles;
            EXPECT_LE(spell, range.y + 2 * frame) << "toggle " << toggles;
            widen = eye->eyeWidenTarget;
            spellStart = Now();
            ++toggles;
        }
        // Watches the due time and not the target, because a glance may pick the direction the eye
        // already has and would then go unnoticed.
        if (eye->eyeLookTime != lookDue) {
            const float gap = eye->eyeLookTime - lookDue;
            EXPECT_GE(gap, eye->eyeLookRange.x - frame);
            EXPECT_LE(gap, eye->eyeLookRange.y + 2 * frame);
            lookDue = eye->eyeLookTime;
            looks.insert(eye->eyeLookTarget);
            ++glances;
        }
    }
    EXPECT_GE(toggles, 6);
    // Glances at most 1.5 s apart give about 40 in a minute, so 35 leaves some room.
    EXPECT_GE(glances, 35);
    EXPECT_EQ(looks, (std::set<int>{-1, 0, 1}));
}

// The screen's level opens the lids: it caps the widening and the glances and sets how shut the eye is, and
// the ring goes back to its closed place.
TEST_F(EgyptTools, TheScreenLevelCapsTheEyeAndShutsIt) {
    EgyptScanner* eye = MakeEye();
    ASSERT_TRUE(eye);
    SkinnedMeshRenderer* lids = eye->blendRenderers[0].Get();
    // All three shapes start fully on, so any cap below 100 shows in the weights.
    for (int shape : {EgyptScanner::kWiden, EgyptScanner::kLookOne, EgyptScanner::kLookOther})
        lids->SetBlendShapeWeight(shape, 100);
    // Starts the ring at its open place, so its return to the closed one can be seen.
    eye->collectionRect->Owner()->SetLocalPosition(eye->collectionOpenPosition);
    // The capped weight is the smaller of the old weight and 100 times the level; the closed
    // weight is 100 times what the level lacks to 1. At 0.3 the weights fall from 100 to 30 and
    // closed is 70. At 1 closed drops to 0 but the weights stay at 30. At 0 they fall to 0 and
    // closed is 100.
    struct Case {
        float level, capped, closed;
    };
    // Raising the level again does not raise what it capped.
    for (const Case& c : {Case{0.3f, 30, 70}, Case{1, 30, 0}, Case{0, 0, 100}}) {
        SCOPED_TRACE(c.level);
        eye->ClearScreen(c.level);
        EXPECT_NEAR(Shape(eye, EgyptScanner::kWiden), c.capped, 1e-3f);
        EXPECT_NEAR(Shape(eye, EgyptScanner::kLookOne), c.capped, 1e-3f);
        EXPECT_NEAR(Shape(eye, EgyptScanner::kLookOther), c.capped, 1e-3f);
        EXPECT_NEAR(Shape(eye, EgyptScanner::kClosed), c.closed, 1e-3f);
        EXPECT_FLOAT_EQ(eye->ScreenLevel(), c.level);
        EXPECT_TRUE(Near(eye->collectionRect->Owner()->LocalPosition(), eye->collectionPosition));
    }
}

// Jamming darkens the eye's colour and freezes its idle movement while the lids still follow the fade; the
// indicators show when the scanner is on and jammed. A demo copy ignores the jam.
TEST_F(EgyptTools, AJammedEyeShowsItsIndicatorsInTheOffColourAndStopsLooking) {
    // The play function brings a new eye into the state under test and hands back the jammer if it
    // is still standing, so the loop can remove it.
    struct Case {
        const char* name;
        std::function<void(EgyptScanner*, Jammer*&)> play;
        bool indicators, lit;
        float closed;
        bool looksAround;
    };
    // The order of jam and turn-on matters for the lids. An eye turned on while jammed still
    // opens, with closed at 0, but one jammed while on shuts, with closed at 100. Both show the
    // indicators, use the off colour and stop looking around.
    const Case cases[] = {
        {"turned on while jammed",
         [this](EgyptScanner* eye, Jammer*& jammer) {
             jammer = Jam();
             TurnOn(eye);
         },
         true, false, 0, false},
        {"jammed while on",
         [this](EgyptScanner* eye, Jammer*& jammer) {
             TurnOn(eye);
             jammer = Jam();
         },
         true, false, 100, false},
        {"jam cleared while on",
         [this](EgyptScanner* eye, Jammer*& jammer) {
             TurnOn(eye);
             Jammer* gone = Jam();
             // Takes the jammer down by way of a shot and a lost hit point, then gives the eye two
             // frames to recover.
             gone->ShootObject();
             gone->RemoveHP();
             Step(2);
             // The jammer has already been shot down, so the loop gets nothing to destroy.
             jammer = nullptr;
         },
         false, true, 0, true},
        {"demo copy beside a jammer",
         [this](EgyptScanner* eye, Jammer*& jammer) {
             eye->SetDemoMode(true);
             jammer = Jam();
             // A demo copy is turned on by this call and not by the player's input event.
             eye->DemoScreen(true);
             // A failed ASSERT leaves only this lambda; the checks in the loop still run.
             ASSERT_TRUE(StepUntil([eye] { return eye->ReadyForDemo(); }, 60));
         },
         false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EgyptScanner* eye = MakeEye();
        ASSERT_TRUE(eye);
        Jammer* jammer = nullptr;
        c.play(eye, jammer);
        ASSERT_EQ(eye->jammedGOs.size(), 1u);
        EXPECT_EQ(eye->jammedGOs[0]->ActiveSelf(), c.indicators);
        EXPECT_TRUE(SameColour(Glass(eye), c.lit ? eye->onScreenColor : eye->offScreenColor));
        EXPECT_NEAR(Shape(eye, EgyptScanner::kClosed), c.closed, 1e-3f);
        // A widening falls due now: a looking eye takes it, a jammed one stays as it is.
        eye->eyeResizeTime = Now() - 1;
        // Starting from narrow, the target can reach 1 only if the eye takes the widening that is
        // due.
        eye->eyeWidenTarget = 0;
        Step(3);
        EXPECT_EQ(eye->eyeWidenTarget == 1, c.looksAround);
        EXPECT_EQ(Shape(eye, EgyptScanner::kWiden) > 0, c.looksAround);

        // Undoes the case. Each case makes its own eye, and a jammer left standing would jam the
        // next one.
        PlayerInput::OnScannerControl.Raise(false, Vec3(0));
        if (jammer) Component::Destroy(jammer->Owner());
        Component::Destroy(eye->Owner());
        Step(3);
    }
}

// The lightning staff: a beam and, above what it hits, a storm cloud.
class EgyptGun : public EgyptTools {
protected:
    // Puts the shipped staff on the rig, wields it and sets Shooting mode, so a test can fire at
    // once.
    void SetUp() override {
        EgyptTools::SetUp();
        SceneObject* made = SceneLoader::Instantiate("Gun_Egypt", rigObject);
        ASSERT_TRUE(made);
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        gun = made->GetComponent<GunEgypt>();
        ASSERT_TRUE(gun);
        // Without a clip each play is logged, so the test counts the plays.
        gun->gunFiringSound.audioClip = {};
        level->levelGun = gun;
        gun->Wield(true);
        GameControl::SetMode(GameMode::Shooting);
        Step(2);
    }
    // Counts the messages logged for plays without a clip. This works only because SetUp removed
    // the clip, and the count covers everything since the log was last cleared.
    int Plays() const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.find("single audio is null") != std::string::npos;
        return n;
    }
    // Walks all loaded scenes to any depth and finds clouds by the template they came from. The
    // pointers are good only until the next frames are stepped, since a cloud removes itself when
    // it is over.
    std::vector<SceneObject*> Clouds() {
        std::vector<SceneObject*> out;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (o.SourceTemplate() == "Tool_LightningCloud") out.push_back(&o);
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return out;
    }
    // An infected citizen whose parasite sits on its head.
    Character* MakeInfected(Vec3 at) {
        // The parasite hangs on the inside body, and that body has to be told of it as well, since
        // being its child in the scene does not fill the field.
        Character* c = MakePerson("Infected", at, InsideType::Infected_Head);
        SceneObject* p = Make("Parasite", c->myInside->Owner());
        p->SetLocalPosition(Vec3(0.1f, 1.7f, 0));
        Make("Parasite Mesh", p)->AddComponent<MeshRenderer>()->shape = ProceduralMesh::Shape::Sphere;
        auto* parasite = p->AddComponent<Parasite>();
        // The mesh made just above is the parasite's first child.
        parasite->meshGOs = {p->Children()[0].get()};
        c->myInside->parasite = parasite;
        return c;
    }

    GunEgypt* gun = nullptr;
};

// The four cases share one gun, so each has to end with its cloud gone and its target removed.
TEST_F(EgyptGun, EachShotPlaysItsSoundsAimsAboveTheTargetAndLeavesItsCloud) {
    const Vec3 up = Vec3(0, 3, 0);
    struct Aim {
        SceneObject* at = nullptr;
        Vec3 offsetOrPoint{0};
    };
    // The staff plays its sound as it takes aim, and the beam's shot plays it again; a miss is silent.
    struct Case {
        const char* name;
        // Fires the shot; says where the gun should aim (an object it follows with an offset in the object's
        // rotation, or a fixed point) and where the cloud should stand (none for a miss).
        std::function<void(Aim& aim, std::optional<Vec3>& cloud)> shoot;
        int plays;
    };
    const Case cases[] = {
        {"an alien",
         [this, up](Aim& aim, std::optional<Vec3>& cloud) {
             Character* alien = MakePerson("Alien", {-1, 0, 8}, InsideType::Alien);
             alien->Owner()->SetEulerAngles(Vec3(0, 30, 0));
             Step(3);
             // Taken before the shot: the first jolt moves the alien at once.
             const Vec3 at = alien->Owner()->Position();
             const Quat turned = alien->Owner()->Rotation();
             level->GunHit(HitOf(alien), at);
             // The gun keeps the offset in the alien's own axes, so the world offset is turned
             // back by the alien's rotation. A turn about the vertical leaves it at (0, 3, 0).
             aim = {alien->Owner(), glm::inverse(turned) * up};
             cloud = at + up;
         },
         2},
        {"an infected citizen's parasite",
         [this, up](Aim& aim, std::optional<Vec3>& cloud) {
             Character* infected = MakeInfected({1, 0, 8});
             Step(3);
             const Vec3 parasite = infected->ParasiteObject()->Position();
             level->GunHit(HitOf(infected), infected->Owner()->Position());
             // A fixed point, with no object to follow: x and z come from the parasite, but the
             // height is 3 above the citizen's own position, here y = 3. The cloud stands lower,
             // 1.5 above the spot where the parasite is zapped.
             aim = {nullptr, Vec3(parasite.x, infected->Owner()->Position().y + up.y, parasite.z)};
             cloud = parasite + infected->Owner()->Rotation() * infected->ParasiteZapLocalPosition() + up * 0.5f;
             // Zapping the parasite shields the citizen for a set time.
             EXPECT_TRUE(infected->isInvulnerable);
             EXPECT_FLOAT_EQ(infected->invulnerableTime, GunEgypt::kParasiteInvulnerable);
             EXPECT_TRUE(log.Contains(Log::Level::Info, "Starting"));
         },
         2},
        {"a shootable object",
         [this, up](Aim& aim, std::optional<Vec3>& cloud) {
             SceneObject* barrel = MakeBox("Barrel", {2, 0, 8}, {1, 1, 1}, Constants::layerZappable, true);
             barrel->AddComponent<ShootableObject>()->shootOffset = Vec3(0, 1, 0);
             Step(3);
             level->GunHit(barrel, barrel->Position());
             // The aim adds the object's own shoot offset to the usual 3, which makes 4 above the
             // barrel. The cloud leaves that offset out and stands 3 above it.
             aim = {barrel, Vec3(0, 1, 0) + up};
             cloud = barrel->Position() + up;
         },
         2},
        {"a miss",
         [this](Aim& aim, std::optional<Vec3>& cloud) {
             aim = {nullptr, Vec3(0.5f, 1, 10)};
             // Called through the base class with a bare point and no target, as for a shot that
             // hits nothing.
             static_cast<Gun*>(gun)->StartShooting(aim.offsetOrPoint);
             cloud.reset();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Aim aim;
        std::optional<Vec3> cloud;
        c.shoot(aim, cloud);
        EXPECT_EQ(gun->pointGunAtGO.Get(), aim.at);
        // With an object to follow, the offset is compared; without one, the fixed point. The aim
        // is read before any frame runs, so a target that moves cannot disturb it.
        EXPECT_TRUE(Near(aim.at ? gun->pointGunAtOffset : gun->pointGunAtLast, aim.offsetOrPoint, 1e-3f));
        Step(2);
        EXPECT_EQ(Plays(), c.plays);
        const std::vector<SceneObject*> clouds = Clouds();
        if (cloud) {
            ASSERT_EQ(clouds.size(), 1u);
            EXPECT_TRUE(Near(clouds[0]->Position(), *cloud, 1e-3f));
            // The cloud stands upright and unturned, even over the alien that was turned by 30
            // degrees.
            EXPECT_TRUE(math::SameRotation(clouds[0]->Rotation(), math::Identity()));
        } else {
            EXPECT_TRUE(clouds.empty());
            ASSERT_TRUE(gun->lazerScript);
            // After a miss the beam runs straight ahead from the gun for its fixed length and does
            // not end at the point passed in.
            EXPECT_TRUE(Near(gun->lazerScript->lazerEndPos,
                             gun->Owner()->Position() + gun->Owner()->Forward() * Gun::kMissBeamLength, 1e-3f));
        }
        // Each cloud goes once its lightning is over, before the next shot.
        ASSERT_TRUE(StepUntil([&] { return Clouds().empty(); }, 600));
        // Removes the targets and empties the section's list by hand, so the next case starts with
        // no one left from this one.
        for (Character* p : engine.FindObjectsOfType<Character>()) Component::Destroy(p->Owner());
        for (ShootableObject* o : engine.FindObjectsOfType<ShootableObject>()) Component::Destroy(o->Owner());
        level->sections[0].characterList.clear();
        Step(2);
    }
}

}  // namespace
}  // namespace zv::test
