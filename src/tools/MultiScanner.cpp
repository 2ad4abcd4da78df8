/*
 * Turns two groups of charms in opposite directions about the scanner's forward axis while the
 * screen is on. The base Update must run first, since it sets the timerModifier used here.
 */
#include "tools/MultiScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"

namespace zv {

void MultiScanner::DescribeFields(FieldTable<MultiScanner>& t) {
    t.Inherit<Scanner>()
        .Add("orbitSpeed", &MultiScanner::orbitSpeed)
        .Add("clockwiseGOs", &MultiScanner::clockwiseGOs)
        .Add("anticlockwiseGOs", &MultiScanner::anticlockwiseGOs);
}

void MultiScanner::Update() {
    Scanner::Update();
    if (!screenOn) return;
    // At the default speed of 8 and a modifier of 1, half a second gives 4 degrees. A negative
    // modifier reverses both groups.
    const float degrees = orbitSpeed * timerModifier * Time::DeltaTime();
    const Vec3 centre = Owner()->Position();
    const Vec3 axis = Owner()->Forward();
    for (auto& go : clockwiseGOs)
        if (go) go->RotateAround(centre, axis, degrees);
    for (auto& go : anticlockwiseGOs)
        if (go) go->RotateAround(centre, axis, -degrees);
}

}  // namespace zv
