/*
 * Checks that the reward display puts a skin's model on the menu or victory stand, scales it in
 * and out, runs its demonstration and removes it, and also covers the chest, the overlay objects
 * and a rule of the scene loader. The main fixture builds a display with a stand and a dummy for
 * each place and one overlay camera. Tests call the display, step the engine by a number of frames
 * and read back scales, positions and flags. What is read before a step must have happened inside
 * the call itself. The gun tests use a derived fixture that starts with a gun already shown at
 * full size.
 */
#include "support/EngineFixture.h"

#include "audio/AudioManager.h"
#include "audio/AudioManagerTypes.h"
#include "characters/Character.h"
#include "core/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"
#include "ui/DisplayReward.h"
#include "ui/RewardGun.h"
#include "ui/RewardScanner.h"

#include <cmath>
#include <memory>
#include <string>

using namespace zv;
using namespace zv::test;

namespace {

// A gun that only counts what it is told to fire at.
class CountingGun : public Gun {
public:
    int shots = 0;
    Character* lastTarget = nullptr;
    // The base is not called, so a shot leaves no trace but the count and the last target.
    void StartShooting(Character* targetPerson) override {
        ++shots;
        lastTarget = targetPerson;
    }
};

// A template that cannot be read is reported with the loader's message, but the test runs on:
// ASSERT cannot be used in a function that returns a value. The caller then gets the null asset.
std::shared_ptr<TemplateAsset> Template(const std::string& name, const std::string& json) {
    std::string error;
    auto asset = SceneLoader::TemplateFromText(name, json, name, error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

}  // namespace

// Victory and menu each have their own stand and dummy, so a test can tell from the model's parent
// and target which side the display picked.
class RewardDisplayTest : public EngineFixture {
protected:
    void SetUp() override {
        // The template below names RewardGun by its type string, so the types have to be
        // registered before it is read.
        RegisterGameTypes();
        display = Make("Display")->AddComponent<DisplayReward>();
        victoryStand = Make("Victory Stand", display->Owner());
        menuStand = Make("Menu Stand", display->Owner());
        display->victorySkinStand = victoryStand;
        display->menuSkinStand = menuStand;
        camera = Make("Overlay", display->Owner())->AddComponent<Camera>();
        camera->isOverlay = true;
        camera->Owner()->SetLocalPosition({0, 0, -5});
        display->overlayCamera = camera;
        victoryDummy = Dummy("Victory Dummy", victoryStand);
        menuDummy = Dummy("Menu Dummy", menuStand);
        display->demoGunTargetDummy_Victory = victoryDummy;
        display->demoGunTargetDummy_Menu = menuDummy;
        // The model's own scale is 2 rather than 1, so growing to its own size can be told apart
        // from growing to a plain 1.
        gunModel = Template("Test_Reward_Gun", R"({"scale": [2, 2, 2], "components": [{"type": "RewardGun"}]})");
        gunSkin.unlockTemplate = AssetRef<TemplateAsset>(gunModel);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The database is a single instance that outlives the fixture. Clearing it keeps assets
        // from reaching the next test; two tests here use the name Test_Reward_Scanner with
        // different content.
        AssetDatabase::Instance().Clear();
    }

    Character* Dummy(const std::string& name, SceneObject* parent) {
        auto* c = Make(name, parent)->AddComponent<Character>();
        c->characterSection = -1;
        // The gun demonstration refuses to fire at a dummy without this flag, so every gun test
        // depends on it.
        c->alwaysInvulnerable = true;
        return c;
    }
    // Null as soon as HideReward returns, even though the model is still shrinking in the scene. A
    // test that wants to watch it go must take hold of it first.
    SceneObject* Model() const { return display->displayedReward.Get(); }

    DisplayReward* display = nullptr;
    SceneObject* victoryStand = nullptr;
    SceneObject* menuStand = nullptr;
    Camera* camera = nullptr;
    Character* victoryDummy = nullptr;
    Character* menuDummy = nullptr;
    std::shared_ptr<TemplateAsset> gunModel;
    SkinManager::Skin gunSkin;
};

TEST_F(RewardDisplayTest, AMenuGunScalesInOverTheShowTimeWithTheMenuDummy) {
    // The return value is the time the show takes, in seconds.
    EXPECT_FLOAT_EQ(display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun), 0.25f);
    SceneObject* model = Model();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Parent(), menuStand);
    auto* reward = model->GetComponent<RewardGun>();
    ASSERT_EQ(display->rewardScript.Get(), reward);
    EXPECT_EQ(reward->targetDummy.Get(), menuDummy);
    EXPECT_FALSE(reward->victoryDisplay);
    // Read before any step: the model has to be at zero from the start, or it would flash at full
    // size for a frame.
    EXPECT_EQ(model->LocalScale().x, 0.0f);
    // Half of the 0.25 seconds gives half of the scale: 2 * 0.5 = 1. The tolerance allows for
    // whole frames.
    Step(Frames(0.125f));
    EXPECT_NEAR(model->LocalScale().x, 1.0f, 0.1f) << "half way to its own scale of 2";
    // The one frame extra carries the scaling past its end, so the final scale can be compared
    // exactly.
    Step(Frames(0.125f) + 1);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2.0f);
}

TEST_F(RewardDisplayTest, AVictoryGunGetsTheVictoryDummyAndTheStandParticles) {
    SceneObject* particles = Make("Particles", victoryStand);
    // Off at first, so finding them active proves that the show switched them on.
    particles->SetActive(false);
    display->victorySkinParticles = particles;
    display->ShowReward(true, &gunSkin, SkinManager::SkinType::Gun);
    ASSERT_TRUE(Model());
    EXPECT_EQ(Model()->Parent(), victoryStand);
    EXPECT_EQ(display->rewardScript->targetDummy.Get(), victoryDummy);
    EXPECT_TRUE(display->rewardScript->victoryDisplay);
    EXPECT_TRUE(particles->ActiveSelf());

    Step(Frames(0.25f) + 1);
    EXPECT_FLOAT_EQ(display->HideReward(true), 0.25f);
    EXPECT_FALSE(particles->ActiveSelf()) << "what the presentation lit goes with the model";
}

TEST_F(RewardDisplayTest, HidingRightAfterShowingShrinksFromThePartScaleAndDestroys) {
    display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun);
    Step(Frames(0.1f));
    // A Ref turns null when its object is destroyed, which a raw pointer could not show. The
    // checks before and after the shrinking rely on it.
    Ref<SceneObject> model(Model());
    const float partScale = model->LocalScale().x;
    ASSERT_GT(partScale, 0.0f);
    ASSERT_LT(partScale, 2.0f);
    EXPECT_FLOAT_EQ(display->HideReward(false), 0.25f);
    // The display lets go of the model and its script at once, so a new reward can be shown while
    // the old one shrinks.
    EXPECT_FALSE(display->displayedReward);
    EXPECT_FALSE(display->rewardScript);
    Step();
    ASSERT_TRUE(model);
    EXPECT_LT(model->LocalScale().x, partScale) << "it shrinks from where it was, not from full size";
    Step(Frames(0.25f) + 1);
    EXPECT_FALSE(model);
    EXPECT_FLOAT_EQ(display->HideReward(false), 0.0f) << "nothing on show";
}

TEST_F(RewardDisplayTest, ShowingAgainRemovesTheModelStillOnShow) {
    display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun);
    Ref<SceneObject> first(Model());
    display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun);
    // One frame is enough for the earlier model to go; it is not given the 0.25 seconds of a
    // normal hide.
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(menuStand->ChildCount(), 2) << "the dummy and one model";
}

// A skin with no template and a null skin both give a time of 0, so a caller that waits for the
// returned time does not wait at all.
TEST_F(RewardDisplayTest, ASkinWithoutAModelShowsNothing) {
    SkinManager::Skin bare;
    EXPECT_EQ(display->ShowReward(false, &bare, SkinManager::SkinType::Gun), 0.0f);
    EXPECT_EQ(display->ShowReward(false, nullptr, SkinManager::SkinType::Gun), 0.0f);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no skin found"));
    EXPECT_FALSE(display->displayedReward);
    display->PreviewReward(true);  // nothing to preview: no fault
}

TEST_F(RewardDisplayTest, HidingSilencesTheScannerModelButNotTheLevelsLoops) {
    RegisterAudioTypes();
    RegisterAudioManagerTypes();
    NullMixer mixer;
    AudioSystem audio{engine, &mixer};
    auto* manager = Make("Audio Manager")->AddComponent<AudioManager>();
    ClipSynth::Description tone;
    // The tone is shorter than the time stepped below (0.25 + 0.5 + 0.3 = 1.05 seconds), so the
    // traffic sound can only still be playing at the end if it loops.
    tone.duration = 0.5f;
    manager->scanLoopSFX = AudioClipInfo(AssetRef<AudioClip>(ClipSynth::Make(tone, "hum")));
    AudioClipInfo levelLoop(AssetRef<AudioClip>(ClipSynth::Make(tone, "traffic")));
    AudioManager::PlayLoop(levelLoop);

    auto scannerModel = Template("Test_Reward_Scanner", R"({"components": [{"type": "RewardScanner"}],
        "children": [{"name": "Scanner", "components": [{"type": "Scanner"}]}]})");
    SkinManager::Skin scannerSkin;
    scannerSkin.unlockTemplate = AssetRef<TemplateAsset>(scannerModel);
    display->ShowReward(false, &scannerSkin, SkinManager::SkinType::Scanner);
    Step(Frames(0.25f) + 1);
    display->PreviewReward(true);
    Step(Frames(0.5f));
    ASSERT_TRUE(manager->scanLoopSFX.source);
    ASSERT_TRUE(manager->scanLoopSFX.source->IsPlaying()) << "the demonstration hums with its screen on";

    display->HideReward(false);
    // No step lies between the hide and this check: the hum stops with the call and not when the
    // model has finished shrinking.
    EXPECT_FALSE(manager->scanLoopSFX.source->IsPlaying());
    EXPECT_TRUE(levelLoop.source->IsPlaying());
    // Longer than the 0.25 seconds of the hide, so the model's removal is covered too and must not
    // stop the level's loop either.
    Step(Frames(0.3f));
    EXPECT_TRUE(levelLoop.source->IsPlaying());
}

TEST_F(RewardDisplayTest, ADeclinedOfferTakesTheRaysAwayAndStopsTheDemonstration) {
    SceneObject* rays = Make("Rays", victoryStand);
    SceneObject* glow = Make("Glow", victoryStand);
    SceneObject* confetti = Make("Confetti", victoryStand);
    SceneObject* gunDemo = Make("Gun Demo", victoryStand);
    glow->SetActive(false);
    confetti->SetActive(false);
    display->victoryGlowRays = rays;
    display->victoryGlow = glow;
    display->victoryConfetti = confetti;
    // Entry 1 belongs to the gun, so the decision made for SkinType::Gun below has to switch this
    // object off.
    display->demoObjects_Victory[1] = gunDemo;
    rays->SetLocalScale(display->rayScaleVictory);
    display->ShowReward(true, &gunSkin, SkinManager::SkinType::Gun);
    auto* gun = Model()->AddComponent<CountingGun>();
    auto* reward = Model()->GetComponent<RewardGun>();
    // The demonstration fires through gunScript, so the counter has to be in place before the
    // preview starts.
    reward->gunScript = gun;
    Step(Frames(0.25f) + 1);
    display->PreviewReward(true);
    // The first second only turns the gun, so after 1.5 seconds the firing part is under way and
    // there is something to stop.
    Step(Frames(1.5f));
    ASSERT_TRUE(reward->firePowerDemo);

    // The first argument is the decision, here declined, and the second picks the victory side.
    // The result is the time the reaction takes.
    EXPECT_FLOAT_EQ(display->ReactToDecision(false, true, SkinManager::SkinType::Gun), 2.0f);
    EXPECT_FALSE(reward->firePowerDemo);
    Step(Frames(0.25f) + 2);
    EXPECT_FALSE(rays->ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(confetti->ActiveSelf());
    EXPECT_FALSE(gunDemo->ActiveSelf());

    // Accepting on the same display must bring back what the refusal took away, with the glow at
    // its full victory scale and not the one it was left at.
    display->ReactToDecision(true, true, SkinManager::SkinType::Gun);
    Step(Frames(0.25f) + 2);
    EXPECT_TRUE(confetti->ActiveSelf());
    EXPECT_TRUE(rays->ActiveSelf());
    EXPECT_FLOAT_EQ(glow->LocalScale().x, display->glowScaleVictory.x);
}

// The steps add up to 3 seconds: 0.5 growing, 1.5 for the lid, 0.5 held and 0.5 shrinking. The
// single frames added on the way cover the change from one stage to the next.
TEST_F(RewardDisplayTest, TheChestRisesOpensAndShrinksInItsSteps) {
    SceneObject* chest = Make("Chest", display->Owner());
    SceneObject* lid = Make("Lid", chest);
    chest->SetActive(false);
    display->chestParent = chest;
    display->chestLid = lid;
    display->lidOpenRotation = {-90, 0, 0};
    // Flat at 1 from start to end, so the curve adds no shape of its own to the scales checked
    // below.
    display->chestScaleCurve = AnimationCurve::Linear(0, 1, 1, 1);
    SequenceHandle open = display->StartSequence(display->OpenChest("What have we here?"));
    // No interface: the panel takes no time, then one frame before the line.
    Step(1);
    EXPECT_TRUE(chest->ActiveSelf());
    Step(Frames(0.5f) + 1);
    EXPECT_FLOAT_EQ(chest->LocalScale().x, 1.0f) << "grown in half a second";
    Step(Frames(1.5f));
    EXPECT_NEAR(math::Angle(lid->LocalRotation(), math::Euler(-90, 0, 0)), 0.0f, 1.0f) << "open after chestOpenTime";
    EXPECT_TRUE(open.IsRunning());
    Step(Frames(0.5f));
    EXPECT_FLOAT_EQ(chest->LocalScale().x, 1.0f) << "held for half a second";
    Step(Frames(0.5f) + 2);
    EXPECT_FALSE(open.IsRunning());
    EXPECT_FLOAT_EQ(chest->LocalScale().x, 0.0f);
}

// Starts each test with the menu gun fully grown and a counter in place of its gun, so the times
// in the tests count from the preview alone.
class RewardGunTest : public RewardDisplayTest {
protected:
    void SetUp() override {
        RewardDisplayTest::SetUp();
        display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun);
        model = Model();
        gun = model->AddComponent<CountingGun>();
        reward = model->GetComponent<RewardGun>();
        reward->gunScript = gun;
        Step(Frames(0.25f) + 1);
        // Taken before any preview moves the model; the end of a preview must bring it back here.
        startPos = model->LocalPosition();
    }
    SceneObject* model = nullptr;
    CountingGun* gun = nullptr;
    RewardGun* reward = nullptr;
    Vec3 startPos{0};
};

// Counted from the preview, shots fall at 1, 4, 7 and 10 seconds. The checks stand at 0.9, 1.1,
// 3.9, 4.3, 7.3 and 10.3 seconds, just before or after a shot.
TEST_F(RewardGunTest, FiresAtItsDummyEveryThreeSecondsAfterTheTurn) {
    display->PreviewReward(true);
    EXPECT_FALSE(reward->rotating);
    Step(Frames(0.9f));
    EXPECT_EQ(gun->shots, 0) << "the first second turns it to the dummy";
    Step(Frames(0.2f));
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(gun->lastTarget, menuDummy);
    EXPECT_TRUE(math::Arrived(model->LocalPosition(), reward->firePowerDemoPos));
    Step(Frames(2.8f));
    EXPECT_EQ(gun->shots, 1);
    Step(Frames(0.4f));
    EXPECT_EQ(gun->shots, 2);
    Step(Frames(3.0f));
    EXPECT_EQ(gun->shots, 3);
    // Called at 7.3 seconds. A second demonstration running beside the first would fire at 8.3 and
    // make five shots by 10.3 instead of four.
    display->PreviewReward(true);
    Step(Frames(3.0f));
    EXPECT_EQ(gun->shots, 4) << "a second preview does not start a second demonstration";
}

TEST_F(RewardGunTest, EndingThePreviewStopsAtOnceAndSpinsWithinASecond) {
    display->PreviewReward(true);
    // Two seconds lie between the shots at 1 and 4, so the preview ends while the gun waits at its
    // firing position.
    Step(Frames(2.0f));
    ASSERT_EQ(gun->shots, 1);
    display->PreviewReward(false);
    Step(Frames(1.0f) + 2);
    EXPECT_FALSE(reward->Demonstrating());
    EXPECT_TRUE(reward->rotating);
    EXPECT_TRUE(math::Arrived(model->LocalPosition(), startPos)) << "the menu model returns to where it stood";
    // Longer than the three seconds between shots, so a demonstration still running would have
    // fired again.
    Step(Frames(5.0f));
    EXPECT_EQ(gun->shots, 1);
}

TEST_F(RewardGunTest, AnUnguardedDummyIsNeverFiredAt) {
    // Cleared after the model was shown, so the flag has to be looked at during the preview and
    // not only at the show. The 4.5 seconds below span the shots due at 1 and 4.
    menuDummy->alwaysInvulnerable = false;
    display->PreviewReward(true);
    Step(Frames(4.5f));
    EXPECT_EQ(gun->shots, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "not always invulnerable"));
}

TEST_F(RewardGunTest, EachPreviewPutsTheDummyBackAtItsRestPose) {
    SceneObject* rest = Make("Rest", menuStand);
    rest->SetLocalPosition({-1, 0, 0.5f});
    display->demoGunTargetDummyResetGO_Menu = rest;
    // SetUp showed its model before the rest object existed, so the reward is shown anew with it
    // in place.
    display->HideReward(false);
    display->ShowReward(false, &gunSkin, SkinManager::SkinType::Gun);
    menuDummy->Owner()->SetLocalPosition({4, 4, 4});
    menuDummy->SetCurrentStatus(Character::Status::Dead);
    // Even a call that ends a preview resets the dummy. Rest object and dummy share the menu stand
    // as parent, so their local positions can be compared directly.
    display->PreviewReward(false);
    EXPECT_TRUE(math::Arrived(menuDummy->Owner()->LocalPosition(), {-1, 0, 0.5f}));
    EXPECT_EQ(menuDummy->GetCurrentStatus(), Character::Status::Default);
}

// The curve goes 0, 1, 0 over 7 seconds and maps to x from -1.8 to 1.8 and back. The body is
// therefore at -1.8 at the start, at 1.8 after 3.5 seconds and at -1.8 again after 7.
TEST_F(RewardDisplayTest, TheScannerSweepsSideToSideWithItsScreenOn) {
    auto scannerModel = Template("Test_Reward_Scanner", R"({"components": [{"type": "RewardScanner",
        "childGO": "Test_Reward_Scanner/Body", "moveTotalTime": 7, "sideMoveLocalDistanceMenu": 1.8,
        "demoMoveCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}],
        "children": [{"name": "Body", "position": [0, 0.3, 0.1], "components": [{"type": "Scanner"}]}]})");
    SkinManager::Skin scannerSkin;
    scannerSkin.unlockTemplate = AssetRef<TemplateAsset>(scannerModel);
    display->ShowReward(false, &scannerSkin, SkinManager::SkinType::Scanner);
    auto* reward = Model()->GetComponent<RewardScanner>();
    SceneObject* body = Model()->Find("Body");
    auto* scanner = body->GetComponent<Scanner>();
    EXPECT_EQ(reward->viewCamera.Get(), camera);
    Step(2);
    EXPECT_TRUE(scanner->demoMode);
    // Position, screen and timer are set by hand, so the sweep starts from a known point whatever
    // the two frames before did.
    body->SetLocalPosition({0, 0.3f, 0.1f});
    scanner->screenOn = true;  // the demonstration screen, ready
    reward->moveTimer = 0;
    Step();
    EXPECT_NEAR(body->LocalPosition().x, -1.8f, 0.05f);
    EXPECT_NEAR(body->LocalPosition().y, 0.3f, 1e-4f);
    // One frame less, because the single step above already counts towards the 3.5 seconds.
    Step(Frames(3.5f) - 1);
    EXPECT_NEAR(body->LocalPosition().x, 1.8f, 0.05f);
    Step(Frames(3.5f));
    EXPECT_NEAR(body->LocalPosition().x, -1.8f, 0.05f);
    // Its screen faces the camera.
    const Vec3 toCamera = glm::normalize(camera->Owner()->Position() - body->Position());
    // A dot product above 0.999 means the two directions are within about 2.6 degrees of each
    // other.
    EXPECT_GT(glm::dot(body->Forward(), toCamera), 0.999f);

    scanner->screenOn = false;
    Step(Frames(0.5f));
    // Half a second at 2 units per second covers 1 unit, from 1.8 down to 0.8 on whichever side it
    // was.
    EXPECT_NEAR(std::abs(body->LocalPosition().x), 1.8f - 1.0f, 0.05f) << "it drifts home at 2 units per second";
}

// The dummy in the text leaves out alwaysInvulnerable, so building the scene has to fail with
// exactly one error that names both the field and the flag. It runs on its own engine, without the
// fixture.
TEST(RewardDisplayData, ValidateRejectsADummyThatCanBeHurt) {
    Engine engine{Engine::Config{}};
    RegisterGameTypes();
    Scene* scene = engine.Scenes().CreateScene("Check");
    const std::string text = R"({"name": "Level", "objects": [{"name": "Display", "components": [
        {"type": "DisplayReward", "demoGunTargetDummy_Menu": "Display/Dummy#Character"}],
        "children": [{"name": "Dummy", "components": [{"type": "Character", "characterSection": -1}]}]}]})";
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(*scene, text, "check.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("demoGunTargetDummy_Menu"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("alwaysInvulnerable"), std::string::npos) << errors[0];
}

TEST_F(RewardDisplayTest, OverlayObjectsScaleInAndOutWithTheCamera) {
    SceneObject* gem = Make("Gem", display->Owner());
    // A size other than 1 shows that the object grows to its own scale.
    gem->SetLocalScale({0.5f, 0.5f, 0.5f});
    gem->SetActive(false);
    camera->Owner()->SetActive(false);
    display->DisplayOverlayObject(gem, true, false);
    EXPECT_TRUE(camera->Owner()->ActiveSelf());
    EXPECT_TRUE(gem->ActiveSelf());
    EXPECT_FLOAT_EQ(gem->LocalScale().x, 0.0f);
    Step(Frames(0.25f) + 1);
    EXPECT_FLOAT_EQ(gem->LocalScale().x, 0.5f);

    display->DisplayOverlayObject(gem, false, false);
    // After 0.1 of the 0.25 seconds the gem is partly shrunk; the next 0.2 seconds bring the total
    // to 0.3, past the end.
    Step(Frames(0.1f));
    EXPECT_TRUE(gem->ActiveSelf());
    EXPECT_LT(gem->LocalScale().x, 0.5f);
    EXPECT_TRUE(camera->Owner()->ActiveSelf()) << "the camera stays until the object is gone";
    Step(Frames(0.2f));
    EXPECT_FALSE(gem->ActiveSelf());
    EXPECT_FALSE(camera->Owner()->ActiveSelf());

    // Shown again it grows to its own size, not to the zero it shrank to; the camera is left alone.
    camera->Owner()->SetActive(true);
    display->DisplayOverlayObject(gem, true, true);
    Step(Frames(0.25f) + 1);
    EXPECT_FLOAT_EQ(gem->LocalScale().x, 0.5f);
    // With the third argument true the camera is not touched, so it stays on after the gem has
    // gone.
    display->DisplayOverlayObject(gem, false, true);
    Step(Frames(0.3f));
    EXPECT_FALSE(gem->ActiveSelf());
    EXPECT_TRUE(camera->Owner()->ActiveSelf());
}
