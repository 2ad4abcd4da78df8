/*
 * Runs the escape chain of the king from the shipped level file, so it checks the scene's data
 * together with the launch action. The fixture builds the stage first, loads the level through the
 * scene manager and steps twice. The test then starts the chain by hand and compares positions
 * during the flight and after the landing.
 */
#include "characters/BossFixture.h"

#include "platform/engine/Scene.h"
#include "scripted_actions/SarcoLaunch.h"

using namespace zv;
using namespace zv::test;
using S = Character::Status;

namespace {

// The Royal Procession as it ships, loaded beside a stage with a speech panel: its Zozez Evur escapes by the
// golden sarcophagus.
class EgyptEscape : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        MakeStage();
        levelObject->SetActive(true);
        const std::string path = std::string(ZV_SOURCE_DIR) + "/content/scenes/egypt_5.json";
        std::vector<SceneManager::BuildEntry> entries(1);
        entries[0].name = "egypt_5.json";
        // The manager keeps this function, so the path is captured by value, while load errors go
        // to a member that outlives SetUp.
        entries[0].build = [this, path](Scene& into) { return SceneLoader::BuildSceneFromFile(into, path, errors); };
        engine.Scenes().SetBuildList(std::move(entries));
        ASSERT_NE(engine.Scenes().LoadScene(0, true), nullptr);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        Step(2);
    }
    // Returns the first component of the type whose owner has this name, or null if there is none.
    template <typename T>
    T* Find(const std::string& name) {
        for (T* c : engine.FindObjectsOfType<T>())
            if (c->Owner()->Name() == name) return c;
        return nullptr;
    }
    std::vector<std::string> errors;
};

// Out of sight the moment the sarcophagus takes off, it stands on the far bank beside the one that lands there.
TEST_F(EgyptEscape, TheKingRidesOffInTheSarcophagusAndStandsWhereTheOtherLands) {
    Character* king = Find<Character>("Zozez Evur");
    auto* launch = Find<SarcoLaunch>("Sarcophagus Launch");
    ASSERT_TRUE(king && launch);
    ASSERT_FALSE(king->scriptedEscape.empty());
    EXPECT_EQ(king->scriptedEscape.back().Get(), launch) << "the chain ends with the launch";
    // These are references, not plain pointers, so they turn empty once the objects are destroyed
    // and can still be tested at the end.
    const Ref<SceneObject> launched = launch->sarcoLaunch, landing = launch->sarcoLandGO;
    ASSERT_TRUE(launched && landing && launch->sarcoLandPosGO && launch->sarcoParticleGO);
    const Vec3 landAt = launch->sarcoLandPosGO->Position();
    const float startHeight = launched->Position().y;

    // The status has to match the one given to the chain, which would end once that status is
    // left.
    king->SetCurrentStatus(S::Dead);
    SequenceHandle run = king->StartSequence(king->RunScriptedActions(king->scriptedEscape, S::Dead));
    Step(Frames(1.0f));
    EXPECT_LT(king->Owner()->Position().y, -10) << "inside the flying sarcophagus, not left standing";
    ASSERT_TRUE(launched);
    EXPECT_GT(launched->Position().y, startHeight + 5);
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }, 60 * 15));
    Step(Frames(0.5f));
    EXPECT_FALSE(launched);
    EXPECT_FALSE(landing);
    EXPECT_TRUE(launch->sarcoParticleGO->ActiveSelf());
    const Vec3 at = king->Owner()->Position();
    EXPECT_NEAR(at.y, 0, 1e-3f) << "on the ground";
    // Both heights are set to zero, so this measures only the distance along the ground.
    EXPECT_LT(glm::length(Vec3(at.x, 0, at.z) - Vec3(landAt.x, 0, landAt.z)), 2.0f) << "beside the landing";
}

}  // namespace
