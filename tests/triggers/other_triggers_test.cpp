/*
 * Fires each kind of level trigger and checks what a player would see, hear or feel. The large
 * table test loads one scene per kind, sends a trigger record and then a reset record, and runs a
 * check after each. The tests after it look closer at defaults, the sound table, the arrow ring,
 * lighting blends, one-time smashes, portal rooms and data the loader refuses, and the last one
 * plays a whole scene from a file. Audio, haptics, camera and interface come from the fixture and
 * are shared within a test, so many checks depend on when they are read.
 */
#include "OtherTriggersFixture.h"

#include "characters/AnimalSetAnim.h"
#include "characters/DinoAnim.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateAsset.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneText.h"
#include "scripted_actions/SAMoveWaypoints.h"
#include "triggers/ModifyLighting.h"
#include "triggers/TriggerArrowFlight.h"
#include "triggers/TriggerCameraShake.h"
#include "triggers/TriggerCarriageSmash.h"
#include "triggers/TriggerChangeDirectionalLight.h"
#include "triggers/TriggerDestinationText.h"
#include "triggers/TriggerDestruction.h"
#include "triggers/TriggerDinoAnim.h"
#include "triggers/TriggerExplodeBodies.h"
#include "triggers/TriggerFlashReveal.h"
#include "triggers/TriggerGuns.h"
#include "triggers/TriggerPeriodicExplosions.h"
#include "triggers/TriggerPortalRoom.h"
#include "triggers/TriggerSFX.h"
#include "triggers/TriggerSpinObject.h"

#include <functional>

using namespace zv;
using namespace zv::test;

namespace {

const Color kRed{1, 0, 0, 1};
// Equals the skyColorEnd written in the ModifyLighting scene below; the two have to change
// together.
const Color kNight{0.05f, 0.05f, 0.2f, 1};

// The limit is inclusive, so two equal points pass even with a tolerance of 0.
bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) { return glm::length(a - b) <= tolerance; }
// Compares channel by channel, alpha included, so one channel that is off fails however close the
// others are.
bool Near(const Color& a, const Color& b, float tolerance = 1e-4f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}
// Reads the local angle. The objects it is used on are scene roots, for which this is also the
// turn in the world.
float YawOf(const SceneObject* o) { return o->LocalEulerAngles().y; }

}  // namespace

class OtherTriggers : public OtherTriggersFixture {};

// Every kind, fired and then reset through an interaction record in a small scene of its own, with what the
// player would notice checked after each: objects, poses, layers, light values, panels, sounds, haptics,
// physics, objects made and removed.
TEST_F(OtherTriggers, EachKindFiresAndResetsWithItsVisibleEffect) {
    // One row of the table. The checks read `loaded`, `haptics` and the other fixture members when
    // they run, not when the table is built, so they see the scene of their own case.
    struct Case {
        const char* kind;
        std::string objects;  // the scene; the trigger is on the object "T"
        // 0 is for results that must be read before a frame can change them, such as a fresh
        // velocity. Timed effects need enough frames: the barrier turns 80 degrees at 360 a
        // second, about 13.3 frames, and Frames(0.25f) gives 16.
        int framesAfter;      // frames stepped after each call
        std::function<void()> afterTrigger;
        // Null for a kind whose trigger is already gone when the reset would come; the loop then
        // skips the reset half.
        std::function<void()> afterReset;
    };
    const std::vector<Case> cases = {
        {"TriggerActivateObject",
         R"([{"name": "Lamp", "active": false},
             {"name": "T", "components": [{"type": "TriggerActivateObject", "objectsToActivate": ["Lamp"]}]}])",
         1, [&] { EXPECT_TRUE(loaded->Find("Lamp")->ActiveSelf()); },
         [&] { EXPECT_FALSE(loaded->Find("Lamp")->ActiveSelf()); }},
        {"TriggerParent",
         R"([{"name": "A", "position": [5, 0, 0], "children": [{"name": "Box", "position": [1, 0, 0]}]},
             {"name": "B", "position": [0, 3, 0]},
             {"name": "T", "components": [{"type": "TriggerParent", "childGO": "A/Box", "triggerParentGO": "B"}]}])",
         1,
         [&] {
             // The box stood at 5 + 1 = 6 on x under A. Under B at height 3 it must still be at
             // (6, 0, 0) in the world, so its local position has to change with the new parent.
             SceneObject* box = loaded->Find("B/Box");
             ASSERT_TRUE(box);
             EXPECT_TRUE(Near(box->Position(), {6, 0, 0})) << "keeps its place in the world";
         },
         [&] {
             // The reset does not put the box back under A; it ends up with no parent at all.
             ASSERT_TRUE(loaded->Find("Box")) << "under the scene root";
             EXPECT_EQ(loaded->Find("Box")->Parent(), nullptr);
         }},
        {"TriggerSetPosition",
         R"([{"name": "Crate", "position": [9, 9, 9]},
             {"name": "T", "components": [{"type": "TriggerSetPosition", "setObject": "Crate",
              "setObjectPosition": [1, 2, 3], "setObjectRotation": [0, 90, 0]}]}])",
         1,
         [&] {
             SceneObject* crate = loaded->Find("Crate");
             EXPECT_TRUE(Near(crate->Position(), {1, 2, 3}));
             EXPECT_NEAR(YawOf(crate), 90, 0.01f);
             // Moved away on purpose, so that the check after the reset can only pass if the reset
             // sets the position again.
             crate->SetPosition({7, 7, 7});
         },
         [&] {
             EXPECT_TRUE(Near(loaded->Find("Crate")->Position(), {1, 2, 3})) << "a reset sets it too";
         }},
        {"TriggerParticle",
         R"([{"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
             {"name": "T", "components": [{"type": "TriggerParticle", "particleSystems": ["Smoke"]}]}])",
         1, [&] { EXPECT_TRUE(In<ParticleSystem>("Smoke")->IsPlaying()); },
         [&] { EXPECT_FALSE(In<ParticleSystem>("Smoke")->IsEmitting()); }},
        {"TriggerSFX", R"([{"name": "T", "components": [{"type": "TriggerSFX", "sfxToPlay": "Doorbell"}]}])", 1,
         [&] { EXPECT_TRUE(Played(audio->doorbellSFX)); }, [&] { EXPECT_TRUE(Played(audio->doorbellSFX)); }},
        {"TriggerVibration", R"([{"name": "T", "components": [{"type": "TriggerVibration", "vibrate": "Medium"}]}])", 1,
         [&] { EXPECT_EQ(Sent(HapticsService::Effect::MediumTap), 1); },
         [&] { EXPECT_EQ(Sent(HapticsService::Effect::MediumTap), 2); }},
        {"TriggerCameraShake", R"([{"name": "T", "components": [{"type": "TriggerCameraShake", "shakeTime": 0.2}]}])",
         1,
         [&] {
             // Read one frame after the trigger, well inside the 0.2 seconds (12 frames) that the
             // shake is asked to last.
             EXPECT_TRUE(camera->cameraShaking);
             EXPECT_EQ(Sent(HapticsService::Effect::HeavyTap), 1);
         },
         [&] { EXPECT_EQ(Sent(HapticsService::Effect::HeavyTap), 2); }},
        {"TriggerWhiteScreen", R"([{"name": "T", "components": [{"type": "TriggerWhiteScreen"}]}])", 20,
         [&] {
             // The panel's transition takes about 6 frames, so after 20 it has settled both here
             // and after the reset.
             EXPECT_EQ(ui->foreGroundImage->color, Color::White());
             EXPECT_TRUE(ui->foregroundPanel->Owner()->ActiveSelf());
         },
         [&] { EXPECT_FALSE(ui->foregroundPanel->Owner()->ActiveSelf()); }},
        {"TriggerDestinationText",
         R"([{"name": "T", "components": [{"type": "TriggerDestinationText", "destinationString": "DOWNTOWN\nTONIGHT"}]}])",
         20,
         [&] {
             // The backslash n reaches the scene inside a raw string, so it is the JSON reader
             // that turns it into the line break compared here.
             EXPECT_TRUE(ui->destinationUI->Owner()->ActiveSelf());
             EXPECT_EQ(ui->destinationTalkText->talkText->GetText(), "DOWNTOWN\nTONIGHT");
         },
         [&] { EXPECT_FALSE(ui->destinationUI->Owner()->ActiveSelf()); }},
        {"TriggerText",
         R"([{"name": "Sign", "components": [{"type": "SceneText", "text": "OPEN", "color": [0, 1, 0, 1]}]},
             {"name": "T", "components": [{"type": "TriggerText", "textTMP": "Sign", "newText": "CLOSED",
              "changeColor": true, "newColor": [1, 0, 0, 1]}]}])",
         1,
         [&] {
             EXPECT_EQ(In<SceneText>("Sign")->GetText(), "CLOSED");
             EXPECT_EQ(In<SceneText>("Sign")->GetColor(), kRed);
         },
         [&] {
             // The trigger's data holds no old text or colour, so both must have been taken from
             // the sign before it was changed.
             EXPECT_EQ(In<SceneText>("Sign")->GetText(), "OPEN") << "what it showed when the trigger first ran";
             EXPECT_EQ(In<SceneText>("Sign")->GetColor(), (Color{0, 1, 0, 1}));
         }},
        {"TriggerAnimalAnim",
         R"([{"name": "Goat", "components": [{"type": "Animator", "parameters": [{"name": "isWalking", "type": "Bool"},
              {"name": "isEating", "type": "Bool"}, {"name": "isAttacking", "type": "Bool"},
              {"name": "isRunning", "type": "Bool"}, {"name": "isDead", "type": "Bool"},
              {"name": "Offset", "type": "Float"}]}, {"type": "AnimalSetAnim"}]},
             {"name": "T", "components": [{"type": "TriggerAnimalAnim", "animalToChangeAnim": ["Goat"],
              "animToChangeTo": "Run", "animToResetTo": "Eat"}]}])",
         1,
         [&] {
             // Both flags are checked, since setting the new animation must also leave the other
             // one off. The reset swaps them, as animToResetTo is Eat.
             EXPECT_TRUE(In<Animator>("Goat")->GetBool("isRunning"));
             EXPECT_FALSE(In<Animator>("Goat")->GetBool("isEating"));
         },
         [&] {
             EXPECT_FALSE(In<Animator>("Goat")->GetBool("isRunning"));
             EXPECT_TRUE(In<Animator>("Goat")->GetBool("isEating"));
         }},
        {"TriggerDinoAnim",
         R"([{"name": "Rex", "components": [{"type": "Animator", "parameters": [{"name": "isWalking", "type": "Bool"},
              {"name": "isEating", "type": "Bool"}, {"name": "isAttacking", "type": "Bool"},
              {"name": "isRunning", "type": "Bool"}, {"name": "isDead", "type": "Bool"}]}, {"type": "DinoAnim"}]},
             {"name": "T", "components": [{"type": "TriggerDinoAnim", "dinoAnim": "Rex", "resetAnim": "Dead"}]}])",
         1, [&] { EXPECT_TRUE(In<Animator>("Rex")->GetBool("isRunning")) << "running by default"; },
         [&] {
             EXPECT_FALSE(In<Animator>("Rex")->GetBool("isRunning"));
             EXPECT_TRUE(In<Animator>("Rex")->GetBool("isDead"));
         }},
        {"TriggerInterruptMovement",
         R"([{"name": "Walk", "components": [{"type": "SAMoveWaypoints"}]},
             {"name": "T", "components": [{"type": "TriggerInterruptMovement", "movementToInterrupt": ["Walk"]}]}])",
         1, [&] { EXPECT_TRUE(In<SAMoveWaypoints>("Walk")->interrupt); },
         [&] { EXPECT_FALSE(In<SAMoveWaypoints>("Walk")->interrupt); }},
        {"SetAnimNoCharacter",
         R"([{"name": "Statue", "components": [{"type": "Animator", "parameters": [{"name": "AnimInt", "type": "Int"},
              {"name": "Trigger_A", "type": "Trigger"}]}]},
             {"name": "T", "components": [{"type": "SetAnimNoCharacter", "anim": "Statue", "startAnim": "Wave",
              "triggerAnim": "Duck", "resetAnim": "Idle"}]}])",
         0,
         [&] {
             EXPECT_EQ(In<Animator>("Statue")->GetInteger("AnimInt"), static_cast<int>(Character::Anim::Duck));
             // For a parameter of type Trigger, GetBool tells whether it is set and not yet used
             // up. No frame is stepped in this case, so it is still waiting.
             EXPECT_TRUE(In<Animator>("Statue")->GetBool("Trigger_A")) << "a duck starts with a jolt";
             // Cleared by hand; otherwise the check after the reset could not tell a leftover jolt
             // from a new one.
             In<Animator>("Statue")->ResetTrigger("Trigger_A");
         },
         [&] {
             EXPECT_EQ(In<Animator>("Statue")->GetInteger("AnimInt"), static_cast<int>(Character::Anim::Idle));
             EXPECT_FALSE(In<Animator>("Statue")->GetBool("Trigger_A"));
         }},
        {"TriggerAddForce",
         R"([{"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.5},
              {"type": "Rigidbody", "useGravity": false}]},
             {"name": "T", "components": [{"type": "TriggerAddForce", "rb": "Ball", "forceToAdd": [2, 0, 0]}]}])",
         0, [&] { EXPECT_NEAR(In<Rigidbody>("Ball")->Velocity().x, 2, 1e-3f); },
         [&] { EXPECT_NEAR(In<Rigidbody>("Ball")->Velocity().x, 4, 1e-3f) << "a reset pushes again"; }},
        {"TriggerCarriageSmash",
         R"([{"name": "T", "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
              {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
              {"type": "TriggerCarriageSmash", "rb": "T", "forceVector": [0, 0, 3], "destroyTime": 0.5}]}])",
         0,
         [&] {
             // The body starts kinematic and without gravity, so both must be switched before the
             // push of 3 along z can show as speed. With no frame stepped, gravity has not yet
             // changed the velocity.
             auto* rb = In<Rigidbody>("T");
             EXPECT_FALSE(rb->IsKinematic());
             EXPECT_TRUE(rb->UseGravity());
             EXPECT_NEAR(rb->Velocity().z, 3, 1e-3f);
         },
         [&] {
             // The record is still sent for this kind and ends in a logged error; the removal
             // already under way goes on regardless.
             EXPECT_TRUE(log.Contains(Log::Level::Error, "ResetTrigger is not implemented for TriggerCarriageSmash"));
             // Frames(0.5f) is 31 frames, one more than the wait itself needs.
             Step(Frames(0.5f));
             EXPECT_EQ(loaded->Find("T"), nullptr) << "gone after destroyTime";
         }},
        {"TriggerExplodeBodies",
         R"([{"name": "Piece A", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.2},
              {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
             {"name": "Piece B", "position": [0, 0, -2], "components": [{"type": "SphereCollider", "radius": 0.2},
              {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
             {"name": "T", "components": [{"type": "TriggerExplodeBodies", "rigidbodies": ["Piece A", "Piece B"],
              "forceStrength": 5}]}])",
         0,
         [&] {
             EXPECT_TRUE(camera->cameraShaking) << "the level camera shakes";
             for (const char* piece : {"Piece A", "Piece B"}) {
                 auto* rb = In<Rigidbody>(piece);
                 EXPECT_FALSE(rb->IsKinematic()) << piece;
                 EXPECT_TRUE(rb->UseGravity()) << piece;
             }
             // Piece A is 1 unit from the centre and Piece B is 2, yet both leave at 5: only the
             // direction depends on the position, not the strength.
             EXPECT_TRUE(Near(In<Rigidbody>("Piece A")->Velocity(), {5, 0, 0}));
             EXPECT_TRUE(Near(In<Rigidbody>("Piece B")->Velocity(), {0, 0, -5}));
         },
         [&] {
             auto* rb = In<Rigidbody>("Piece A");
             EXPECT_TRUE(rb->IsKinematic());
             EXPECT_FALSE(rb->UseGravity());
             // Taken after the reset and compared exactly 20 frames later. A body that was still
             // moving or falling would differ.
             const Vec3 at = rb->Owner()->Position();
             Step(20);
             EXPECT_EQ(rb->Owner()->Position(), at) << "frozen where it was";
         }},
        {"TriggerRotate",
         R"([{"name": "Barrier", "rotation": [0, 10, 0]},
             {"name": "T", "components": [{"type": "TriggerRotate", "rotateGO": "Barrier",
              "triggerLocalEuler": [0, 90, 0], "rotateSpeed": 360}]}])",
         Frames(0.25f), [&] { EXPECT_NEAR(YawOf(loaded->Find("Barrier")), 90, 0.01f); },
         [&] { EXPECT_NEAR(YawOf(loaded->Find("Barrier")), 10, 0.01f) << "back to where it started"; }},
        {"TriggerSpinObject",
         R"([{"name": "Wheel"},
             {"name": "T", "components": [{"type": "TriggerSpinObject", "spinObject": "Wheel", "rotatePoint": [0, 0, 0],
              "rotateAxis": [0, 1, 0], "rotateSpeed": 90, "setFinalRotation": true, "finalRotation": [0, 45, 0]}]}])",
         10,
         [&] {
             // 90 degrees a second over 10 frames is 90 * 10 / 60 = 15. One frame turns 1.5
             // degrees, so the tolerance of 0.5 also catches a spin that is a frame out.
             EXPECT_NEAR(YawOf(loaded->Find("Wheel")), 15, 0.5f) << "90 degrees a second for 10 frames";
             EXPECT_TRUE(Near(loaded->Find("Wheel")->Position(), {0, 0, 0})) << "about its own pivot";
         },
         [&] { EXPECT_NEAR(YawOf(loaded->Find("Wheel")), 45, 0.01f) << "the final rotation once stopped"; }},
        {"ModifyLighting",
         R"([{"name": "Lighting", "components": [{"type": "LightingSettings"}]},
             {"name": "T", "components": [{"type": "ModifyLighting", "changeSky": true, "triggerTime": 0.5,
              "skyColorStart": [1, 1, 1, 1], "skyColorEnd": [0.05, 0.05, 0.2, 1],
              "changeFog": true, "fogColorStart": [1, 1, 1, 1], "fogColorEnd": [1, 0, 0, 1],
              "changeSkyBox": true, "skyBoxEnd": {"skybox": "Color", "skyColor": [0, 0, 0.1, 1]}}]}])",
         Frames(0.5f),
         [&] {
             // Frames(0.5f) is 31 frames against a blend of 30, so sky and fog have arrived at
             // their end colours.
             auto* l = In<LightingSettings>("Lighting");
             EXPECT_TRUE(Near(l->ambientSkyColor, kNight));
             EXPECT_TRUE(Near(l->fogColor, kRed));
             EXPECT_EQ(l->skybox, LightingSettings::SkyboxMode::Color);
         },
         [&] {
             auto* l = In<LightingSettings>("Lighting");
             EXPECT_TRUE(Near(l->ambientSkyColor, Color::White()));
             EXPECT_TRUE(Near(l->fogColor, Color::White()));
             // The data names only skyBoxEnd, so Gradient is not something the trigger was told to
             // go back to.
             EXPECT_EQ(l->skybox, LightingSettings::SkyboxMode::Gradient) << "the start sky";
         }},
        {"TriggerChangeDirectionalLight",
         R"([{"name": "Sun", "components": [{"type": "Light"}]},
             {"name": "T", "components": [{"type": "TriggerChangeDirectionalLight", "myLight": "Sun",
              "triggerTime": 0.25}]}])",
         Frames(0.25f), [&] { EXPECT_TRUE(Near(In<Light>("Sun")->color, Color::Black())); },
         [&] { EXPECT_TRUE(Near(In<Light>("Sun")->color, Color::White())); }},
        {"TriggerDestruction",
         R"([{"name": "T", "components": [{"type": "TriggerDestruction", "explosions": ["T/Blast"], "startWait": 0.1,
              "explodeWait": 0.1, "shakeScreen": true}], "children": [{"name": "Blast", "active": false}]}])",
         Frames(0.2f) + 1,
         [&] {
             // Blast was a child of T and is now found by its bare name at the scene root. Left
             // under T, it would have been removed along with it.
             ASSERT_TRUE(loaded->Find("Blast")) << "set loose before its parent went";
             EXPECT_TRUE(loaded->Find("Blast")->ActiveSelf());
             // The two waits of 0.1 seconds are over after about 12 frames and 14 are stepped. T
             // is gone by then, which is why this row has no reset check.
             EXPECT_EQ(loaded->Find("T"), nullptr);
             EXPECT_TRUE(camera->cameraShaking);
             EXPECT_EQ(Sent(HapticsService::Effect::HeavyTap), 1);
         },
         nullptr},
        {"TriggerPeriodicExplosions",
         R"([{"name": "T", "components": [{"type": "TriggerPeriodicExplosions", "randomTimeRange": [0.1, 0.1]}]}])",
         Frames(0.1f),
         [&] {
             EXPECT_TRUE(Played(audio->explosionSFX));
             // Frames(0.1f) is 7 frames: the first explosion comes at once, the second after 6,
             // and a third would need about 12.
             EXPECT_EQ(Sent(HapticsService::Effect::MediumTap), 2) << "at once and after one wait";
             EXPECT_TRUE(camera->cameraShaking);
         },
         [&] {
             // The count is taken first because the service adds up all taps since the case began.
             // A wait that had started may still end in one more tap.
             const int taps = Sent(HapticsService::Effect::MediumTap);
             Step(Frames(0.3f));
             EXPECT_LE(Sent(HapticsService::Effect::MediumTap), taps + 1) << "at most the wait under way ends";
             const int after = Sent(HapticsService::Effect::MediumTap);
             // Another 19 frames would hold about three waits of 0.1 seconds, so an unchanged
             // count shows the loop has ended.
             Step(Frames(0.3f));
             EXPECT_EQ(Sent(HapticsService::Effect::MediumTap), after);
         }},
        {"TriggerGuns",
         R"([{"name": "Gun 0", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false,
              "duration": 1, "startLifetime": [1, 1]}]},
             {"name": "Gun 1", "rotation": [0, 0, 7], "components": [{"type": "ParticleSystem", "playOnAwake": false,
              "looping": false, "duration": 1, "startLifetime": [1, 1]}]},
             {"name": "T", "components": [{"type": "TriggerGuns", "guns": ["Gun 0", "Gun 1"], "firingTime": 0.1,
              "waitRange": [0.2, 0.2]}]}])",
         0,
         [&] {
             // The number is the gun's index in the list: gun 0 opens in the same call, while gun
             // 1 first waits 0.2 seconds.
             EXPECT_TRUE(In<ParticleSystem>("Gun 0")->IsPlaying()) << "even guns open at once";
             EXPECT_FALSE(In<ParticleSystem>("Gun 1")->IsPlaying());
             Step(Frames(0.2f));
             EXPECT_TRUE(In<ParticleSystem>("Gun 1")->IsPlaying());
             // Forward started at +z. The default ranges stay within 6 and 8 degrees of a straight
             // half turn, which leaves z near -0.985 at the outside, so -0.9 holds for any draw.
             EXPECT_LT(loaded->Find("Gun 1")->Forward().z, -0.9f) << "aimed about 180 degrees over";
             EXPECT_TRUE(log.Contains(Log::Level::Info, "Starting 1"));
             EXPECT_TRUE(log.Contains(Log::Level::Info, "Shooting 1"));
         },
         [&] {
             // The guns do not have to stop in the frame of the reset; 31 frames are allowed for
             // both to report their end.
             Step(Frames(0.5f));
             EXPECT_TRUE(log.Contains(Log::Level::Info, "Ending 0"));
             EXPECT_TRUE(log.Contains(Log::Level::Info, "Ending 1"));
         }},
        {"TriggerFlashReveal",
         R"([{"name": "Flash 0", "active": false, "components": [{"type": "Light", "intensity": 2, "enabled": false}]},
             {"name": "Flash 1", "active": false, "components": [{"type": "Light", "intensity": 3, "enabled": false}]},
             {"name": "Stencil"},
             {"name": "T", "components": [{"type": "TriggerFlashReveal", "flash0": "Flash 0", "flash1": "Flash 1",
              "stencil": "Stencil", "flashTime": 0.2, "flashWaitRange": [0.1, 0.1]}]}])",
         0,
         [&] {
             // The data leaves the stencil active, so being inactive here is the trigger's doing.
             // It shows again with the first flash.
             EXPECT_FALSE(loaded->Find("Stencil")->ActiveSelf()) << "hidden when first run";
             EXPECT_TRUE(StepUntil([&] { return loaded->Find("Stencil")->ActiveSelf(); }, 30));
             EXPECT_TRUE(In<Light>("Flash 0")->Enabled());
             EXPECT_TRUE(Played(audio->shutterSFX));
             Step(3);
             // Flash 0 has an intensity of 2 in the data and that is its ceiling. Three frames
             // into a flash of 0.2 seconds (12 frames) it must still be lit.
             EXPECT_GT(In<Light>("Flash 0")->intensity, 0);
             EXPECT_LE(In<Light>("Flash 0")->intensity, 2);
             EXPECT_TRUE(StepUntil([&] { return In<Light>("Flash 1")->Enabled(); }, 60)) << "then the other";
         },
         [&] {
             // Called only for its side effect: it marks the last shutter sound as seen, so the
             // checks below react to new ones alone.
             Played(audio->shutterSFX);
             Step(Frames(0.6f));
             EXPECT_FALSE(loaded->Find("Stencil")->ActiveSelf());
             EXPECT_FALSE(Played(audio->shutterSFX));
             // The first 37 frames let a running flash finish. These 31 cover several waits of 0.1
             // seconds, in which a loop still alive would be heard.
             Step(Frames(0.5f));
             EXPECT_FALSE(Played(audio->shutterSFX)) << "no more flashes";
         }},
        {"TriggerPortalRoom",
         R"([{"name": "Room Wall", "layer": 3}, {"name": "Door Frame"},
             {"name": "T", "components": [{"type": "TriggerPortalRoom", "overlappingDefaultMeshGOs": ["Room Wall"],
              "blockingDefaultMeshGOs": ["Door Frame"], "backgroundColor": [0.2, 0.3, 0.4, 1]}]}])",
         20,
         [&] {
             // The two lists go to different layers: overlapping meshes to 6 and blocking ones to
             // 12. The wall starts on 3, so that restoring the old layer can be told apart from
             // falling back to 0.
             EXPECT_EQ(loaded->Find("Room Wall")->Layer(), 6);
             EXPECT_EQ(loaded->Find("Door Frame")->Layer(), 12);
             EXPECT_TRUE(level->applyPortalLayerVisibility) << "characters only through the window";
             EXPECT_EQ(ui->backGroundImage->color, (Color{0.2f, 0.3f, 0.4f, 1}));
             EXPECT_TRUE(ui->backgroundPanel->Owner()->ActiveSelf());
             // This scene has no destination trigger, so it is the portal room itself that brings
             // up the banner, and its reset must take it down again.
             EXPECT_TRUE(ui->destinationUI->Owner()->ActiveSelf());
         },
         [&] {
             EXPECT_EQ(loaded->Find("Room Wall")->Layer(), 3) << "the layer it had, not 0";
             EXPECT_EQ(loaded->Find("Door Frame")->Layer(), 0);
             EXPECT_FALSE(level->applyPortalLayerVisibility);
             EXPECT_EQ(loaded->Find("T"), nullptr);
             EXPECT_FALSE(ui->backgroundPanel->Owner()->ActiveSelf());
             EXPECT_FALSE(ui->destinationUI->Owner()->ActiveSelf());
         }},
    };
    // The order within a round matters: load, one frame for start-up, trigger, frames, check, then
    // the same for the reset, and unload at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log.Clear();
        ASSERT_TRUE(Load(c.objects)) << ::testing::PrintToString(errors);
        auto* trigger = In<Triggerable>("T");
        ASSERT_TRUE(trigger);
        // Guards the table itself: In returns a trigger of whatever kind sits on T, and this makes
        // sure it is the one the row claims to test.
        EXPECT_STREQ(trigger->TypeName(), c.kind);
        Step();
        GameControl::Interact(InteractPlayer(trigger, 0, false));
        Step(c.framesAfter);
        c.afterTrigger();
        if (c.afterReset) {
            Step();
            // Looked up again rather than reusing `trigger`, because a kind may have removed its
            // own object in the meantime and the old pointer would dangle.
            if (Triggerable* still = In<Triggerable>("T")) GameControl::Interact(InteractPlayer(still, 0, true));
            Step(c.framesAfter);
            c.afterReset();
        }
        // Unloading stops loops and timers of this case, such as the periodic explosions, before
        // they can tap or play into the next one.
        engine.Scenes().UnloadSceneNow(loaded);
        // A new service starts with an empty record, so the exact tap counts in each row begin at
        // zero. The pointer has to be taken anew along with it.
        haptics = &Services::Install<HeadlessHapticsService>();
        haptics->SetEnabled(true);
        Step();
    }
}

// Defaults a designer relies on when a field is left out.
TEST_F(OtherTriggers, DesignerDefaults) {
    // One object carries all the kinds with no fields set. No frame is stepped before reading,
    // since the directional-light trigger removes itself when it has no light.
    ASSERT_TRUE(
        Load(R"([{"name": "T", "components": [{"type": "TriggerCameraShake"}, {"type": "TriggerDestinationText"},
        {"type": "TriggerPeriodicExplosions"}, {"type": "TriggerGuns"}, {"type": "TriggerArrowFlight"},
        {"type": "ModifyLighting"}, {"type": "TriggerChangeDirectionalLight"}, {"type": "TriggerPortalRoom"},
        {"type": "TriggerSpinObject"}, {"type": "TriggerExplodeBodies"}, {"type": "TriggerCarriageSmash"},
        {"type": "TriggerDinoAnim"}, {"type": "TriggerFlashReveal"}, {"type": "TriggerDestruction"}]}])"))
        << ::testing::PrintToString(errors);
    SceneObject* t = loaded->Find("T");
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerCameraShake>()->shakeTime, 0.25f);
    EXPECT_TRUE(t->GetComponent<TriggerCameraShake>()->vibrate);
    EXPECT_EQ(t->GetComponent<TriggerDestinationText>()->destinationString, "DESTINATION\nTHE PAST!");
    auto* bangs = t->GetComponent<TriggerPeriodicExplosions>();
    EXPECT_EQ(bangs->randomTimeRange, Vec2(5, 15));
    EXPECT_EQ(bangs->explosionSound, TriggerSFX::TriggerSFXNames::Explosion);
    EXPECT_TRUE(bangs->haptic && bangs->sfx);
    auto* guns = t->GetComponent<TriggerGuns>();
    EXPECT_FLOAT_EQ(guns->firingTime, 2.5f);
    // The range is centred on 180, a half turn with up to 6 degrees of scatter either way.
    EXPECT_EQ(guns->xRotationRange, Vec2(174, 186));
    EXPECT_EQ(guns->yRotationRange, Vec2(-8, 3));
    EXPECT_EQ(t->GetComponent<TriggerArrowFlight>()->maxArrows, 5);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerArrowFlight>()->forwardSpeed, 16);
    // Shorter than one frame at 60 a second (about 0.0167), so a blend with no time given is over
    // almost at once.
    EXPECT_FLOAT_EQ(t->GetComponent<ModifyLighting>()->triggerTime, 0.01f);
    // A negative delay means no wait: the scenes that leave it out start to blend as soon as they
    // are triggered.
    EXPECT_FLOAT_EQ(t->GetComponent<ModifyLighting>()->startDelay, -1);
    EXPECT_EQ(t->GetComponent<TriggerChangeDirectionalLight>()->colorEnd, Color::Black());
    EXPECT_TRUE(Near(t->GetComponent<TriggerPortalRoom>()->backgroundColor, Color{0.929f, 0.929f, 0.929f, 1}));
    EXPECT_EQ(t->GetComponent<TriggerSpinObject>()->rotatePoint, Vec3(0, 1.8f, 0));
    // 1440 degrees a second is four full turns.
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerSpinObject>()->rotateSpeed, 1440);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerExplodeBodies>()->forceStrength, 10);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerExplodeBodies>()->torqueStrength, 6);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerCarriageSmash>()->destroyTime, 6);
    EXPECT_EQ(t->GetComponent<TriggerDinoAnim>()->triggerAnim, DinoAnim::Anim::Running);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerFlashReveal>()->flashTime, 0.25f);
    EXPECT_FLOAT_EQ(t->GetComponent<TriggerDestruction>()->screenShakeTime, 0.5f);
}

// The sound trigger plays every name; the explosion loop plays the same clips, except the boop and the
// doorbell, which play nothing there (it still taps and shakes).
TEST_F(OtherTriggers, SoundTableOfTheSoundTriggerAgainstTheExplosionLoop) {
    using Names = TriggerSFX::TriggerSFXNames;
    auto* sfx = Make("Sound")->AddComponent<TriggerSFX>();
    auto* bangs = Make("Bangs")->AddComponent<TriggerPeriodicExplosions>();
    // The position in this table is the numeric value of the name, so a new sound has to be added
    // at the same place here as in the enum. The size check catches a missing entry, and the
    // ClipFor check below a wrong order.
    const std::vector<AudioClipInfo*> table = {
        &audio->portalSFX,      &audio->explosionSFX,  &audio->shipCrashSFX, &audio->choirSFX, &audio->heavyPunchSFX,
        &audio->waterImpactSFX, &audio->pistolShotSFX, &audio->carCrashSFX,  &audio->boopSFX,  &audio->doorbellSFX};
    ASSERT_EQ(static_cast<int>(table.size()), TriggerSFX::kNameCount);
    // Asks about all the clips, not just the expected one, so a wrong extra sound shows up too.
    // Asking also marks them as seen, which gives the next call a fresh start.
    auto playedNow = [&] {
        std::vector<int> played;
        for (size_t i = 0; i < table.size(); ++i)
            if (Played(*table[i])) played.push_back(static_cast<int>(i));
        return played;
    };
    for (int n = 0; n < TriggerSFX::kNameCount; ++n) {
        SCOPED_TRACE(n);
        const auto name = static_cast<Names>(n);
        EXPECT_EQ(TriggerSFX::ClipFor(*audio, name), table[n]);
        sfx->sfxToPlay = name;
        sfx->Trigger();
        EXPECT_EQ(playedNow(), std::vector<int>{n});
        // Game time must move on here. The explosion loop is about to play the same clip, and
        // Played tells two plays apart only by their time stamps.
        Step();

        const bool silentThere = name == Names::Boop || name == Names::Doorbell;
        EXPECT_EQ(TriggerPeriodicExplosions::ExplosionClipFor(*audio, name), silentThere ? nullptr : table[n]);
        // Taps add up over the whole test, so each round compares against the count just before
        // its own explosion.
        const int taps = Sent(HapticsService::Effect::MediumTap);
        bangs->explosionSound = name;
        bangs->Trigger();
        // The first explosion comes within Trigger itself, so it can be read without a step. The
        // next is at least 5 seconds off by default, which leaves exactly one sound and one tap to
        // count.
        EXPECT_EQ(playedNow(), silentThere ? std::vector<int>{} : std::vector<int>{n});
        EXPECT_EQ(Sent(HapticsService::Effect::MediumTap), taps + 1);
        EXPECT_TRUE(camera->cameraShaking);
        // Ends this round's loop before the same component is started with another sound; the
        // frames after it keep the rounds apart.
        bangs->ResetTrigger();
        Step(Frames(0.6f));
    }
}

// A volley asked for at a level's start, before the ring of arrows exists, flies once it does; the sixth
// arrow of five takes back the first, whose flight stops where it was.
TEST_F(OtherTriggers, ArrowFlightQueuesEarlyShotsAndReusesTheRing) {
    // With no current level the arrows cannot be made yet, which is the state an early shot meets.
    GameSession::Current().level.Reset();
    std::string error;
    auto arrow = SceneLoader::TemplateFromText("Arrow", R"({"name": "Arrow"})", "arrow.json", error);
    ASSERT_TRUE(arrow) << error;
    ASSERT_TRUE(Load(R"([{"name": "Launcher", "position": [0, 1, 0]},
        {"name": "T", "position": [0, 1, 30], "components": [{"type": "TriggerArrowFlight", "arrowInWorld": "Launcher",
         "forwardSpeed": 10, "targetWidth": 0}]}])"))
        << ::testing::PrintToString(errors);
    auto* volley = In<TriggerArrowFlight>("T");
    // Handed over after the load but before the first frame, so the launcher has its template by
    // the time it makes the arrows.
    volley->arrowTemplate = AssetRef<TemplateAsset>(arrow);
    Step();
    volley->Trigger();
    // The shot is accepted without an arrow to fly and without an error; it has to wait for the
    // ring.
    EXPECT_FALSE(volley->PoolReady());
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    MakeLevelCurrent();
    Step(2);
    ASSERT_TRUE(volley->PoolReady());
    // The scene does not set maxArrows, so this is the default of 5.
    ASSERT_EQ(volley->arrowPool.size(), 5u);
    EXPECT_EQ(volley->arrowTotal, 1) << "the early shot was flown";
    SceneObject* first = volley->arrowPool[0].Get();
    EXPECT_TRUE(first->ActiveSelf());
    Step(30);
    const float firstFlown = first->Position().z;
    // 30 frames at 10 units a second make 5 units. The looser limit of 4 allows for the frame or
    // two in which the queued shot got going.
    EXPECT_GT(firstFlown, 4);
    for (int i = 0; i < 4; ++i) volley->Trigger();
    // Four more make five flights in all, and the index has wrapped from the last slot back to 0.
    EXPECT_EQ(volley->nextArrow, 0);
    Step(5);
    volley->Trigger();  // the sixth flight takes arrow 0
    EXPECT_EQ(volley->arrowTotal, 6);
    // Checked before any step, so the arrow must be moved back within the call itself.
    EXPECT_TRUE(Near(first->Position(), {0, 1, 0})) << "back at the launch point";
    Step(30);
    // Half a second at 10 units a second is 5. If the first flight were still pushing the same
    // arrow too, it would be well beyond that.
    EXPECT_NEAR(first->Position().z, 5, 0.3f) << "flown once, by its new flight only";
    // 30 units at 10 a second take 180 frames, so 300 are plenty for all flights to end. With
    // targetWidth 0 the landing point is exactly T's own position.
    Step(300);
    EXPECT_TRUE(Near(volley->arrowPool[1]->Position(), {0, 1, 30})) << "an arrow arrives and stays";
}

// Pieces blown from their own point: a body sitting on the explosion point goes straight up instead of
// getting an undefined direction.
TEST_F(OtherTriggers, ExplodingFromABodysOwnPointSendsItUp) {
    // The crate and explodeFrom are the same point, so the offset between them has length zero,
    // and dividing by that length would give NaN.
    ASSERT_TRUE(Load(R"([{"name": "Crate", "position": [2, 0, 2], "components": [{"type": "SphereCollider",
        "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
        {"name": "T", "components": [{"type": "TriggerExplodeBodies", "rigidbodies": ["Crate"], "explodeFrom": [2, 0, 2],
         "forceStrength": 3, "screenShakeTime": 0}]}])"))
        << ::testing::PrintToString(errors);
    Step();
    auto* t = In<TriggerExplodeBodies>("T");
    t->Trigger();
    ASSERT_EQ(t->explodeDirection.size(), 1u);
    EXPECT_EQ(t->explodeDirection[0], Axis::Up);
    // A NaN velocity would spread through the physics step, so it is ruled out in each component
    // before the size is compared with forceStrength.
    const Vec3 v = In<Rigidbody>("Crate")->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(v.y, 3, 1e-3f);
    EXPECT_FALSE(camera->cameraShaking) << "no shake asked";
}

// A lighting trigger repeated once the blend is at its end stays at the end; a reset half-way turns back
// from where it stands.
TEST_F(OtherTriggers, LightingBlendsNeverJumpBack) {
    ASSERT_TRUE(Load(R"([{"name": "Lighting", "components": [{"type": "LightingSettings"}]},
        {"name": "Sun", "components": [{"type": "Light"}]},
        {"name": "T", "components": [{"type": "ModifyLighting", "changeSky": true, "triggerTime": 1,
          "skyColorStart": [1, 1, 1, 1], "skyColorEnd": [0, 0, 0, 1]},
          {"type": "TriggerChangeDirectionalLight", "myLight": "Sun", "triggerTime": 1}]}])"))
        << ::testing::PrintToString(errors);
    auto* lighting = In<ModifyLighting>("T");
    auto* sun = In<TriggerChangeDirectionalLight>("T");
    auto* settings = In<LightingSettings>("Lighting");
    Step();
    // The sky goes from white to black, so one channel is enough to read the blend: 1 at the start
    // and 0 at the end. The sun is read the same way.
    auto skyGrey = [&] { return settings->ambientSkyColor.r; };
    auto sunGrey = [&] { return In<Light>("Sun")->color.r; };
    lighting->Trigger();
    sun->Trigger();
    Step(Frames(1));
    ASSERT_NEAR(skyGrey(), 0, 1e-5f);
    ASSERT_NEAR(sunGrey(), 0, 1e-5f);
    // Triggered again while already at the end. A blend that started over would show white in one
    // of the next frames, hence the check in each of the ten.
    lighting->Trigger();
    sun->Trigger();
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_NEAR(skyGrey(), 0, 1e-5f) << "frame " << i;
        EXPECT_NEAR(sunGrey(), 0, 1e-5f) << "frame " << i;
    }
    lighting->ResetTrigger();
    sun->ResetTrigger();
    // 30 frames are half of the one-second blend, so the way back stands at 0.5. The tolerance of
    // 0.05 is worth three frames.
    Step(30);
    EXPECT_NEAR(skyGrey(), 0.5f, 0.05f);
    lighting->Trigger();
    sun->Trigger();
    // A single frame is enough to tell: starting over from skyColorStart would read close to 1
    // here instead of 0.5.
    Step();
    EXPECT_NEAR(skyGrey(), 0.5f, 0.05f) << "turned back from the middle";
    EXPECT_NEAR(sunGrey(), 0.5f, 0.05f);
    // Only half the way is left, so 31 frames finish it, where a full blend would need 60.
    Step(Frames(0.5f));
    EXPECT_NEAR(skyGrey(), 0, 1e-5f);
    EXPECT_FALSE(lighting->changing);
}

// Without its light the directional-light trigger says so once and removes itself; with a start delay the
// lighting waits before it begins.
TEST_F(OtherTriggers, LightingTriggerFaults) {
    ASSERT_TRUE(Load(R"([{"name": "Lighting", "components": [{"type": "LightingSettings"}]},
        {"name": "T", "components": [{"type": "TriggerChangeDirectionalLight"},
         {"type": "ModifyLighting", "changeFog": true, "startDelay": 0.5, "fogColorEnd": [1, 0, 0, 1]}]}])"))
        << ::testing::PrintToString(errors);
    Step(2);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Light Missing"));
    // Only the faulty component goes. The lighting trigger on the same object stays and is used
    // right below.
    EXPECT_EQ(In<TriggerChangeDirectionalLight>("T"), nullptr);
    auto* settings = In<LightingSettings>("Lighting");
    const Color before = settings->fogColor;
    In<ModifyLighting>("T")->Trigger();
    // 25 frames, short of the 30 that the delay of 0.5 seconds takes.
    Step(Frames(0.4f));
    EXPECT_EQ(settings->fogColor, before) << "still waiting";
    // 13 more make 38 frames, past the delay. The blend itself uses the default time and needs
    // next to nothing.
    Step(Frames(0.2f));
    EXPECT_TRUE(Near(settings->fogColor, kRed));
}

// One smash: a second trigger neither pushes again nor starts another removal.
TEST_F(OtherTriggers, CarriageSmashesOnce) {
    ASSERT_TRUE(Load(R"([{"name": "Cart", "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "TriggerCarriageSmash", "rb": "Cart", "forceVector": [2, 0, 0], "destroyTime": 1}]}])"))
        << ::testing::PrintToString(errors);
    // The smash switches on the body's own gravity; with none in the world, the cart drifts along
    // x and does not fall during the wait.
    Physics::SetGravity(Vec3(0.0f));
    auto* smash = In<TriggerCarriageSmash>("Cart");
    Step();
    smash->Trigger();
    // A second push of 2 would add up to a velocity of 4, which the check below would catch.
    smash->Trigger();
    EXPECT_TRUE(smash->Smashed());
    EXPECT_NEAR(In<Rigidbody>("Cart")->Velocity().x, 2, 1e-3f) << "pushed once";
    // 55 frames, just short of the 60 that destroyTime asks for; the 13 after it go past that
    // point.
    Step(Frames(0.9f));
    EXPECT_TRUE(loaded->Find("Cart"));
    Step(Frames(0.2f));
    EXPECT_EQ(loaded->Find("Cart"), nullptr);
}

// A portal room placed for the level's first section keeps the room while that section plays; met in a later
// section, the player is already past it and it is left at once.
TEST_F(OtherTriggers, PortalRoomAtStartStaysOnlyInTheFirstSection) {
    // The same scene is loaded twice and only the level's current section differs, so any
    // difference in the outcome comes from that.
    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        level->currentSection = section;
        ASSERT_TRUE(Load(R"([{"name": "Wall", "layer": 2},
            {"name": "T", "components": [{"type": "TriggerPortalRoom", "portalAtStart": true,
             "overlappingDefaultMeshGOs": ["Wall"]}]}])"))
            << ::testing::PrintToString(errors);
        Step(2);
        // In section 0 the trigger is still there and the wall sits on the portal layer 6. In
        // section 1 the trigger has removed itself and the wall is on its own layer 2.
        EXPECT_EQ(loaded->Find("T") != nullptr, section == 0);
        EXPECT_EQ(loaded->Find("Wall")->Layer(), section == 0 ? 6 : 2);
        EXPECT_EQ(level->applyPortalLayerVisibility, section == 0);
        level->PortalLayerVisibility(true);
        engine.Scenes().UnloadSceneNow(loaded);
    }
}

// Asking a reset of a kind that has none is refused when the level loads, wherever the record sits; the
// kinds that do reset are fine.
TEST_F(OtherTriggers, ResetOfAKindWithoutOneIsADataFault) {
    // These kinds have no reset. The kind's name is spliced into the scene text, so all of them go
    // through the same record.
    for (const char* kind : {"TriggerCarriageSmash", "TriggerDestruction", "TriggerArrowFlight"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(LoadFails(std::string(R"([{"name": "Smash", "components": [{"type": ")") + kind + R"("}]},
            {"name": "Hook", "components": [{"type": "InteractOnVictory", "interactions": [
             {"triggerable": "Smash", "resetTrigger": true}]}]}])"));
        // AllOf inside Contains asks for one message that holds both the kind and the reason, not
        // two messages with one each.
        EXPECT_THAT(errors, ::testing::Contains(::testing::AllOf(::testing::HasSubstr(kind),
                                                                 ::testing::HasSubstr("does not support"))));
    }
    // The smash kind loads here with a plain trigger record, which shows that it is the reset flag
    // that is refused and not the kind.
    EXPECT_TRUE(Load(R"([{"name": "Smash", "components": [{"type": "TriggerCarriageSmash"}]},
        {"name": "Lamp", "components": [{"type": "TriggerActivateObject"}]},
        {"name": "Hook", "components": [{"type": "InteractOnVictory", "interactions": [
         {"triggerable": "Smash"}, {"triggerable": "Lamp", "resetTrigger": true}]}]}])"))
        << ::testing::PrintToString(errors);
}

// The era scene kinds as a level file places them (a volley from a castle wall, a stage coach smashed off the
// road, a ship's cannons), all set off by one victory: the arrows leave the slit for the ride, the coach flies
// and is gone after its time, the even cannons open at once, and the reset two seconds on ends the cannonade.
TEST_F(OtherTriggers, EraSceneFromItsFileFiresAtTheVictory) {
    std::string error;
    auto arrow = SceneLoader::TemplateFromText("Era Arrow", R"({"name": "Era Arrow"})", "arrow.json", error);
    ASSERT_TRUE(arrow) << error;
    // Added before the scene is built. Unlike the ring test, nothing here hands the template to
    // the launcher by hand.
    AssetDatabase::Instance().Add(TemplateAsset::kAssetKind, arrow);
    loaded = engine.Scenes().CreateScene("Era");
    ASSERT_TRUE(SceneLoader::BuildSceneFromFile(
        *loaded, std::string(ZV_SOURCE_DIR) + "/tests/triggers/data/era_triggers.json", errors))
        << ::testing::PrintToString(errors);
    // A separate list, since waking the objects could add or remove roots while they are being
    // walked.
    std::vector<SceneObject*> roots;
    for (const auto& r : loaded->Roots()) roots.push_back(r.get());
    for (SceneObject* r : roots) engine.Wake(r);
    // Set here so that the coach's arc does not depend on what gravity was before.
    Physics::SetGravity(Vec3(0, -9.81f, 0));
    Step(3);
    auto* volley = In<TriggerArrowFlight>("Volley");
    ASSERT_TRUE(volley->PoolReady());
    ASSERT_EQ(volley->arrowPool.size(), 3u);
    for (const Ref<SceneObject>& a : volley->arrowPool) EXPECT_FALSE(a->ActiveSelf());

    // The records without a delay fire inside this call, so the checks down to the coach need no
    // frame in between.
    GameSession::Current().OnVictory.Raise();
    SceneObject* first = volley->arrowPool[0].Get();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(Near(first->Position(), {0, 6, 29}));
    // Cannons follow the even and odd rule of the guns: 0 and 2 open at once, 1 waits its turn.
    EXPECT_TRUE(In<ParticleSystem>("Pirate Ship/Cannon 0")->IsPlaying());
    EXPECT_FALSE(In<ParticleSystem>("Pirate Ship/Cannon 1")->IsPlaying());
    EXPECT_TRUE(In<ParticleSystem>("Pirate Ship/Cannon 2")->IsPlaying());
    EXPECT_FALSE(In<Rigidbody>("Stage Coach")->IsKinematic());
    // A quarter of a second, early enough that the coach is still above the road before gravity
    // brings it down.
    Step(15);
    EXPECT_GT(loaded->Find("Stage Coach")->Position().y, 0.75f) << "thrown up off the road";
    EXPECT_GT(loaded->Find("Stage Coach")->Position().x, 6);
    Step(75);
    // After 90 frames (1.5 seconds) the arrow has to be within 0.375 units of the ride.
    EXPECT_LT(glm::length(first->Position() - Vec3(0, 1.5f, 4)), 0.25f * 1.5f) << "the arrow reached the ride";
    // This brings the total to 210 frames, or 3.5 seconds after the victory, by which time the odd
    // cannon must have fired.
    Step(120);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Shooting 1"));
    // At 270 frames, or 4.5 seconds, both the reset at two seconds and the coach's three seconds
    // are well past.
    Step(60);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Ending 0"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Ending 1"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Ending 2"));
    EXPECT_EQ(loaded->Find("Stage Coach"), nullptr) << "removed after its three seconds";
}
