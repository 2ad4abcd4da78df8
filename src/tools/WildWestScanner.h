#pragma once

#include "tools/Scanner.h"

namespace zv {

// A clockwork of cogs around a colour screen. Its skin has the cogs stutter while the level is clear, so they
// run steadily only while jammed.
class WildWestScanner : public Scanner {
    ZV_COMPONENT(WildWestScanner)
public:
    Ref<SceneObject> rightCog;
    Ref<SceneObject> leftCog;
    Ref<SceneObject> middleCog;
    float timer = 0;
    float bigCogTime = 3;
    Vec3 bigCogMaxEuler{0, 0, 90};
    float middleCogTime = 5;
    Vec3 middleCogEuler{0, 0, 360};
    float bigCurveEval = 0;
    AnimationCurve bigCogCurve = AnimationCurve::Linear(0, 1, 3, 1);
    AnimationCurve middleCogCurve = AnimationCurve::Linear(0, 1, 5, 1);

    void Update() override;

    static void DescribeFields(FieldTable<WildWestScanner>& t);
};

}  // namespace zv
