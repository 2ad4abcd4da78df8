#include "ScriptedActionFixture.h"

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
    ASSERT_TRUE(SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": [
        {"name": "Gate", "components": [{"type": "SAWaitForTrigger"}, {"type": "SAEscapeBlock", "startDelay": 0.2}]},
        {"name": "Person", "components": [{"type": "Character", "characterSection": -1,
            "scriptedNormal": ["Gate#SAEscapeBlock", null, "Gate#SAWaitForTrigger"]}]}
    ]})", "level.json", errors)) << ::testing::PrintToString(errors);
    auto* c = loaded->Find("Person")->GetComponent<Character>();
    auto* gate = loaded->Find("Gate")->GetComponent<SAWaitForTrigger>();
    ASSERT_EQ(c->scriptedNormal.size(), 3u);
    EXPECT_EQ(c->scriptedNormal[2].Get(), static_cast<ScriptedAction*>(gate));
    std::vector<SceneObject*> roots;
    for (const auto& r : loaded->Roots()) roots.push_back(r.get());
    for (SceneObject* r : roots) engine.Wake(r);
    Step(30);
    EXPECT_EQ(c->nextScriptedAction[0], 3) << "waiting at the gate, the last action";
    gate->TriggerScriptedAction(true);
    Step(2);
    EXPECT_EQ(engine.Sequences().LiveCount(), 0);
}

TEST_F(CharacterChains, BadChainEntryFailsTheLoadNamingTheField) {
    Scene staging("Bad", -1);
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(staging, R"({"name": "Bad", "objects": [
        {"name": "Other", "components": [{"type": "TriggerCharacter"}]},
        {"name": "Person", "components": [{"type": "Character", "scriptedCower": ["Other"]}]}
    ]})", "bad.json", errors));
    EXPECT_THAT(errors, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("scriptedCower"),
                                                               ::testing::HasSubstr("ScriptedAction"))));
}

TEST_F(CharacterChains, BeingShotStartsItsChainAndDeathAwaitsItsChainBeforeTheCount) {
    Character* c = Person("Alien");
    c->setInsideType = SkinManager::InsideType::Alien;
    c->scriptedBeingShot = {Probe("Shot", 2, S::BeingShot)};
    c->scriptedDeath = {Probe("Fall", 3, S::Dead)};
    c->SetStatusBeingShot();
    EXPECT_EQ(c->GetCurrentStatus(), S::BeingShot);
    SequenceHandle death = c->StartSequence(c->SetStatusDead());
    EXPECT_EQ(FramesUntilEnd(death), 3);
    EXPECT_THAT(journal, ElementsAre("Shot start", "Fall start", "Shot end", "Fall end"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "SetStatusDead"));
}
