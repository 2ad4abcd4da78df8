/*
 * Moves and scales an element on a loop driven by game time. Start records the resting place and
 * the raised one, and Update samples the curves between them, so Start must have run first.
 */
#include "ui/ArrowBounce.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace zv {

void ArrowBounce::DescribeFields(FieldTable<ArrowBounce>& t) {
    t.Add("bounceTime", &ArrowBounce::bounceTime)
        .Add("bounceHeight", &ArrowBounce::bounceHeight)
        .Add("bounceCurve", &ArrowBounce::bounceCurve)
        .Add("xScaleCurve", &ArrowBounce::xScaleCurve)
        .Add("yScaleCurve", &ArrowBounce::yScaleCurve);
}

Vec3 ArrowBounce::Position() const {
    if (const auto* r = GetComponent<RectTransform>()) return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
    return Owner()->LocalPosition();
}

void ArrowBounce::Place(const Vec3& position) {
    if (auto* r = GetComponent<RectTransform>())
        r->anchoredPosition = Vec2(position.x, position.y);
    else
        Owner()->SetLocalPosition(position);
}

void ArrowBounce::Start() {
    startLocalPos = Position();
    jumpLocalPos = startLocalPos + bounceHeight;
}

void ArrowBounce::Update() {
    // A zero or negative period leaves the element still and keeps the division below defined.
    if (bounceTime <= 0) return;
    // The phase comes from the shared clock, not from a start time, so arrows with the same
    // bounceTime hop in step. At 2.25 s with a bounceTime of 1 it is 0.25.
    samplePos = static_cast<float>(std::fmod(Time::GameTime(), static_cast<double>(bounceTime))) / bounceTime;
    Place(math::Lerp(startLocalPos, jumpLocalPos, math::Clamp01(bounceCurve.Evaluate(samplePos))));
    Owner()->SetLocalScale(Vec3(xScaleCurve.Evaluate(samplePos), yScaleCurve.Evaluate(samplePos), 1));
}

}  // namespace zv
