/*
 * Loads the shipped content, then instantiates a table of tool templates by name and checks that
 * each one carries the component its tool needs. Templates with a scanner also get a geometric
 * check that their probes cover what the player sees through the window. The content must load
 * first, since the templates come from it. Errors logged while instantiating are gathered and
 * reported at the end.
 */
#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tools/Boomerang.h"
#include "tools/LazerScript.h"

namespace zv::test {
namespace {

class ToolTemplatesTest : public ToolsFixture {};

// A null object gives false rather than a crash. Each instantiation has the same signature, so the
// case table can store it as a plain function pointer.
template <typename T>
bool Has(SceneObject* o) {
    return o && o->GetComponentInChildren<T>(true) != nullptr;
}

// What shows through the window is what a player means to collect: a crystal (collider radius 0.6) seen anywhere
// on the inner part of the window, 12 m away, must lie within reach of some probe's sweep. The probes are swept
// from the scanner, which sits useDistFromCam in front of the eye, along the lines from the eye through them.
void ExpectProbesCoverTheWindow(const Scanner& scanner) {
    const MeshRenderer* window = nullptr;
    for (MeshRenderer* r : scanner.Owner()->GetComponentsInChildren<MeshRenderer>(true))
        if (r->windowWriter) window = r;
    // A fatal failure here leaves only this helper; the calling loop goes on to the next template.
    ASSERT_TRUE(window);
    // Half extents of the inner 80 percent: a window 1 by 0.5 gives 0.4 by 0.2.
    const Vec2 half = Vec2(window->size) * 0.5f * 0.8f;
    constexpr float kDepth = 12;
    constexpr float kCrystalRadius = 0.6f;
    // Lines from the eye fan out in proportion to distance, so this scales a gap on the window to
    // metres at the crystal's depth. With useDistFromCam 0.5 it is 24: a gap of 0.05 becomes 1.2
    // m, within reach of a probe of radius 0.7 (0.6 + 0.7 = 1.3).
    const float spread = kDepth / scanner.useDistFromCam;
    for (float fx : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        for (float fy : {-1.0f, 0.0f, 1.0f}) {
            const Vec2 seen(half.x * fx, half.y * fy);
            bool reached = false;
            // The caller's size check is not fatal, so unequal lists still get here; the shorter
            // one bounds the index.
            for (size_t i = 0; i < std::min(scanner.rayCastStartOffset.size(), scanner.rayCastRadius.size()); ++i) {
                const Vec2 probe(scanner.rayCastStartOffset[i]);
                reached = reached || glm::length(seen - probe) * spread < kCrystalRadius + scanner.rayCastRadius[i];
            }
            EXPECT_TRUE(reached) << "a crystal at " << seen.x << ", " << seen.y << " of the window is out of reach";
        }
}

TEST_F(ToolTemplatesTest, EveryToolTemplateLoadsWithItsComponent) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
    // Drops whatever loading logged, so the final loop sees only entries made since.
    log.Clear();
    struct Case {
        const char* name;
        bool (*check)(SceneObject*);
    };
    const Case cases[] = {
        {"Scanner_Base", Has<Scanner>},
        {"Scanner_Egypt", Has<Scanner>},
        {"Scanner_MiddleAge", Has<Scanner>},
        {"Scanner_Multi", Has<Scanner>},
        {"Scanner_Pirate", Has<Scanner>},
        {"Scanner_SmartPhone", Has<Scanner>},
        {"Scanner_StoneAge", Has<Scanner>},
        {"Scanner_WildWest", Has<Scanner>},
        {"Gun_Lazer", Has<Gun>},
        {"Gun_Pirate", Has<Gun>},
        {"Gun_Dragon", Has<Gun>},
        {"Gun_Egypt", Has<Gun>},
        {"Gun_Rift", Has<Gun>},
        {"Gun_WildWest", Has<Gun>},
        {"Gun_Modern", Has<Gun>},
        {"Gun_Boomer", Has<Gun>},
        {"ToolChange", Has<ChangeTool>},
        {"Jammer", Has<Jammer>},
        {"Shootable_Barrel", Has<ShootableObject>},
        {"Lazer_Beam", Has<LazerScript>},
        {"Boomerang", Has<Boomerang>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* made = SceneLoader::Instantiate(c.name);
        ASSERT_NE(made, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().message);
        EXPECT_TRUE(c.check(made));
        // Particles are soft discs, not flat squares: their material draws a texture.
        for (ParticleSystem* p : made->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_TRUE(p->SharedMaterial(0).mainTexture) << p->Owner()->Path();
        if (auto* scanner = made->GetComponentInChildren<Scanner>(true)) {
            bool window = false;
            for (Renderer* r : made->GetComponentsInChildren<Renderer>(true)) window = window || r->windowWriter;
            EXPECT_TRUE(window) << "a scanner's screen is a window";
            EXPECT_EQ(scanner->rayCastStartOffset.size(), scanner->rayCastRadius.size());
            ExpectProbesCoverTheWindow(*scanner);
        }
    }
    // Runs outside the per-template trace, so these failures show the logged message without a
    // template name.
    for (const auto& e : log.Entries())
        if (e.level == Log::Level::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace zv::test
