#include "Autoplay.h"
#include "BotGameFixture.h"

#include "audio/AudioManager.h"
#include "characters/AlienKing.h"
#include "characters/Character.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LightingSettings.h"
#include "scripted_actions/SACatapult.h"
#include "triggers/LadderFall.h"
#include "triggers/TriggerArrowFlight.h"
#include "triggers/TriggerFlashReveal.h"
#include "triggers/TriggerRam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace zv;

namespace {

// A middle ages level as it ships, played by the bot as the command line plays it: what its era props do is
// seen in play, and the level is still won.
class MiddleAgesLevelPlay : public test::BotGameFixture {
protected:
    MiddleAgesLevelPlay() : BotGameFixture(1) {}

    static float TurnedDegrees(const Quat& from, const Quat& to) {
        return glm::degrees(glm::angle(glm::inverse(from) * to));
    }
    static int ActiveCopiesOf(Engine& engine, const std::string& templateName) {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (o.SourceTemplate() == templateName && o.ActiveInHierarchy()) ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return n;
    }
    static Character* FindPerson(Engine& engine, const std::string& name) {
        for (Character* c : engine.FindObjectsOfType<Character>())
            if (c->Owner()->Name() == name) return c;
        return nullptr;
    }
};

// Cathedral Works: the hod carrier's ladder falls when he is zapped, the crane snatches the frightened mason
// up and away, and the Zozez Evur, zapped down, climbs into the catapult's bucket and is thrown over the
// cathedral once the arm has been wound back.
TEST_F(MiddleAgesLevelPlay, TheCathedralKingEscapesByTheCatapultAndTheCraneTakesTheMason) {
    UseCampaignOf({"content/scenes/middle_ages_5.json"});
    bool levered = false;
    float kingHighest = 0, masonHighest = 0, armTurned = 0, ladderTurned = 0;
    bool startsTaken = false;
    Quat armStart{1, 0, 0, 0}, ladderStart{1, 0, 0, 0};
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        SACatapult* catapult = engine.FindObjectOfType<SACatapult>();
        LadderFall* ladder = engine.FindObjectOfType<LadderFall>();
        if (!catapult || !catapult->catapultGO || !ladder) return;
        if (!startsTaken) {
            armStart = catapult->catapultGO->LocalRotation();
            ladderStart = ladder->Owner()->LocalRotation();
            startsTaken = true;
        }
        armTurned = std::max(armTurned, TurnedDegrees(armStart, catapult->catapultGO->LocalRotation()));
        ladderTurned = std::max(ladderTurned, TurnedDegrees(ladderStart, ladder->Owner()->LocalRotation()));
        if (AudioManager* a = AudioManager::inst.Get())
            levered = levered || std::isfinite(a->woodLeverSFX.lastPlayedTime);
        if (AlienKing* king = engine.FindObjectOfType<AlienKing>())
            if (king->myCharacter) kingHighest = std::max(kingHighest, king->myCharacter->Owner()->Position().y);
        if (Character* mason = FindPerson(engine, "Citizen - Mason at the Crane"))
            masonHighest = std::max(masonHighest, mason->Owner()->Position().y);
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_GT(ladderTurned, 60.0f) << "the ladder fell with its holder";
    EXPECT_GT(masonHighest, 1.5f) << "the crane lifted the mason";
    EXPECT_TRUE(levered) << "the catapult was wound back before it threw";
    EXPECT_GT(armTurned, 60.0f) << "the arm swung over";
    EXPECT_GT(kingHighest, 10.0f) << "the king was thrown clear";
}

// Castle Gate: at the gatehouse the townsfolk's ram swings into the gate and the archers on the wall loose a
// volley at the straw target, arrows flying from the wall.
TEST_F(MiddleAgesLevelPlay, TheCastleGateIsRammedAndTheArchersLooseTheirVolley) {
    UseCampaignOf({"content/scenes/middle_ages_2.json"});
    bool rammed = false;
    int arrowsInFlight = 0;
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        if (TriggerRam* ram = engine.FindObjectOfType<TriggerRam>()) rammed = rammed || ram->ramming;
        arrowsInFlight = std::max(arrowsInFlight, ActiveCopiesOf(engine, "MiddleAges_Arrow"));
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_TRUE(rammed);
    EXPECT_GE(arrowsInFlight, 2) << "a volley, not a single arrow";
}

// Torchlit Alley: night falls over the chandlery, and from then on the storm's lightning opens its window on the
// tavern yard, flash after flash, until the level is won.
TEST_F(MiddleAgesLevelPlay, NightFallsOverTheAlleyAndTheStormFlashesUntilTheLevelIsWon) {
    UseCampaignOf({"content/scenes/middle_ages_3.json"});
    float darkestSky = 1;
    int flashes = 0;
    bool windowWasOpen = false;
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        if (const LightingSettings* l = LightingSettings::Current())
            darkestSky = std::min(darkestSky, l->ambientSkyColor.b);
        TriggerFlashReveal* storm = engine.FindObjectOfType<TriggerFlashReveal>();
        const bool open = storm && storm->stencil && storm->stencil->ActiveSelf();
        if (open && !windowWasOpen) ++flashes;
        windowWasOpen = open;
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_LT(darkestSky, 0.35f) << "night fell";
    EXPECT_GE(flashes, 2) << "a storm, not one flash";
    TriggerFlashReveal* storm = engine.FindObjectOfType<TriggerFlashReveal>();
    ASSERT_TRUE(storm);
    EXPECT_FALSE(storm->flashing) << "the storm passed with the victory";
}

// Tournament Field: the squire beside the armourer and the jester swings away on the banner mast's rope once
// both are zapped, up over the pavilion and off the field.
TEST_F(MiddleAgesLevelPlay, TheSquireSwingsAwayOnTheRopeOnceTheAliensBesideHimAreZapped) {
    UseCampaignOf({"content/scenes/middle_ages_4.json"});
    float squireHighest = 0;
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        if (Character* squire = FindPerson(engine, "Citizen - Squire"))
            squireHighest = std::max(squireHighest, squire->Owner()->Position().y);
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_GT(squireHighest, 3.0f) << "up on the rope";
}

}  // namespace
