/*
 * Sets a UFO's local rotation every frame from game time alone, with no angle carried over between
 * frames. Start draws a random phase offset per axis, AnglesAt turns a time into three angles, and
 * LateUpdate applies them. Trigger and ResetTrigger change which set of limits, curves and periods
 * AnglesAt reads, so the angles switch at once, without a blend.
 */
#include "characters/UFORotate.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace zv {

void UFORotate::DescribeFields(FieldTable<UFORotate>& t) {
    t.Add("maxRotation", &UFORotate::maxRotation)
        .Add("minRotation", &UFORotate::minRotation)
        .Add("xCurve", &UFORotate::xCurve)
        .Add("yCurve", &UFORotate::yCurve)
        .Add("zCurve", &UFORotate::zCurve)
        .Add("rotationSpeeds", &UFORotate::rotationSpeeds)
        .Add("maxRotationTrig", &UFORotate::maxRotationTrig)
        .Add("minRotationTrig", &UFORotate::minRotationTrig)
        .Add("xCurveTrig", &UFORotate::xCurveTrig)
        .Add("yCurveTrig", &UFORotate::yCurveTrig)
        .Add("zCurveTrig", &UFORotate::zCurveTrig)
        .Add("rotationSpeedsTrig", &UFORotate::rotationSpeedsTrig);
}

void UFORotate::Start() {
    Random& random = Engine::Current().GetRandom();
    // The offsets keep several UFOs with the same settings from moving in step. They are not drawn
    // again on triggering, so both sets share them; the wrap in AnglesAt copes with an offset
    // longer than the triggered period.
    for (int a = 0; a < 3; ++a) randomStart[a] = random.Range(0.0f, rotationSpeeds[a]);
}

Vec3 UFORotate::AnglesAt(double time) const {
    const Vec3& maxAngles = triggered ? maxRotationTrig : maxRotation;
    const Vec3& minAngles = triggered ? minRotationTrig : minRotation;
    const Vec3& periods = triggered ? rotationSpeedsTrig : rotationSpeeds;
    const AnimationCurve* curves[3] = {triggered ? &xCurveTrig : &xCurve, triggered ? &yCurveTrig : &yCurve,
                                       triggered ? &zCurveTrig : &zCurve};
    Vec3 angles;
    for (int a = 0; a < 3; ++a) {
        const float period = periods[a];
        // A zero period has no phase to run through: the axis rests at its curve's start.
        float phase = 0;
        if (period > 0) {
            // For a period of 4, an offset of 1 and time 9, fmod(10, 4) is 2 and the phase 0.5; on
            // a linear curve from 0 to 360 degrees that gives 180. The sum is wrapped in double so
            // that a long-running clock does not make the motion coarse.
            const double wrapped = std::fmod(static_cast<double>(randomStart[a]) + time, static_cast<double>(period));
            // fmod keeps the sign of its first argument, so a negative time is shifted up by one
            // period: -1 with period 4 becomes 3, phase 0.75.
            phase = static_cast<float>((wrapped < 0 ? wrapped + period : wrapped) / period);
        }
        // A curve that overshoots 0 to 1 is cut off, so the angle stays between its two limits.
        const float blend = math::Clamp01(curves[a]->Evaluate(phase));
        angles[a] = minAngles[a] + (maxAngles[a] - minAngles[a]) * blend;
    }
    return angles;
}

void UFORotate::LateUpdate() { Owner()->SetLocalRotation(math::Euler(AnglesAt(Time::GameTime()))); }

}  // namespace zv
