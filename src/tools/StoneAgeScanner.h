#pragma once

#include "tools/Scanner.h"

namespace zv {

class LineRenderer;

// A stone-age contraption: knobs, winders and rings on ropes around a colour screen.
class StoneAgeScanner : public Scanner {
    ZV_COMPONENT(StoneAgeScanner)
public:
    float timer = 0;
    std::vector<Ref<SceneObject>> knobs;
    std::vector<AnimationCurve> knobRotateCurves;
    float knobRotateSpeed = 90;
    float knobTime = 2;
    float knobLerp = 0;
    std::vector<Ref<SceneObject>> winders;
    std::vector<float> winderSpeeds;
    std::vector<Ref<SceneObject>> rings;
    std::vector<Ref<LineRenderer>> ropes;
    Vec2 ringHeights{-1.475f, 1.3f};
    float ropeToRingOffset = 0.28f;
    float ringTime = 3;
    Vec2 ringLerp{0, 0};
    Vec3 storedRopePos{0, 0, 0};

    void Update() override;
    // The triangle wave of a ring: 0 at the period's ends, 1 half-way.
    static float RingWave(float time, float ringTime);

    static void DescribeFields(FieldTable<StoneAgeScanner>& t);
};

}  // namespace zv
