#include "ToolsFixture.h"

#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"

namespace zv::test {
namespace {

class LightningCloudTemplate : public ToolsFixture {};

// The storm cloud the Egypt and rift guns leave at a hit removes itself once its lightning is over, instead of
// staying in the scene for the rest of the level.
TEST_F(LightningCloudTemplate, RemovesItselfAfterItsZap) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Content::Load(std::string(ZV_SOURCE_DIR) + "/content", errors)) << (errors.empty() ? "" : errors[0]);
    Ref<SceneObject> cloud = SceneLoader::Instantiate("Tool_LightningCloud");
    ASSERT_TRUE(cloud);
    cloud->SetActive(true);
    Step(60);
    EXPECT_TRUE(cloud) << "still raining at one second";
    Step(60);
    EXPECT_FALSE(cloud) << "gone well within two seconds";
}

}  // namespace
}  // namespace zv::test
