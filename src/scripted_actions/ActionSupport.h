#pragma once

#include "characters/Character.h"
#include "platform/engine/Math.h"

namespace zv {

class LineRenderer;
class SceneObject;

// Pieces shared by the escape and swing actions.
namespace action_support {

// The boss's mood picks its exit; reads `badMood` of AlienKing once the boss work declares it, and
// counts as a good mood until then.
bool KingInBadMood(const Character& character);
// The exit pose of a vanishing character: angry for the boss in a bad mood, else a smug laugh; then
// talking, forced.
void EscapeMood(Character& character);
// A rope drawn from its pivot to the hand: two points, shown or hidden.
void PrepareRope(LineRenderer* rope, const SceneObject& pivot, const SceneObject* hand, bool visible);
// Moves the rope's far end to the hand; a missing hand leaves the line as it is.
void RopeToHand(LineRenderer* rope, const SceneObject* hand);
// Where the active camera's eye is; false without one.
bool ActiveCameraPosition(Vec3& position);
// Detaches an effect, puts it at `position` and switches it on.
void PlaceAndActivate(SceneObject& effect, const Vec3& position);
// Elapsed over duration clamped to 0..1; a duration not above 0 is already complete.
inline float Fraction(float elapsed, float duration) { return duration > 0 ? math::Clamp01(elapsed / duration) : 1.0f; }

}  // namespace action_support
}  // namespace zv
