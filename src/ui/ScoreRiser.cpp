#include "ui/ScoreRiser.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zv {

void ScoreRiser::DescribeFields(FieldTable<ScoreRiser>& t) {
    t.Add("myPool", &ScoreRiser::myPool)
        .Add("thisRect", &ScoreRiser::thisRect)
        .Add("riserText", &ScoreRiser::riserText)
        .Add("riseHeight", &ScoreRiser::riseHeight)
        .Add("riseTime", &ScoreRiser::riseTime)
        .Add("scaleCurve", &ScoreRiser::scaleCurve);
}

void ScoreRiser::InitializeRiser(Vec2 start, const std::string& text, float fontSize) {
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

void ScoreRiser::Update() {
    if (!rising || !thisRect) return;
    timer += Time::DeltaTime();
    const float t = riseTime > 0 ? timer / riseTime : 1.0f;
    thisRect->anchoredPosition = startPos + Vec2(0, math::Clamp01(t) * riseHeight);
    thisRect->Owner()->SetLocalScale(Vec3(math::Clamp01(scaleCurve.Evaluate(t))));
    if (t < 1) return;
    rising = false;
    // A marker the pool does not know (placed by hand) must still not stay on screen.
    if (myPool == Pools::Pool::missRiser && !Pools::Return(myPool, Owner())) Owner()->SetActive(false);
}

}  // namespace zv
