/*
 * Gives the guns one static interface to a character's zap settings, parasite and two bodies. It
 * keeps no state: each call reads or changes the Character passed in. The queries tell a gun what
 * it is hitting and where to aim, the layer calls choose which body is seen, and the rest forward
 * animations, reactions and removals to the character. The number lists are checked at compile
 * time, so a renumbered enum stops the build instead of playing a wrong animation.
 */
#include "tools/ZapTarget.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/FaceControl.h"
#include "characters/Parasite.h"
#include "characters/ZapAltAnimation.h"
#include "core/Constants.h"
#include "platform/engine/SceneObject.h"

namespace zv {

// The guns pass animation and expression numbers; they must stay the character's own values.
static_assert(ZapTarget::Anim::Electrify == static_cast<int>(Character::Anim::Electrify));
static_assert(ZapTarget::Anim::Electric_Death == static_cast<int>(Character::Anim::Electric_Death));
static_assert(ZapTarget::Anim::Knock_Back == static_cast<int>(Character::Anim::Knock_Back));
static_assert(ZapTarget::Anim::Kip_Up == static_cast<int>(Character::Anim::Kip_Up));
static_assert(ZapTarget::Anim::Boomerang_Bang == static_cast<int>(Character::Anim::Boomerang_Bang));
static_assert(ZapTarget::Anim::Boomerang_Bang_Mirror == static_cast<int>(Character::Anim::Boomerang_Bang_Mirror));
static_assert(ZapTarget::Anim::OnFire == static_cast<int>(Character::Anim::OnFire));
static_assert(ZapTarget::Expression::Frowning == static_cast<int>(FaceControl::FacialExpressions::Frowning));
static_assert(ZapTarget::Expression::Zapped == static_cast<int>(FaceControl::FacialExpressions::Zapped));

namespace {

// Accepts null, so callers can pass a character's body without checking that it has one.
void LayerMeshes(CharacterBody* body, int layer) {
    if (body) body->SetMeshLayer(layer);
}

}  // namespace

Vec3 ZapTarget::ShootOffset(const Character& c) { return c.shootOffset; }
Vec3 ZapTarget::ZappedLocalPosition(const Character& c) { return c.characterZappedLocalPosition; }
bool ZapTarget::QuickDeath(const Character& c) { return c.quickDeath; }
float ZapTarget::KnockBackSpeed(const Character& c) { return c.knockBackSpeed; }
bool ZapTarget::DeathInWorldSpace(const Character& c) { return c.deathInWorldSpace; }
Vec3 ZapTarget::DeathPosition(const Character& c) { return c.deathPosition; }
Vec3 ZapTarget::DeathRotation(const Character& c) { return c.deathRotation; }
bool ZapTarget::IsKing(const Character& c) { return static_cast<bool>(c.alienKingScript); }

// The type test relies on the infected types coming last in InsideType, from Infected_Head on. A
// parasite object counts even once zapped; without one, the character's own flags decide.
bool ZapTarget::HasParasite(const Character& c) {
    if (c.insideType() < SkinManager::InsideType::Infected_Head) return false;
    return c.InsideParasite() || (c.hasParasite && !c.parasiteZapped);
}

// Differs from HasParasite when there is no parasite object, hasParasite is set and parasiteZapped
// is too: this still returns true, HasParasite false.
bool ZapTarget::ParasiteTarget(const Character& c) {
    if (c.insideType() < SkinManager::InsideType::Infected_Head) return false;
    return c.InsideParasite() || c.hasParasite;
}

// Null when the character has no parasite object, even if hasParasite is set, so callers must
// check.
SceneObject* ZapTarget::ParasiteObject(const Character& c) {
    Parasite* p = c.InsideParasite();
    return p ? p->Owner() : nullptr;
}

// Falls back to the character's own offset, so an infection known only by its flag can still be
// aimed at.
Vec3 ZapTarget::ParasiteShootOffset(const Character& c) {
    const Parasite* p = c.InsideParasite();
    return p ? p->shootOffset : c.shootOffset;
}

Vec3 ZapTarget::ParasiteZapLocalPosition(const Character& c) {
    const Parasite* p = c.InsideParasite();
    // Without a parasite object the lift is the parasite's default.
    return p ? p->zapLocalPosition : Vec3(-0.04f, 1.85f, 0.05f);
}

// The character's flag is set even without a parasite object, since it is what makes HasParasite
// false in that case. While the object is still there, HasParasite stays true.
void ZapTarget::MarkParasiteZapped(Character& c) {
    if (Parasite* p = c.InsideParasite()) p->zapped = true;
    c.parasiteZapped = true;
}

void ZapTarget::ShowParasite(Character& c) {
    if (Parasite* p = c.InsideParasite())
        for (auto& mesh : p->meshGOs)
            if (mesh) mesh->SetLayer(Constants::layerShow);
}

// A missing outside body counts as the same body. A missing inside body with an outside one does
// not.
bool ZapTarget::SameBody(const Character& c) { return !c.myOutside || c.myInside.Get() == c.myOutside.Get(); }

void ZapTarget::FlashBodies(Character& c, bool showInside) {
    if (SameBody(c)) return;
    // The two layers are always set as opposites, so one call with true and the next with false
    // swap which body is seen.
    LayerMeshes(c.myInside.Get(), showInside ? Constants::layerShow : Constants::layerHide);
    LayerMeshes(c.myOutside.Get(), showInside ? Constants::layerHide : Constants::layerShow);
}

void ZapTarget::ShowTrueBody(Character& c) {
    LayerMeshes(c.myInside.Get(), Constants::layerShow);
    // Hiding the outside when both are one object would undo the line above and make the character
    // vanish.
    if (!SameBody(c)) LayerMeshes(c.myOutside.Get(), Constants::layerHide);
}

// The cast accepts any number unchecked; pass the Anim constants, which the assertions above tie
// to the character's enum.
void ZapTarget::SetAnim(Character& c, int anim) { c.SetAnim(static_cast<Character::Anim>(anim), false); }
void ZapTarget::ChangeExpression(Character& c, int expression) {
    c.ChangeExpression(static_cast<Character::FacialExpressions>(expression));
}
void ZapTarget::DropCarriedObject(Character& c) { c.DropCarriedObject(); }
void ZapTarget::TriggerReactions(Character& c) { c.TriggerReactions(); }
void ZapTarget::TriggerInvulnerability(Character& c, float seconds) { c.TriggerInvulnerability(seconds); }
void ZapTarget::StopTalking(Character& c) { c.StartStopTalking(false, false); }

void ZapTarget::AnimateAltZap(Character& c) {
    CharacterBody* inside = c.myInside.Get();
    CharacterBody* outside = c.myOutside.Get();
    if (inside && inside->altZapAnim) inside->altZapAnim->Animate();
    // The comparison keeps a shared body from starting its animation twice.
    if (outside && outside != inside && outside->altZapAnim) outside->altZapAnim->Animate();
}

void ZapTarget::ResetDeathPoof(Character& c) {
    if (c.deathPoof) c.deathPoof->SetLocalPosition(Vec3(0));
}

// The sequence runs on the character, and this call returns without waiting for it to finish.
// DestroyWithPoof below works the same way.
void ZapTarget::DestroyParasiteWithPoof(Character& c) { c.StartSequence(c.DestroyParasiteWithPoof()); }

void ZapTarget::DestroyWithPoof(Character& c) { c.StartSequence(c.DestroyWithPoof()); }

}  // namespace zv
