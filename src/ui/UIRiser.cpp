/*
 * Moves a text upward over riseTime while a curve scales it, then hands over to FinishRise;
 * InitializeRiser must run first, since Update does nothing until it sets rising.
 */
#include "ui/UIRiser.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zv {

void UIRiser::DescribeFields(FieldTable<UIRiser>& t) {
    t.Add("thisRect", &UIRiser::thisRect)
        .Add("riserText", &UIRiser::riserText)
        .Add("riseHeight", &UIRiser::riseHeight)
        .Add("riseTime", &UIRiser::riseTime)
        .Add("scaleCurve", &UIRiser::scaleCurve);
}

// Without a rectangle or a text there is nothing to raise, so the whole object is destroyed.
void UIRiser::InitializeRiser(Vec2 start, const std::string& text, float fontSize) {
    if (!thisRect) thisRect = GetComponent<RectTransform>();
    if (!riserText) riserText = GetComponent<Text>();
    if (!thisRect || !riserText) {
        Destroy(Owner());
        return;
    }
    startPos = start;
    thisRect->anchoredPosition = start;
    riserText->SetText(text);
    riserText->fontSize = fontSize;
    timer = 0;
    rising = true;
}

void UIRiser::Update() {
    if (!rising || !thisRect) return;
    timer += Time::DeltaTime();
    const float t = riseTime > 0 ? timer / riseTime : 1.0f;
    // At the defaults, 0.25 s gives t = 0.5 and a lift of 75. Clamping makes the last frame land
    // exactly on riseHeight.
    thisRect->anchoredPosition = startPos + Vec2(0, math::Clamp01(t) * riseHeight);
    thisRect->Owner()->SetLocalScale(Vec3(math::Clamp01(scaleCurve.Evaluate(t))));
    if (t < 1) return;
    rising = false;
    FinishRise();
}

}  // namespace zv
