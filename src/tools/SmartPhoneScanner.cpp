/*
 * Poses two flaps and the screen from one fade level. ScreenOnOff sets the level and then awaits
 * the base FadeLoop, while ClearScreen applies a level to the flaps and hands it on to the base
 * class.
 */
#include "tools/SmartPhoneScanner.h"

#include "platform/data/Fields.h"

namespace zv {

void SmartPhoneScanner::DescribeFields(FieldTable<SmartPhoneScanner>& t) {
    t.Inherit<Scanner>()
        .Add("topFlap", &SmartPhoneScanner::topFlap)
        .Add("topFlapOpenRot", &SmartPhoneScanner::topFlapOpenRot)
        .Add("botFlap", &SmartPhoneScanner::botFlap)
        .Add("botFlapOpenRot", &SmartPhoneScanner::botFlapOpenRot);
}

void SmartPhoneScanner::ClearScreen(float lerp) {
    const float k = math::Clamp01(lerp);
    // The turn starts from the identity, so an open rotation of (90, 0, 0) at level 0.5 gives 45
    // about x.
    if (topFlap) topFlap->SetLocalRotation(math::Slerp(math::Identity(), math::Euler(topFlapOpenRot), k));
    if (botFlap) botFlap->SetLocalRotation(math::Slerp(math::Identity(), math::Euler(botFlapOpenRot), k));
    Scanner::ClearScreen(Jammed() ? 0.0f : lerp);
}

// The flaps move whether or not the level is jammed; only the screen stays dark.
Sequence SmartPhoneScanner::ScreenOnOff() {
    screenChanging = true;
    if (Jammed()) {
        SetJammedIndicators(screenOn);
        SetScreenLevel(0);
    } else {
        SetScreenLevel(1);
    }
    co_await FadeLoop(false);
}

}  // namespace zv
