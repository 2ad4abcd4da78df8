#include "ToolsFixture.h"

#include "characters/Jammer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/render/ParticleSystem.h"
#include "tools/Boomerang.h"
#include "tools/LazerScript.h"

namespace zv::test {
namespace {

const std::string kContent = std::string(ZV_SOURCE_DIR) + "/content";

class ToolTemplatesTest : public ToolsFixture {};

template <typename T>
bool Has(SceneObject* o) {
    return o && o->GetComponentInChildren<T>(true) != nullptr;
}

TEST_F(ToolTemplatesTest, EveryToolTemplateLoadsWithItsComponent) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Content::Load(kContent, errors)) << (errors.empty() ? "" : errors[0]);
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
        }
    }
    for (const auto& e : log.Entries())
        if (e.level == Log::Level::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace zv::test
