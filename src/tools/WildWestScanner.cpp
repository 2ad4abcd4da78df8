/*
 * Turns three cogs while the screen is on, after the base scanner's own update. A timer scaled by
 * timerModifier picks the place on the curves, and it holds its value while the screen is off.
 */
#include "tools/WildWestScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void WildWestScanner::DescribeFields(FieldTable<WildWestScanner>& t) {
    t.Inherit<Scanner>()
        .Add("rightCog", &WildWestScanner::rightCog)
        .Add("leftCog", &WildWestScanner::leftCog)
        .Add("middleCog", &WildWestScanner::middleCog)
        .Add("bigCogTime", &WildWestScanner::bigCogTime)
        .Add("bigCogMaxEuler", &WildWestScanner::bigCogMaxEuler)
        .Add("middleCogTime", &WildWestScanner::middleCogTime)
        .Add("middleCogEuler", &WildWestScanner::middleCogEuler)
        .Add("bigCogCurve", &WildWestScanner::bigCogCurve)
        .Add("middleCogCurve", &WildWestScanner::middleCogCurve);
}

void WildWestScanner::Update() {
    Scanner::Update();
    if (!screenOn) return;
    const float dt = Time::DeltaTime();
    timer += dt * timerModifier;
    // The curve is read in seconds from 0 up to bigCogTime, not as a fraction, so its keys must
    // span that time.
    bigCurveEval = bigCogCurve.Evaluate(math::Repeat(timer, bigCogTime));
    if (rightCog) rightCog->Rotate(bigCogMaxEuler * bigCurveEval * dt);
    // The negated rate turns the left cog against the right one.
    if (leftCog) leftCog->Rotate(-bigCogMaxEuler * bigCurveEval * dt);
    if (middleCog) middleCog->Rotate(middleCogEuler * middleCogCurve.Evaluate(dt * math::Repeat(timer, middleCogTime)));
}

}  // namespace zv
