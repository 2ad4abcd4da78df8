#include "tutorials/SwerveTutorial.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace zv {

void SwerveTutorial::DescribeFields(FieldTable<SwerveTutorial>& t) {
    t.Add("handRect", &SwerveTutorial::handRect)
        .Add("fadeTime", &SwerveTutorial::fadeTime)
        .Add("fadeImages", &SwerveTutorial::fadeImages)
        .Add("startPos", &SwerveTutorial::startPos)
        .Add("speed", &SwerveTutorial::speed)
        .Add("xScale", &SwerveTutorial::xScale)
        .Add("yScale", &SwerveTutorial::yScale);
}

void SwerveTutorial::Awake() { loadedAt = Time::GameTime(); }

Vec2 SwerveTutorial::HandPosition(double t) const {
    // The vertical bob runs at twice the sweep's frequency, which makes the figure-eight.
    const double s = speed;
    return startPos +
           Vec2(static_cast<float>(xScale * std::sin(0.5 * s * t)), static_cast<float>(-yScale * std::sin(s * t)));
}

void SwerveTutorial::Update() {
    if (handRect) handRect->anchoredPosition = HandPosition(Time::GameTime() - loadedAt);
}

void SwerveTutorial::OnEnable() {
    SetAlpha(0);
    show = true;
    if (!fading) fade = StartSequence(Fade());
}

void SwerveTutorial::HideTutorial() {
    show = false;
    if (!Owner()->ActiveInHierarchy()) return;
    if (!fading) fade = StartSequence(Fade());
}

void SwerveTutorial::SetAlpha(float alpha) {
    for (const Ref<Image>& image : fadeImages)
        if (image) image->color.a = alpha;
}

Sequence SwerveTutorial::Fade() {
    fading = true;
    // The timer starts one frame in, so it counts a real frame however the fade was started.
    co_await Wait::NextFrame();
    float timer = show ? Time::DeltaTime() : fadeTime - Time::DeltaTime();
    while (timer > 0 && timer < fadeTime) {
        SetAlpha(fadeTime > 0 ? timer / fadeTime : 1.0f);
        co_await Wait::NextFrame();
        // The direction is read each frame, so a hide during the fade in turns it round.
        timer += show ? Time::DeltaTime() : -Time::DeltaTime();
    }
    fading = false;
    if (show) {
        SetAlpha(1);
    } else {
        SetAlpha(0);
        Owner()->SetActive(false);
    }
}

}  // namespace zv
