/*
 * Checks the chains of scripted actions that a character holds in its own fields, both as loaded
 * from level text and as started by changes of status. The loading tests build a scene from JSON
 * and then look at the resolved references, or wake the scene and step it. The status tests fill
 * the chain fields with probes, change the status through the character's own calls and step frame
 * by frame. The probes write their start, end or stop to a shared journal, so the order of its
 * entries shows how two chains overlap.
 */
#include "ScriptedActionFixture.h"

#include "core/GameTypes.h"
#include "scripted_actions/SAMoveWaypoints.h"
#include "scripted_actions/SAWaitForTrigger.h"

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using S = Character::Status;

class CharacterChains : public ScriptedActionFixture {};

// Chains are designer data: any action type is accepted by path and type, and the normal chain starts a
// frame after the character's start-up has found its level.
TEST_F(CharacterChains, LoadedNormalChainStartsAfterStartUp) {
    Scene* loaded = engine.Scenes().CreateScene("Level");
    std::vector<std::string> errors;
    // The gate carries two scripted actions, so its chain entries need the part after the # to say
    // which one is meant. The null between them is kept as an empty entry, which the running chain
    // steps over.
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": [
        {"name": "Gate", "components": [{"type": "SAWaitForTrigger"}, {"type": "SAEscapeBlock", "startDelay": 0.2}]},
        {"name": "Person", "components": [{"type": "Character", "characterSection": -1,
            "scriptedNormal": ["Gate#SAEscapeBlock", null, "Gate#SAWaitForTrigger"]}]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    auto* c = loaded->Find("Person")->GetComponent<Character>();
    auto* gate = loaded->Find("Gate")->GetComponent<SAWaitForTrigger>();
    ASSERT_EQ(c->scriptedNormal.size(), 3u);
    // The reference holds the base type, so the gate is cast to that base before the two pointers
    // are compared. Index 2 also shows that the null was not dropped while loading.
    EXPECT_EQ(c->scriptedNormal[2].Get(), static_cast<ScriptedAction*>(gate));
    // The roots are copied to a separate list, so the loop that wakes them does not walk the
    // scene's own container while start-up code runs.
    std::vector<SceneObject*> roots;
    for (const auto& r : loaded->Roots()) roots.push_back(r.get());
    // The game controller's own (the delayed remote-test report) run on; the chain's must all end.
    const int before = engine.Sequences().LiveCount();
    for (SceneObject* r : roots) engine.Wake(r);
    // At 60 frames a second the 0.2 second hold takes 12 frames, so 30 leave ample time for
    // start-up and for reaching the gate.
    Step(30);
    // The slot holds the index after the running action, not that of the running action itself:
    // entry 2 is waiting, so it reads 3.
    EXPECT_EQ(c->nextScriptedAction[0], 3) << "waiting at the gate, the last action";
    gate->TriggerScriptedAction(true);
    Step(2);
    // The live count is back at its value from before the wake, so neither the chain nor the
    // action inside it left a sequence running.
    EXPECT_EQ(engine.Sequences().LiveCount(), before);
}

TEST_F(CharacterChains, BadChainEntryFailsTheLoadNamingTheField) {
    // This scene is made directly instead of through the scene manager, as the test only needs the
    // build to fail and wakes nothing.
    Scene staging("Bad", -1);
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(staging, R"({"name": "Bad", "objects": [
        {"name": "Other", "components": [{"type": "TriggerCharacter"}]},
        {"name": "Person", "components": [{"type": "Character", "scriptedCower": ["Other"]}]}
    ]})",
                                                 "bad.json", errors));
    // One single message must hold both parts, the field and the type it wanted. The object does
    // exist, but its only component is not a scripted action.
    EXPECT_THAT(errors, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("scriptedCower"),
                                                             ::testing::HasSubstr("ScriptedAction"))));
}

TEST_F(CharacterChains, BeingShotStartsItsChainAndDeathAwaitsItsChainBeforeTheCount) {
    Character* c = Person("Alien");
    c->setInsideType = SkinManager::InsideType::Alien;
    // The two probes differ in length, 2 and 3 frames, so their ends cannot fall together and the
    // journal order is fixed.
    c->scriptedBeingShot = {Probe("Shot", 2, S::BeingShot)};
    c->scriptedDeath = {Probe("Fall", 3, S::Dead)};
    c->SetStatusBeingShot();
    EXPECT_EQ(c->GetCurrentStatus(), S::BeingShot);
    // SetStatusBeingShot has started its chain by itself, while SetStatusDead hands back a
    // sequence that the caller must start. That handle is what lets the test time the death.
    SequenceHandle death = c->StartSequence(c->SetStatusDead());
    EXPECT_EQ(FramesUntilEnd(death), 3);
    // The shot probe still finishes after the status has moved on to Dead, because it does not
    // check readiness. Both chains start before the first step, then end after 2 and 3 frames.
    EXPECT_THAT(journal, ElementsAre("Shot start", "Fall start", "Shot end", "Fall end"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "SetStatusDead"));
}

// The citizen's last watched enemy is zapped: it starts cowering and is set to flee in that same frame. Its
// cower action gives up at its next check and the escape route starts straight after, and runs to its end.
TEST_F(CharacterChains, CoweringReactionThenEscapeInTheSameFrame) {
    Character* alien = Person("Alien");
    alien->setInsideType = SkinManager::InsideType::Alien;
    Character* citizen = Person("Citizen");
    // The citizen is switched off while its fields are filled and on again afterwards, because
    // enabling it is what counts the enemies in reactTo. With one alien listed the count is 1, so
    // a single zap is enough to make it flee.
    citizen->SetEnabled(false);
    citizen->reactTo = {alien};
    // At 60 frames this probe outlasts the limits below, so a quick end of the cower chain can
    // only come from the readiness check.
    ProbeAction* cower = Probe("Cower", 60, S::Cowering);
    cower->checksReadiness = true;
    citizen->scriptedCower = {cower};
    SceneObject* exit = Make("Exit");
    exit->SetPosition({0, 0, 1});
    auto* flee = Action<SAMoveWaypoints>("Flee", S::Escaping);
    flee->moveWaypoints = {Waypoint(exit, {}, 0, 6, nullptr)};
    citizen->scriptedEscape = {flee};
    citizen->SetEnabled(true);
    ASSERT_EQ(citizen->enemiesTillEscape, 1);
    Step(3);

    // No frame is stepped between this call and the next two checks, so the cower action has
    // started and the status is already Escaping within the call itself.
    alien->TriggerReactions();
    EXPECT_EQ(citizen->GetCurrentStatus(), S::Escaping);
    EXPECT_THAT(journal, ElementsAre("Cower start"));
    int frames = 0;
    // Counts the frames until the citizen first leaves the origin. The cap of 10 ends the loop if
    // it does not move at all, and the check below then fails.
    while (citizen->Owner()->Position() == Vec3(0.0f) && frames < 10) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 3) << "the escape follows the cower chain at once";
    // The probe writes stop when it gives up and end when it runs its full length, so this tells a
    // cut from a finish.
    EXPECT_THAT(journal, ElementsAre("Cower start", "Cower stop"));
    EXPECT_TRUE(StepUntil([&] { return math::Arrived(citizen->Owner()->Position(), exit->Position()); }, 30));
    EXPECT_EQ(citizen->GetCurrentStatus(), S::Escaping);
}

// What a level designer writes: every action type, with its own fields, loads and takes its place in a chain.
TEST_F(CharacterChains, EveryActionLoadsFromLevelData) {
    // The types are registered before the build, since the level text refers to components by type
    // name.
    RegisterGameTypes();
    Scene* loaded = engine.Scenes().CreateScene("Level");
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": [
        {"name": "Node", "position": [0, 0, 3]},
        {"name": "Lamp", "components": [{"type": "CountingTrigger"}]},
        {"name": "Rope", "components": [{"type": "LineRenderer"}]},
        {"name": "Actions", "components": [
            {"type": "SAMoveWaypoints", "statusForAction": "Escaping", "movementAnim": "Sneak", "matchFinalRotation": false,
             "moveWaypoints": [{"node": "Node", "moveSpeed": 4, "triggers": [{"triggerable": "Lamp"}]}]},
            {"type": "SAEscapeTeleport", "teleportObject": "Node"},
            {"type": "SAEscapeSmoke", "sneakRoute": ["Node"], "sneakSpeed": 2},
            {"type": "SAEscapeDino", "dinoGO": "Node", "beforeBiteExpression": "Grinning", "afterBiteAnim": "Wave"},
            {"type": "SACraneEscape", "craneArm": "Node", "craneHook": "Node", "flyAwayVector": [0, 5, 5]},
            {"type": "SADaringRopeEscape", "xRopeCatch": 10, "ropeRenderer": "Rope", "flyingWaypoints": ["Node"]},
            {"type": "SASwing", "swingBEuler": [0, 0, 20]},
            {"type": "SASwingIn", "landGO": "Node", "ropeRenderer": "Rope", "landWait": 1},
            {"type": "SAPirateSwing", "offsetTime": 0.5, "ropeRenderer": "Rope"},
            {"type": "SAHorsebackEscape", "horseParent": "Node", "horseOffsetEuler": [0, 90, 0]},
            {"type": "SATeleportIn", "useStartAnimAfterTeleport": true},
            {"type": "SAFollowObject", "followObject": "Node", "manualOffset": [0, 1, 0]},
            {"type": "SAChangeEscapeRoute", "newEscapeRoute": ["Actions#SASwing"]},
            {"type": "SAChangeAnimation", "changeAnim": "Wave"},
            {"type": "SAAnimTrigger", "triggerA": true},
            {"type": "SAChangeExpression", "expression": "Angry"},
            {"type": "SASetAnimSpeed", "animSpeed": 2},
            {"type": "SASetRotation", "setRotation": [0, 45, 0]},
            {"type": "SASetYPosition", "yPosition": 3},
            {"type": "SAParent", "parentGO": "Node"},
            {"type": "SAInteract", "interactWith": [{"triggerable": "Lamp", "triggerDelay": 1}]},
            {"type": "SAModifyQuickDeath", "changeQuickDeathTo": false},
            {"type": "SARemoveCharacter", "withParticles": true},
            {"type": "ActivateKnockback", "suppressKnockback": true}
        ]},
        {"name": "Person", "components": [{"type": "Character", "characterSection": -1,
            "scriptedEscape": ["Actions#SAMoveWaypoints", "Actions#SARemoveCharacter", "Actions#ActivateKnockback"]}]}
    ]})",
                                                "level.json", errors))
        << ::testing::PrintToString(errors);
    SceneObject* actions = loaded->Find("Actions");
    // One for each entry in the Actions list above, ActivateKnockback included, so the number has
    // to change with the list.
    EXPECT_EQ(actions->GetComponents<ScriptedAction>().size(), 24u);
    auto* route = actions->GetComponent<SAMoveWaypoints>();
    ASSERT_EQ(route->moveWaypoints.size(), 1u);
    EXPECT_EQ(route->moveWaypoints[0].node.Get(), loaded->Find("Node"));
    EXPECT_EQ(route->movementAnim, Character::Anim::Sneak);
    EXPECT_EQ(route->statusForAction, S::Escaping);
    // The chain takes a movement, a removal and a knockback action alike, as the field asks only
    // for the common base type.
    EXPECT_EQ(loaded->Find("Person")->GetComponent<Character>()->scriptedEscape.size(), 3u);
}
