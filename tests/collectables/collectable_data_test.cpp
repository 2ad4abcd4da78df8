/*
 * Feeds small levels written as JSON text to the scene loader and compares the errors it returns
 * with the exact messages expected. The first part varies the character that a crystal waits for,
 * and the second loads a gem filter with no mesh renderer named.
 */
#include "core/GameTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

// What the loader (and so `zorvane validate`) says of crystals whose prerequisites no play can meet, and of a
// gem filter without its mesh.
TEST(CollectableData, UnmeetablePrerequisitesAndAFilterWithoutItsMeshAreReported) {
    Engine engine;
    // The loader has to know the component types named in the text before it reads any of them.
    RegisterGameTypes();
    struct Case {
        const char* name;
        const char* objects;
        const char* error;  // empty: loads
    };
    // The prerequisite refers to the Character component on the object named Person, so each case
    // has to supply an object of that name.
    const std::string crystal =
        R"({"name": "Crystal", "components": [{"type": "CollectablePowerCrystal", "collectablePreReqs": [{"preReqCharacter": "Person#Character"}]}]})";
    for (
        const Case& c : {
            // The one case that has to load: an alien that can be zapped meets the prerequisite.
            Case{"an alien", R"({"name": "Person", "components": [{"type": "Character", "setInsideType": "Alien"}]})",
                 ""},
            Case{"a citizen", R"({"name": "Person", "components": [{"type": "Character", "setInsideType": "Human"}]})",
                 "level.json: Crystal: CollectablePowerCrystal.collectablePreReqs[0].preReqCharacter: a citizen can "
                 "never be dealt with (zapping one fails the level), so the crystal would never be revealed; name an "
                 "alien or a shootable object"},
            Case{
                "an invulnerable alien",
                R"({"name": "Person", "components": [{"type": "Character", "setInsideType": "Alien", "alwaysInvulnerable": true}]})",
                "level.json: Crystal: CollectablePowerCrystal.collectablePreReqs[0].preReqCharacter: an "
                "always-invulnerable character can never be zapped, so the crystal would never be revealed; name "
                "one that can be"},
        }) {
        SCOPED_TRACE(c.name);
        // A new scene and error list for each case, so nothing from an earlier one is left to
        // match.
        Scene scene("L", -1);
        std::vector<std::string> errors;
        // Captures what the loader logs, as the failures here are intended.
        LogCapture quiet;
        const bool loaded = SceneLoader::BuildSceneFromText(
            scene, std::string(R"({"name": "L", "objects": [)") + c.objects + ", " + crystal + "]}", "level.json",
            errors);
        // Loading must succeed exactly when no error is expected; the errors found are printed if
        // it does not.
        EXPECT_EQ(loaded, std::string(c.error).empty()) << ::testing::PrintToString(errors);
        if (*c.error) {
            // Compares the whole list, so a second error or any change of wording fails the case.
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        }
    }

    Scene scene("F", -1);
    std::vector<std::string> errors;
    LogCapture quiet;
    // The filter's only component leaves filterMRend out, and that alone must make the load fail.
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(
        scene, R"({"name": "F", "objects": [{"name": "Filter", "components": [{"type": "CollectableFilter"}]}]})",
        "level.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"level.json: Filter: CollectableFilter.filterMRend: a gem filter needs "
                                               "its full-screen mesh renderer; name the filter's MeshRenderer"});
}

}  // namespace
}  // namespace zv::test
