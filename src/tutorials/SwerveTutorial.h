#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace zv {

class Image;
class RectTransform;

// A hand on the interface that draws a sideways figure-eight to show the drag gesture; it fades in when
// its object is enabled and fades out (then deactivates) when hidden.
class SwerveTutorial : public Component {
    ZV_COMPONENT(SwerveTutorial)
public:
    Ref<RectTransform> handRect;
    float fadeTime = 0.5f;
    std::vector<Ref<Image>> fadeImages;
    Vec2 startPos{0, 0};
    float speed = 1;
    float xScale = 1;
    float yScale = 1;
    // Run-time.
    bool fading = false;
    bool show = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void HideTutorial();

    // Where the hand's centre stands t seconds after the level was loaded.
    Vec2 HandPosition(double t) const;

    static void DescribeFields(FieldTable<SwerveTutorial>& t);

private:
    Sequence Fade();
    void SetAlpha(float alpha);

    SequenceHandle fade;
    double loadedAt = 0;
};

}  // namespace zv
