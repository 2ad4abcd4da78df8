#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <memory>

namespace zv {

// The start-up picture: shown while the main scene loads with its activation held, then handed over to it.
class Splash : public Component {
    ZV_COMPONENT(Splash)
public:
    static constexpr int mainSceneBuildIndex = 1;
    static constexpr double holdSeconds = 1.0;
    // The load is ready to activate once it has come this far.
    static constexpr float readyProgress = 0.9f;

    // Full-screen cover whose transparency is animated; its colour otherwise stays.
    Ref<Image> foreGround;
    float fadeTime = 0.5f;

    void Start() override;

    const std::shared_ptr<AsyncOperation>& MainSceneLoad() const { return mainLoad; }

    static void DescribeFields(FieldTable<Splash>& t);

private:
    Sequence Run();
    Sequence Fade(float fromAlpha, float toAlpha);
    void SetCoverAlpha(float alpha);

    std::shared_ptr<AsyncOperation> mainLoad;
};

}  // namespace zv
