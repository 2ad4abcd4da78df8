#pragma once

#include "tools/Scanner.h"

namespace zv {

// A phone whose flaps open over the screen.
class SmartPhoneScanner : public Scanner {
    ZV_COMPONENT(SmartPhoneScanner)
public:
    Ref<SceneObject> topFlap;
    Vec3 topFlapOpenRot{0, 0, 0};
    Ref<SceneObject> botFlap;
    Vec3 botFlapOpenRot{0, 0, 0};

    Sequence ScreenOnOff() override;
    void ClearScreen(float lerp) override;

    static void DescribeFields(FieldTable<SmartPhoneScanner>& t);
};

}  // namespace zv
