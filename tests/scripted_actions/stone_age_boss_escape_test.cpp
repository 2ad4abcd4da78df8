/*
 * Runs a shipped level to check that its data and the escape code agree in timing: a boulder moved
 * by its own route has to be beside the king at the moment the hit attaches him to it. The test
 * finds the king, the hit and the boulder in the loaded scene, starts the king's own escape chain,
 * and watches the distance until his parent becomes the rock. It then steps on to see him carried
 * away.
 */
#include "ShippedContent.h"
#include "support/EngineFixture.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/GameTypes.h"
#include "platform/data/Content.h"
#include "platform/engine/SceneManager.h"
#include "scripted_actions/SAKingHitByRock.h"
#include "triggers/MovingCar.h"

#include <algorithm>

namespace zv::test {
namespace {

// The stone age's boss level as it ships: once zapped and done ranting, the Zozez Evur's escape looses the
// boulder on the slope, and the boulder must reach the king as the hit picks him up, then carry him off.
class StoneAgeBossEscape : public EngineFixture {
protected:
    StoneAgeBossEscape() {
        // The game's types are registered before the content that uses them is loaded. The result
        // is kept in a field because a fatal assertion cannot be used in a constructor; the test
        // asserts it first.
        RegisterGameTypes();
        std::vector<std::string> errors;
        loaded = Content::Load(kShippedContent, errors);
        Make("Game")->AddComponent<GameControl>();
    }
    // The build index of a shipped level file, or -1.
    static int BuildIndexOf(const std::string& file) {
        // Entries are matched by their ending, so the folder in front does not matter. The size
        // test comes first because the unsigned subtraction would wrap for a shorter entry.
        const std::vector<std::string>& files = Content::BuildListFiles();
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].size() >= file.size() &&
                files[i].compare(files[i].size() - file.size(), file.size(), file) == 0)
                return static_cast<int>(i);
        return -1;
    }
    bool loaded = false;
};

TEST_F(StoneAgeBossEscape, TheBoulderReachesTheKingAsTheHitTakesHimAndCarriesHimOff) {
    ASSERT_TRUE(loaded);
    const int index = BuildIndexOf("scenes/stone_age_5.json");
    ASSERT_GE(index, 0);
    Scene* level = engine.Scenes().LoadScene(index, true);
    ASSERT_TRUE(level);
    Step(2);
    Character* king = nullptr;
    for (Character* c : engine.FindObjectsOfType<Character>())
        if (c->setInsideType == Skins::InsideType::AlienKing) king = c;
    ASSERT_TRUE(king);
    auto hits = engine.FindObjectsOfType<SAKingHitByRock>();
    ASSERT_EQ(hits.size(), 1u);
    SAKingHitByRock* hit = hits[0];
    ASSERT_TRUE(hit->rockParentGO);
    ASSERT_TRUE(std::find(king->scriptedEscape.begin(), king->scriptedEscape.end(), Ref<ChainStep>(hit)) !=
                king->scriptedEscape.end())
        << "the hit is the king's own escape";
    auto* boulder = hit->rockParentGO->GetComponent<MovingCar>();
    ASSERT_TRUE(boulder) << "the rock is moved by its route";

    // Taken before the escape starts, since the king moves with the rock later and every distance
    // is measured from where he stood.
    const Vec3 spot = king->Owner()->Position();
    const Ref<SceneObject> rock = hit->rockParentGO;
    // The chain is started for Dead, so the king is put in that status first; this stands in for
    // the zap.
    king->SetCurrentStatus(Character::Status::Dead);
    king->StartScriptedActions(king->scriptedEscape, Character::Status::Dead);
    float nearest = 1e9f;
    bool carried = false;
    for (int i = 0; i < Frames(6) && !carried; ++i) {
        Step();
        const Vec3 d = rock->Position() - spot;
        // Height is left out, so only the distance along the ground counts.
        nearest = std::min(nearest, glm::length(Vec2(d.x, d.z)));
        carried = king->Owner()->Parent() == rock.Get();
    }
    ASSERT_TRUE(carried) << "the king is on the rock";
    const Vec3 at = rock->Position() - spot;
    EXPECT_LT(glm::length(Vec2(at.x, at.z)), 1.5f) << "the rock is at the king's spot when it takes him";
    EXPECT_LT(nearest, 1.5f);
    Step(Frames(4));
    const Vec3 gone = king->Owner()->Position() - spot;
    EXPECT_GT(glm::length(Vec2(gone.x, gone.z)), 20) << "and rolls away with him";
}

}  // namespace
}  // namespace zv::test
