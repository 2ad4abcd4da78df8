#include "tools/ZapTarget.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/ZapAltAnimation.h"
#include "core/Constants.h"
#include "platform/engine/SceneObject.h"

#if __has_include("characters/Parasite.h")
#include "characters/Parasite.h"
#define ZV_HAS_PARASITE 1
#endif
#if __has_include("characters/FaceControl.h")
#include "characters/FaceControl.h"
#endif

// The character's zap settings and bodies are read where the character has them; a setting it does not carry
// reads as its documented default. Each accessor is a template so the member test is made at instantiation.
namespace zv {

namespace {

template <typename C>
CharacterBody* Inside(const C& c) {
    if constexpr (requires { c.myInside.Get(); })
        return c.myInside.Get();
    else if constexpr (requires { c.myInside(); })
        return c.myInside();
    else
        return nullptr;
}

template <typename C>
CharacterBody* Outside(const C& c) {
    if constexpr (requires { c.myOutside.Get(); })
        return c.myOutside.Get();
    else
        return nullptr;
}

#ifdef ZV_HAS_PARASITE
Parasite* ParasiteOf(const Character& c) {
    CharacterBody* inside = Inside(c);
    return inside ? inside->parasite.Get() : nullptr;
}
#endif

template <typename C>
Vec3 ShootOffsetOf(const C& c) {
    if constexpr (requires { c.shootOffset; })
        return c.shootOffset;
    else
        return Vec3(0, 1.2f, 0);
}
template <typename C>
Vec3 ZappedOf(const C& c) {
    if constexpr (requires { c.characterZappedLocalPosition; })
        return c.characterZappedLocalPosition;
    else
        return Vec3(0);
}
template <typename C>
bool QuickOf(const C& c) {
    if constexpr (requires { c.quickDeath; })
        return c.quickDeath;
    else
        return false;
}
template <typename C>
float KnockOf(const C& c) {
    if constexpr (requires { c.knockBackSpeed; })
        return c.knockBackSpeed;
    else
        return 1;
}
template <typename C>
bool DeathWorldOf(const C& c) {
    if constexpr (requires { c.deathInWorldSpace; })
        return c.deathInWorldSpace;
    else
        return false;
}
template <typename C>
Vec3 DeathPosOf(const C& c) {
    if constexpr (requires { c.deathPosition; })
        return c.deathPosition;
    else
        return Vec3(0);
}
template <typename C>
Vec3 DeathRotOf(const C& c) {
    if constexpr (requires { c.deathRotation; })
        return c.deathRotation;
    else
        return Vec3(0);
}
template <typename C>
void SetAnimOf(C& c, int anim) {
    if constexpr (requires { c.SetAnim(static_cast<typename C::Anim>(anim), false); })
        c.SetAnim(static_cast<typename C::Anim>(anim), false);
}
template <typename C>
void ExpressionOf(C& c, int expression) {
    if constexpr (requires { c.ChangeExpression(static_cast<FaceControl::FacialExpressions>(expression)); })
        c.ChangeExpression(static_cast<FaceControl::FacialExpressions>(expression));
}
template <typename C>
void DropOf(C& c) {
    if constexpr (requires { c.DropCarriedObject(); }) c.DropCarriedObject();
}
template <typename C>
void ReactOf(C& c) {
    if constexpr (requires { c.TriggerReactions(); }) c.TriggerReactions();
}
template <typename C>
void InvulnerableOf(C& c, float seconds) {
    if constexpr (requires { c.TriggerInvulnerability(seconds); })
        c.TriggerInvulnerability(seconds);
    else
        c.isInvulnerable = true;
}
template <typename C>
void StopTalkingOf(C& c) {
    if constexpr (requires { c.StartStopTalking(false, false); }) c.StartStopTalking(false, false);
}
template <typename C>
SceneObject* PoofOf(const C& c) {
    if constexpr (requires { c.deathPoof.Get(); })
        return c.deathPoof.Get();
    else
        return nullptr;
}
template <typename C>
void DestroyParasiteOf(C& c) {
    if constexpr (requires { c.DestroyParasiteWithPoof(); })
        c.StartSequence(c.DestroyParasiteWithPoof());
    else
        c.parasiteZapped = true;
}
template <typename C>
void MarkParasiteOf(C& c) {
    if constexpr (requires { c.parasiteZapped; }) c.parasiteZapped = true;
}
template <typename C>
bool ParasiteFlagOf(const C& c) {
    if constexpr (requires { c.hasParasite; })
        return c.hasParasite && !c.parasiteZapped;
    else
        return false;
}

template <typename C>
bool ParasiteCarriedOf(const C& c) {
    if constexpr (requires { c.hasParasite; })
        return c.hasParasite;
    else
        return false;
}

void LayerMeshes(CharacterBody* body, int layer) {
    if (body) body->SetMeshLayer(layer);
}

}  // namespace

Vec3 ZapTarget::ShootOffset(const Character& c) { return ShootOffsetOf(c); }
Vec3 ZapTarget::ZappedLocalPosition(const Character& c) { return ZappedOf(c); }
bool ZapTarget::QuickDeath(const Character& c) { return QuickOf(c); }
float ZapTarget::KnockBackSpeed(const Character& c) { return KnockOf(c); }
bool ZapTarget::DeathInWorldSpace(const Character& c) { return DeathWorldOf(c); }
Vec3 ZapTarget::DeathPosition(const Character& c) { return DeathPosOf(c); }
Vec3 ZapTarget::DeathRotation(const Character& c) { return DeathRotOf(c); }
bool ZapTarget::IsKing(const Character& c) { return static_cast<bool>(c.alienKingScript); }

bool ZapTarget::HasParasite(const Character& c) {
    if (c.insideType() < SkinManager::InsideType::Infected_Head) return false;
#ifdef ZV_HAS_PARASITE
    if (ParasiteOf(c)) return true;
#endif
    return ParasiteFlagOf(c);
}

bool ZapTarget::ParasiteTarget(const Character& c) {
    if (c.insideType() < SkinManager::InsideType::Infected_Head) return false;
    return ParasiteObject(c) || ParasiteCarriedOf(c);
}

SceneObject* ZapTarget::ParasiteObject(const Character& c) {
#ifdef ZV_HAS_PARASITE
    if (Parasite* p = ParasiteOf(c)) return p->Owner();
#endif
    (void)c;
    return nullptr;
}

Vec3 ZapTarget::ParasiteShootOffset(const Character& c) {
#ifdef ZV_HAS_PARASITE
    if (Parasite* p = ParasiteOf(c)) return p->shootOffset;
#endif
    return ShootOffsetOf(c);
}

Vec3 ZapTarget::ParasiteZapLocalPosition(const Character& c) {
#ifdef ZV_HAS_PARASITE
    if (Parasite* p = ParasiteOf(c)) return p->zapLocalPosition;
#endif
    (void)c;
    return Vec3(-0.04f, 1.85f, 0.05f);
}

void ZapTarget::MarkParasiteZapped(Character& c) {
#ifdef ZV_HAS_PARASITE
    if (Parasite* p = ParasiteOf(c)) p->zapped = true;
#endif
    MarkParasiteOf(c);
}

void ZapTarget::ShowParasite(Character& c) {
#ifdef ZV_HAS_PARASITE
    if (Parasite* p = ParasiteOf(c))
        for (auto& mesh : p->meshGOs)
            if (mesh) mesh->SetLayer(Constants::layerShow);
#endif
    (void)c;
}

bool ZapTarget::SameBody(const Character& c) {
    CharacterBody* inside = Inside(c);
    CharacterBody* outside = Outside(c);
    return !outside || inside == outside;
}

void ZapTarget::FlashBodies(Character& c, bool showInside) {
    if (SameBody(c)) return;
    LayerMeshes(Inside(c), showInside ? Constants::layerShow : Constants::layerHide);
    LayerMeshes(Outside(c), showInside ? Constants::layerHide : Constants::layerShow);
}

void ZapTarget::ShowTrueBody(Character& c) {
    LayerMeshes(Inside(c), Constants::layerShow);
    if (!SameBody(c)) LayerMeshes(Outside(c), Constants::layerHide);
}

void ZapTarget::SetAnim(Character& c, int anim) { SetAnimOf(c, anim); }
void ZapTarget::ChangeExpression(Character& c, int expression) { ExpressionOf(c, expression); }
void ZapTarget::DropCarriedObject(Character& c) { DropOf(c); }
void ZapTarget::TriggerReactions(Character& c) { ReactOf(c); }
void ZapTarget::TriggerInvulnerability(Character& c, float seconds) { InvulnerableOf(c, seconds); }
void ZapTarget::StopTalking(Character& c) { StopTalkingOf(c); }

void ZapTarget::AnimateAltZap(Character& c) {
    CharacterBody* inside = Inside(c);
    CharacterBody* outside = Outside(c);
    if (inside && inside->altZapAnim) inside->altZapAnim->Animate();
    if (outside && outside != inside && outside->altZapAnim) outside->altZapAnim->Animate();
}

void ZapTarget::ResetDeathPoof(Character& c) {
    if (SceneObject* poof = PoofOf(c)) poof->SetLocalPosition(Vec3(0));
}

void ZapTarget::DestroyParasiteWithPoof(Character& c) { DestroyParasiteOf(c); }

void ZapTarget::DestroyWithPoof(Character& c) { c.StartSequence(c.DestroyWithPoof()); }

}  // namespace zv
