#include "tools/WildWestScanner.h"

#include "session/GameSession.h"
#include "session/Level.h"
#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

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
        .Add("middleCogCurve", &WildWestScanner::middleCogCurve)
        .Add("offScreenColor", &WildWestScanner::offScreenColor)
        .Add("onScreenColor", &WildWestScanner::onScreenColor);
}

void WildWestScanner::Update() {
    if (!screenOn) return;
    const float dt = Time::DeltaTime();
    // The cogs run steadily only while the level is jammed: the clockwork's look is the other way round.
    Level* level = GameSession::Current().level.Get();
    timerModifier = TimerModifier(!level || !level->ScannerJammed());
    timer += dt * timerModifier;
    bigCurveEval = bigCogCurve.Evaluate(math::Repeat(timer, bigCogTime));
    if (rightCog) rightCog->Rotate(bigCogMaxEuler * bigCurveEval * dt);
    if (leftCog) leftCog->Rotate(-bigCogMaxEuler * bigCurveEval * dt);
    if (middleCog) middleCog->Rotate(middleCogEuler * middleCogCurve.Evaluate(dt * math::Repeat(timer, middleCogTime)));
}

void WildWestScanner::ClearScreen(float lerp) { SetScreenColor(offScreenColor, onScreenColor, lerp); }

}  // namespace zv
