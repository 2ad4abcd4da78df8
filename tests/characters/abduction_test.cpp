/*
 * Follows an abduction from the hovering captive to the rescue and the UFO's departure, along with
 * the tilt and the light of the UFO. Triggers are called directly, frames are stepped, and the
 * tests then compare positions, animation numbers and the level's rescue counter. Most tests share
 * a stage built in SetUp and add their UFO, pod or captive before starting the level. The tilt
 * angles are tested apart from it, since they follow from a time alone.
 */
#include "characters/BossFixture.h"

#include "characters/Abductee.h"
#include "characters/UFOAbductor.h"
#include "characters/UFOLightJiggle.h"
#include "characters/UFORotate.h"
#include "platform/render/Light.h"
#include "triggers/TriggerAlienPod.h"
#include "triggers/TriggerStopUFOWobble.h"
#include "ui/UINumberUpdateAndAnim.h"

using namespace zv;
using namespace zv::test;
using Anim = Character::Anim;

namespace {

// Builds the stage up front, with one section of one waypoint. Tests add their objects to the
// inactive level and then start it themselves.
class Abduction : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        MakeStage();
    }
    // A captive figure with a body (animator and face) under its own holder.
    Abductee* Captive(Vec3 land, SceneObject* holder = nullptr) {
        SceneObject* o = SceneLoader::Instantiate(*Template("Citizen_1").Get(), holder ? holder : levelObject);
        o->SetName("Captive");
        // The citizen's own character would count it: a captive has none.
        o->GetComponent<Character>()->SetEnabled(false);
        auto* a = o->AddComponent<Abductee>();
        a->body = o->GetComponentInChildren<CharacterBody>(true);
        a->landPosition = land;
        a->wobble0 = Vec3(0, 3, 0);
        a->wobble1 = Vec3(0, 3.2f, 0);
        return a;
    }
    Anim BodyAnim(Abductee* a) { return static_cast<Anim>(a->body->anim->GetInteger(Constants::animInt)); }
};

// The UFO is handed its captive but the pod is not, and the warning checked after Play shows that
// a captive had to be looked up. The captive sits under the pod object, where it can be found.
TEST_F(Abduction, ACaptiveFreedByItsPodAndItsUfoIsCountedOnce) {
    SceneObject* ufoObject = Make("UFO", levelObject);
    ufoObject->SetPosition(Vec3(0, 6, 10));
    auto* ufo = ufoObject->AddComponent<UFOAbductor>();
    SceneObject* podObject = Make("Pod", levelObject);
    auto* pod = podObject->AddComponent<TriggerAlienPod>();
    pod->celebrateAnim = Anim::DanceClap;
    Abductee* captive = Captive(Vec3(0, 0, 0), podObject);
    ufo->abductee = captive;
    Play();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Abductee had to be found"));
    EXPECT_EQ(BodyAnim(captive), Anim::Floating);
    EXPECT_EQ(captive->body->face->currentExpression, Character::FacialExpressions::Worried);
    // Bobbing between its two positions.
    Step(30);
    EXPECT_GE(captive->Owner()->LocalPosition().y, 3 - 1e-4f);
    EXPECT_LE(captive->Owner()->LocalPosition().y, 3.2f + 1e-4f);

    // Three triggers reach the same captive: the pod, the UFO, and the pod again two frames later.
    // The counter must still end at 1.
    pod->Trigger();
    ufo->Trigger();
    Step(2);
    pod->Trigger();
    ASSERT_TRUE(StepUntil([&] { return level->rescueCounter > 0; }, 60));
    ASSERT_TRUE(StepUntil([&] { return math::Arrived(captive->Owner()->LocalPosition(), Vec3(0)); }, 600));
    // Half a second more after landing, so that a second count arriving late would show.
    Step(30);
    EXPECT_EQ(level->rescueCounter, 1);
    EXPECT_EQ(BodyAnim(captive), Anim::DanceClap) << "the pod gives the celebration";
    EXPECT_EQ(captive->body->face->currentExpression, Character::FacialExpressions::Grinning);
    // The UFO has gone up, accelerating.
    EXPECT_GT(ufoObject->Position().y, 6.5f);
}

TEST_F(Abduction, ACaptiveAlreadyOnItsSpotLandsAtOnceAndIsCountedAQuarterSecondLater) {
    Abductee* captive = Captive(Vec3(0, 3, 0));
    // With both ends of the bobbing equal to the landing position, the captive never leaves its
    // spot and the rescue has no distance to cover.
    captive->wobble1 = captive->wobble0;
    auto* shown = Make("Rescued", ui->Owner())->AddComponent<UINumberUpdateAndAnim>();
    ui->rescueNumberUpdate = shown;
    Play();
    captive->Rescue();
    Step();
    EXPECT_EQ(BodyAnim(captive), Anim::DanceHandsUp) << "no pod: the default dance";
    EXPECT_EQ(level->rescueCounter, 0);
    // Frames(0.25f) is 15, so this brings the total to 1 + 13 = 14 frames after the rescue, still
    // too early. The next two make 16, by which time the count must have come.
    Step(Frames(0.25f) - 2);
    EXPECT_EQ(level->rescueCounter, 0);
    Step(2);
    EXPECT_EQ(level->rescueCounter, 1);
}

TEST_F(Abduction, AUfoTriggeredBeforeTheLevelExistsFliesOffOnceItDoes) {
    // Takes the level away before the trigger, so the UFO has to remember the request until the
    // level is put back below.
    GameSession::Current().level = nullptr;
    SceneObject* ufoObject = Make("UFO");
    ufoObject->SetPosition(Vec3(0, 6, 0));
    auto* ufo = ufoObject->AddComponent<UFOAbductor>();
    SceneObject* beam = Make("Beam", ufoObject);
    ufo->beam = beam;
    ufo->Trigger();
    Step(10);
    EXPECT_FLOAT_EQ(ufoObject->Position().y, 6) << "waiting for a level";
    GameSession::Current().level = level;
    Step(2);
    EXPECT_GT(ufoObject->Position().y, 6) << "no hovering first";
    EXPECT_LT(beam->LocalScale().x, 1);
    // The limit is 1800 frames, or 30 seconds, so a UFO that never parks fails the test instead of
    // hanging it.
    ASSERT_TRUE(StepUntil([&] { return ufoObject->Position().y >= UFOAbductor::kParkHeight; }, 60 * 30));
    const float parked = ufoObject->Position().y;
    Step(10);
    EXPECT_FLOAT_EQ(ufoObject->Position().y, parked);
    EXPECT_EQ(beam->LocalScale(), Vec3(0));
    // By now the UFO is parked with its beam shrunk to nothing; the reset must leave the height as
    // it is.
    ufo->ResetTrigger();
    Step(10);
    EXPECT_FLOAT_EQ(ufoObject->Position().y, parked) << "a reset does not bring it back";
}

// One sample of the tilt: the time asked for, whether the trigger was pulled first, and the angles
// expected in degrees.
struct AngleCase {
    double time;
    bool triggered;
    Vec3 angles;
};

// Needs no level or stage, because AnglesAt is asked for a given time and no frame is stepped.
class UfoTilt : public EngineFixture, public ::testing::WithParamInterface<AngleCase> {};

// Linear curves, periods (2, 4, 1) and (1, 1, 1), phases from 0.5 s on each axis.
TEST_P(UfoTilt, EachAxisBlendsOverItsOwnPeriod) {
    const AngleCase& c = GetParam();
    auto* tilt = Make("UFO")->AddComponent<UFORotate>();
    // A straight line from 0 to 1 makes the curve's value equal to the phase, so the expected
    // angles can be worked out by hand as min + phase * (max - min).
    tilt->xCurve = tilt->yCurve = tilt->zCurve = AnimationCurve::Linear(0, 0, 1, 1);
    tilt->xCurveTrig = tilt->yCurveTrig = tilt->zCurveTrig = AnimationCurve::Linear(0, 0, 1, 1);
    tilt->minRotation = Vec3(-10, 0, -4);
    tilt->maxRotation = Vec3(10, 360, 4);
    tilt->rotationSpeeds = Vec3(2, 4, 1);
    tilt->minRotationTrig = Vec3(0, 0, 0);
    tilt->maxRotationTrig = Vec3(40, 80, 20);
    tilt->rotationSpeedsTrig = Vec3(1, 1, 1);
    // The start offset is added to the time before dividing by the period, and the whole turns are
    // dropped. For x at time 1 that is (1 + 0.5) / 2 = 0.75, so -10 + 0.75 * 20 = 5.
    tilt->randomStart = Vec3(0.5f);
    if (c.triggered) tilt->Trigger();
    const Vec3 a = tilt->AnglesAt(c.time);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], c.angles[i], 1e-3f) << "axis " << i << " at " << c.time;
}

INSTANTIATE_TEST_SUITE_P(Angles, UfoTilt,
                         ::testing::Values(AngleCase{0, false, Vec3(-5, 45, 0)},       // phases 0.25, 0.125, 0.5
                                           AngleCase{1, false, Vec3(5, 135, 0)},       // 0.75, 0.375, 0.5
                                           AngleCase{1.5, false, Vec3(-10, 180, -4)},  // wraps to 0 on x and z
                                           AngleCase{3.25, false, Vec3(7.5, 337.5, 2)},
                                           AngleCase{0.25, true, Vec3(30, 60, 15)},  // the triggered set
                                           AngleCase{0.5, true, Vec3(0, 0, 0)}));

TEST_F(Abduction, TheWobbleStopperFreezesTheTiltAndLetsItGo) {
    SceneObject* ufoObject = Make("UFO", levelObject);
    auto* tilt = ufoObject->AddComponent<UFORotate>();
    auto* stop = Make("Stop", levelObject)->AddComponent<TriggerStopUFOWobble>();
    stop->ufoRotate = tilt;
    levelObject->SetActive(true);
    Step(5);
    stop->Trigger();
    // Read straight after the trigger with no frame in between, so the tilt has to stop at that
    // very pose and not a frame later.
    const Quat frozen = ufoObject->LocalRotation();
    Step(30);
    EXPECT_TRUE(math::SameRotation(ufoObject->LocalRotation(), frozen));
    stop->ResetTrigger();
    Step(30);
    EXPECT_FALSE(math::SameRotation(ufoObject->LocalRotation(), frozen));
}

}  // namespace

namespace {

// Two lights differ in nothing but their section. The stage has the single section 0, so the win
// happens in the first light's section and not in the second's.
TEST_F(Abduction, AUfoLightFadesOnAWinInItsSectionAndJigglesOnOtherwise) {
    auto light = [&](const std::string& name, int section) {
        SceneObject* o = Make(name, levelObject);
        auto* l = o->AddComponent<Light>();
        l->intensity = 1;
        auto* jiggle = o->AddComponent<UFOLightJiggle>();
        jiggle->triggerSection = section;
        jiggle->intensityRange = Vec2(0.5f, 1.5f);
        return l;
    };
    Light* here = light("Light Here", 0);
    Light* elsewhere = light("Light Elsewhere", 1);
    Play();
    Step(30);
    GameSession::Current().OnVictory.Raise();
    // Three frames more than the fade takes, since the intensity is then compared with exactly 0.
    Step(Frames(UFOLightJiggle::kFadeSeconds) + 3);
    EXPECT_EQ(here->intensity, 0) << "faded out";
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        Step();
        seen.push_back(elsewhere->intensity);
    }
    // Thirty samples with a spread above zero prove that the light still changes; the lower bound
    // then checks that it stays within its range and has not begun to fade.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), *std::min_element(seen.begin(), seen.end()))
        << "still jiggling";
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 0.5f - 1e-4f);
}

}  // namespace
