/*
 * Stateless helpers that pose a departing character by its mood, pin a two-point rope line between
 * pivot and hand, locate the active camera and release an effect into the scene. The rope, the
 * hand and the camera are tested before use, so callers may pass or meet missing ones.
 */
#include "scripted_actions/ActionSupport.h"

#include "characters/AlienKing.h"
#include "platform/render/LineRenderer.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv::action_support {

bool KingInBadMood(const Character& character) {
    const AlienKing* king = character.alienKingScript.Get();
    return king && king->badMood;
}

void EscapeMood(Character& character) {
    const bool angry = KingInBadMood(character);
    character.SetAnim(angry ? Character::Anim::StandAngry : Character::Anim::Stand_Laugh_Still, true);
    character.ChangeExpression(angry ? Character::FacialExpressions::Frowning : Character::FacialExpressions::Smug);
    character.StartStopTalking(true, true);
}

void PrepareRope(LineRenderer* rope, const SceneObject& pivot, const SceneObject* hand, bool visible) {
    if (!rope) return;
    rope->SetPositionCount(2);
    rope->SetPosition(0, pivot.Position());
    if (hand) rope->SetPosition(1, hand->Position());
    rope->SetEnabled(visible);
}

void RopeToHand(LineRenderer* rope, const SceneObject* hand) {
    if (!rope || !hand) return;
    // The line may not have been prepared yet, and index 1 needs a second point.
    if (rope->PositionCount() < 2) rope->SetPositionCount(2);
    rope->SetPosition(1, hand->Position());
}

bool ActiveCameraPosition(Vec3& position) {
    const CameraControl* camera = GameSession::Current().ActiveCamera();
    if (!camera) return false;
    position = camera->cam ? camera->cam->Owner()->Position() : camera->Owner()->Position();
    return true;
}

void PlaceAndActivate(SceneObject& effect, const Vec3& position) {
    // Detached first, so the old parent no longer carries the effect; activated last, so it
    // appears already in place.
    effect.SetParent(nullptr, true);
    effect.SetPosition(position);
    effect.SetActive(true);
}

}  // namespace zv::action_support
