/*
 * Runs one level character from set-up to removal: it picks and shows its bodies, reacts to zaps
 * of the characters it watches, plays its scripted chains and handles attack, death, parasite
 * removal and the bonus action revive. Most of these run as coroutines that share currentStatus:
 * one writes it, and others waiting on it go on, pause or end. A zap arrives through OnZapped into
 * React, which picks either an attack or a cower that may turn into flight. Chains run through
 * RunScriptedActions, which keeps one position per status. StartUp has to choose the bodies before
 * it registers their colliders, and it waits for the level before either.
 */
#include "characters/Character.h"

#include "characters/AlienKing.h"
#include "characters/ChainStep.h"
#include "characters/CharacterBody.h"
#include "characters/Parasite.h"
#include "characters/ZapAltAnimation.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerCharacter.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <algorithm>

namespace zv {

using InsideType = Skins::InsideType;

// The enum and its name list are written separately. The first check fails when a missing or extra
// name shifts the list, the second when names are added after the last one, so a new animation
// must go into both.
static_assert(EnumNames<Character::Anim>::names[static_cast<int>(Character::Anim::OnFire)] == "OnFire");
static_assert(std::size(EnumNames<Character::Anim>::names) == 66);

// Ties each data key to its member. State that only play changes, such as currentStatus, myInside
// or parasiteZapped, has no key here and starts from its default.
void Character::DescribeFields(FieldTable<Character>& t) {
    t.Add("animSpeedMultiplier", &Character::animSpeedMultiplier)
        .Add("forceRunAnimation", &Character::forceRunAnimation)
        .Add("characterSection", &Character::characterSection)
        .Add("alwaysInvulnerable", &Character::alwaysInvulnerable)
        .Add("hitpoints", &Character::hitpoints)
        .Add("knockBackSpeed", &Character::knockBackSpeed)
        .Add("setInsideType", &Character::setInsideType)
        .Add("escapeAfterFirstAlien", &Character::escapeAfterFirstAlien)
        .Add("myOutside", &Character::myOutside)
        .Add("overrideInside", &Character::overrideInside)
        .Add("tutorialBody", &Character::tutorialBody)
        .Add("heldObjectRB", &Character::heldObjectRB)
        .Add("alienKingScript", &Character::alienKingScript)
        .Add("isExposedAlien", &Character::isExposedAlien)
        .Add("quickDeath", &Character::quickDeath)
        .Add("characterZappedLocalPosition", &Character::characterZappedLocalPosition)
        .Add("deathInWorldSpace", &Character::deathInWorldSpace)
        .Add("deathRotation", &Character::deathRotation)
        .Add("deathPosition", &Character::deathPosition)
        .Add("zapInWorldSpace", &Character::zapInWorldSpace)
        .Add("zapPlayerPosition", &Character::zapPlayerPosition)
        .Add("shootOffset", &Character::shootOffset)
        .Add("deathPoof", &Character::deathPoof)
        .Add("reactTo", &Character::reactTo)
        .Add("scriptedNormal", &Character::scriptedNormal)
        .Add("scriptedCower", &Character::scriptedCower)
        .Add("scriptedEscape", &Character::scriptedEscape)
        .Add("scriptedFailEscape", &Character::scriptedFailEscape)
        .Add("scriptedBeingShot", &Character::scriptedBeingShot)
        .Add("scriptedDeath", &Character::scriptedDeath)
        .Add("runSpeed", &Character::runSpeed)
        .Add("rotationSpeed", &Character::rotationSpeed)
        .Add("startAnim", &Character::startAnim)
        .Add("animOffset", &Character::animOffset)
        .Add("startExpression", &Character::startExpression)
        .Add("hasParasite", &Character::hasParasite);
}

void Character::CheckLoaded(ReadContext& ctx) const {
    if (alienKingScript) AlienKing::CheckChainUnderDead(ctx, "scriptedEscape", scriptedEscape);
}

namespace {

// Null for a missing body as well as for a body without an animator, so callers need one test
// only.
Animator* AnimatorOf(const CharacterBody* body) { return body ? body->anim.Get() : nullptr; }
FaceControl* FaceOf(const CharacterBody* body) { return body ? body->face.Get() : nullptr; }

}  // namespace

void Character::Start() { StartSequence(StartUp()); }

Sequence Character::StartUp() {
    // Characters may start before the session has its level. The pointer read below is used only
    // up to the next wait, so it needs no Ref.
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    Level* level = GameSession::Current().level.Get();
    // Its section is already behind the player.
    if (characterSection >= 0 && characterSection < level->currentSection) {
        // registeredSection is still -1 here, so OnDestroy asks for no recount. For example, a
        // character of section 1 goes when the level is already at section 2, while one with
        // section -1 is kept.
        Destroy(Owner());
        co_return;
    }
    // Must come before ChooseInsideBody, which reads both the type and the override set here. A
    // body set by the designer wins over the king's own.
    if (AlienKing* king = alienKingScript.Get()) {
        king->myCharacter = this;
        if (level->SectionInRange(characterSection)) level->sections[characterSection].alienKingScript = king;
        setInsideType = InsideType::AlienKing;
        if (!overrideInside) overrideInside = king->GetComponent<CharacterBody>();
    }
    ChooseInsideBody();

    CharacterBody* inside = myInside.Get();
    CharacterBody* outside = myOutside.Get();
    // A single body is the one the world camera shows, exposed or not, so it must stay hittable.
    const bool single = inside && inside == outside;
    if (inside) {
        inside->SetCharacter(this);
        if (Animator* a = AnimatorOf(inside)) a->SetFloat(Constants::offset, animOffset);
        // With two separate bodies exactly one of them is hittable: the inside one of an exposed
        // alien, else the outside one.
        inside->EnableZappableColliders(single || isExposedAlien);
    }
    if (outside && !single) {
        outside->SetCharacter(this);
        outside->EnableZappableColliders(!isExposedAlien);
        if (Animator* a = AnimatorOf(outside)) a->SetFloat(Constants::offset, animOffset);
    }

    // Needs the bodies chosen above, since ColliderObjects collects from them. registeredSection
    // is set only for a section the level really has; otherwise it stays -1 and OnDestroy does
    // nothing.
    if (characterSection >= 0) {
        level->RegisterCharacter(ColliderObjects(), this, characterSection);
        if (level->SectionInRange(characterSection)) registeredSection = characterSection;
        if (level->isBonusLevel && level->isActionLevel) SubscribeBonusActionFail();
    }
    // Physics must not move the object while it is carried. DropCarriedObject undoes both
    // settings.
    if (Rigidbody* held = heldObjectRB.Get()) {
        held->SetUseGravity(false);
        held->SetIsKinematic(true);
    }
    if (!level->applyPortalLayerVisibility) SetDefaultMeshLayers();

    co_await Wait::NextFrame();
    SetAnim(startAnim, false);
    ChangeExpression(startExpression);
    StartScriptedActions(scriptedNormal, Status::Default);
}

// Tries the sources in order: the override, a body already set, then a new one made from the skin
// template for setInsideType. When no source yields a body, myInside stays empty, which the
// methods here allow for.
void Character::ChooseInsideBody() {
    if (overrideInside) {
        myInside = overrideInside;
        return;
    }
    // A body already given by code is kept; the king without a body of its own has none.
    if (myInside || setInsideType == InsideType::AlienKing) return;
    const Skins* skins = GameSession::Current().skinManager.Get();
    if (!skins) return;
    const AssetRef<TemplateAsset> body = skins->GetInside(setInsideType);
    if (!body) return;
    SceneObject* made = SceneLoader::Instantiate(*body.Get(), Owner());
    if (!made) return;
    myInside = made->GetComponent<CharacterBody>();
    // The new object already hangs under the character, so an unusable one is removed again rather
    // than left there without a body to control it.
    if (!myInside) {
        Log::Error("Inside body template {0} has no CharacterBody on its root (for {1})", body->Name(),
                   Owner()->Path());
        Destroy(made);
    }
}

// Starts the count and the subscriptions afresh on every enable, matching the clean-up in
// OnDisable. Watching two aliens and one plain citizen gives enemiesTillEscape 2. A character
// listed twice is subscribed and counted twice.
void Character::OnEnable() {
    enemiesTillEscape = 0;
    watching.clear();
    for (const auto& watched : reactTo) {
        Character* w = watched.Get();
        if (!w) continue;
        watching.push_back({Ref<Character>(w), w->OnZapped.Subscribe(this, &Character::React)});
        if (w->insideType() != InsideType::Human) ++enemiesTillEscape;
    }
    // An infected citizen watches its own zap and counts itself as an enemy.
    if (setInsideType >= InsideType::Infected_Head) {
        watching.push_back({Ref<Character>(this), OnZapped.Subscribe(this, &Character::React)});
        ++enemiesTillEscape;
    }
}

void Character::OnDisable() {
    // Each subscription is given back by its stored id. A watched character that is already gone
    // took its event with it, so it is skipped.
    for (const Watch& w : watching)
        if (Character* c = w.watched.Get()) c->OnZapped.Unsubscribe(w.id);
    watching.clear();
    // bonusListener is kept, so a later return to Default through SetCurrentStatus can subscribe
    // again.
    UnsubscribeBonusActionFail();
}

void Character::Update() {
    // A zap's wobble lasts until the character can be zapped again (it got up, or its parasite is gone).
    if (IsZappable()) StopZapWobble();
}

void Character::OnDestroy() {
    // A removal (not a death, which counts for itself) may take the section's last enemy away.
    if (registeredSection < 0 || !CountsAsEnemy()) return;
    Level* level = GameSession::Current().level.Get();
    Engine* engine = Engine::TryCurrent();
    // Only the section being played needs a recount, and a level that is itself being destroyed
    // needs none.
    if (!level || !engine || level->IsDestroying() || level->currentSection != registeredSection) return;
    // The recount is posted to run after this destruction, so the lambda holds a Ref to the level
    // and nothing of this character. The level may be gone or disabled by then, hence the second
    // test.
    const Ref<Level> recount(level);
    engine->Post([recount] {
        Level* l = recount.Get();
        if (!l || !l->IsActiveAndEnabled()) return;
        // The same two calls DestroyParasiteWithPoof makes before and after its removal; here the
        // enemy is already gone, so they follow each other directly.
        l->CheckAliensLeft(true);
        l->CheckAliensLeft(false);
    });
}

// An escaping, attacking, recovering or gloating character cannot be zapped, nor can one already
// being shot or dead. Update also uses this to decide when the wobble ends.
bool Character::IsZappable() const {
    const bool statusAllows = currentStatus == Status::Default || currentStatus == Status::Cowering ||
                              currentStatus == Status::Bonus_Action_Stunned;
    return statusAllows && !isInvulnerable;
}

// With 2 hit points the first call returns false and the second true. The count may go below zero,
// and the answer then stays true. The timed isInvulnerable is not looked at here; IsZappable
// covers it.
bool Character::RemoveHP() {
    if (alwaysInvulnerable) return false;
    --hitpoints;
    return hitpoints <= 0;
}

Parasite* Character::InsideParasite() const {
    const CharacterBody* inside = myInside.Get();
    return inside ? inside->parasite.Get() : nullptr;
}

// Once there is an inside body, its parasite object alone decides and the hasParasite flag is
// ignored. The flag speaks only for a character without such a body.
bool Character::InsideHasParasite() const { return myInside ? InsideParasite() != nullptr : hasParasite; }

// Follows the same split: the parasite object's own mark if there is one, the character's flag
// only without an inside body.
bool Character::InsideParasiteZapped() const {
    if (const Parasite* p = InsideParasite()) return p->zapped;
    return !myInside && parasiteZapped;
}

bool Character::HasLiveParasite() const { return InsideHasParasite() && !InsideParasiteZapped(); }

// Asks whether the parasite is there, not whether it lives, so a zapped parasite still counts
// until DestroyParasiteWithPoof has removed it.
bool Character::CountsAsEnemy() const {
    if (currentStatus == Status::Dead) return false;
    return IsAlien() || (setInsideType >= InsideType::Human && InsideHasParasite());
}

// The pointers are borrowed, so a list should not be kept across a wait. The size test guards the
// fixed array of three.
void Character::BodyList::Add(CharacterBody* body) {
    if (body && count < items.size() && std::find(begin(), end(), body) == end()) items[count++] = body;
}

Character::BodyList Character::Bodies() const {
    BodyList out;
    for (CharacterBody* b : {myInside.Get(), myOutside.Get(), tutorialBody.Get()}) out.Add(b);
    return out;
}

bool Character::IsTalkingAnim(Anim anim) {
    return anim == Anim::StandTalk || anim == Anim::Stand_Arguing || anim == Anim::Stand_Laugh ||
           anim == Anim::Stand_Laugh_Still;
}

// Unless keepTalking is set, the mouth follows the animation: talking animations start it and
// others stop it. Only the stop may override the status, and only for a character with a king
// script, so nobody starts talking while being shot or dead.
void Character::SetAnim(Anim changeAnim, bool keepTalking) {
    if (!keepTalking) {
        if (IsTalkingAnim(changeAnim))
            StartStopTalking(true, false);
        else
            StartStopTalking(false, static_cast<bool>(alienKingScript));
    }
    // These two raise a trigger as well as the number, so each call signals the animator even when
    // the number was already set.
    const bool fireTrigger = changeAnim == Anim::Get_Up_Fail || changeAnim == Anim::Duck;
    for (CharacterBody* body : Bodies()) {
        Animator* a = AnimatorOf(body);
        if (!a) continue;
        a->SetInteger(Constants::animInt, static_cast<int>(changeAnim));
        if (fireTrigger) a->SetTrigger(Constants::triggerA);
    }
}

// Unlike SetAnim this leaves the tutorial body out, and a body that is both inside and outside
// gets the trigger once.
void Character::SetAnimTrigger(bool triggerA) {
    CharacterBody* inside = myInside.Get();
    CharacterBody* outside = myOutside.Get();
    for (CharacterBody* body : {inside, outside == inside ? nullptr : outside})
        if (Animator* a = AnimatorOf(body)) a->SetTrigger(triggerA ? Constants::triggerA : Constants::triggerB);
}

// The value is scaled per character: a multiplier of 1.5 and a speed of 6 write 9. A shared body
// is written twice with the same value, which changes nothing.
void Character::SetAnimSpeed(float speed) {
    for (CharacterBody* body : {myInside.Get(), myOutside.Get()})
        if (Animator* a = AnimatorOf(body)) a->SetFloat(Constants::speed, animSpeedMultiplier * speed);
}

void Character::ForceRunAnimation(bool value) {
    // The designer decides per character whether its attack run is forced; the argument is kept for callers.
    (void)value;
    for (CharacterBody* body : {myInside.Get(), myOutside.Get()})
        if (Animator* a = AnimatorOf(body)) a->SetBool(Constants::forceRun, forceRunAnimation);
}

void Character::StartStopTalking(bool talk, bool scriptOverride) {
    // While being shot or dead the mouth is left as it is, for starting and stopping alike, unless
    // the caller overrides.
    if (!scriptOverride && (currentStatus == Status::BeingShot || currentStatus == Status::Dead)) return;
    FaceControl* outside = FaceOf(myOutside.Get());
    FaceControl* inside = FaceOf(myInside.Get());
    if (outside) outside->StartStopTalking(talk);
    if (inside && inside != outside) inside->StartStopTalking(talk);
}

void Character::ChangeExpression(FacialExpressions expression) {
    FaceControl* outside = FaceOf(myOutside.Get());
    FaceControl* inside = FaceOf(myInside.Get());
    if (outside) outside->ChangeExpression(expression);
    if (inside && inside != outside) inside->ChangeExpression(expression);
}

void Character::SetMeshLayer(bool inside, int layerNo) {
    if (CharacterBody* body = inside ? myInside.Get() : myOutside.Get()) body->SetMeshLayer(layerNo);
}

// The outside is written last, and that matters for a single body: even when exposed it first gets
// layerOutside and then ends on layerShow. With two bodies the inside goes to layerInside, or to
// layerOutside for an exposed alien.
void Character::SetDefaultMeshLayers() {
    CharacterBody* inside = myInside.Get();
    CharacterBody* outside = myOutside.Get();
    const bool same = inside && inside == outside;
    if (inside)
        inside->SetMeshLayer(isExposedAlien ? Constants::layerOutside
                             : same         ? Constants::layerShow
                                            : Constants::layerInside);
    if (outside) outside->SetMeshLayer(same ? Constants::layerShow : Constants::layerOutside);
}

void Character::Reveal() {
    ShowTrueBody();
    // The parasite has a layer of its own, which ShowTrueBody does not touch.
    if (Parasite* p = InsideParasite()) p->SetMeshLayer(Constants::layerShow);
}

std::vector<Ref<SceneObject>> Character::ColliderObjects() const {
    std::vector<Ref<SceneObject>> out;
    const CharacterBody* inside = myInside.Get();
    const CharacterBody* outside = myOutside.Get();
    if (inside) inside->AppendZappableObjects(out);
    if (outside && outside != inside) outside->AppendZappableObjects(out);
    // Without an outside body the world sees the character's own object, which may carry its collider.
    if (!outside) out.emplace_back(Owner());
    return out;
}

// Reaches the characters that list this one in reactTo, and this one itself when it is infected,
// as subscribed in OnEnable.
void Character::TriggerReactions() { OnZapped.Raise(this); }

// Sorts the zap by victim. When a citizen is hit, enemies attack and others flee by the failure
// escape; when an enemy is hit, the character cowers, and a non-alien flees once enough enemies
// are down. A character that is already fleeing, attacking, shot or dead ignores it.
void Character::React(Character* zappedCharacter) {
    if (!zappedCharacter) return;
    if (currentStatus != Status::Default && currentStatus != Status::Cowering) return;
    DropCarriedObject();
    const bool wasCowering = currentStatus == Status::Cowering;
    // An infected victim counts as an enemy while its parasite lives. Once the parasite is marked
    // zapped or gone, a further zap hits the citizen.
    const InsideType zappedType = zappedCharacter->insideType();
    const bool citizenZapped = zappedType == InsideType::Human ||
                               (zappedType >= InsideType::Infected_Head && !zappedCharacter->HasLiveParasite());
    const bool enemyHere = IsAlien() || HasLiveParasite();

    if (citizenZapped) {
        if (enemyHere) {
            StartSequence(AlienVictory());
            return;
        }
        // An already cowering citizen is in AlienKilledNearby, which then flees by the failure escape.
        if (wasCowering)
            sawCitizenZapped = true;
        else
            StartSequence(AlienKilledNearby(false));
        // Written after the start, because AlienKilledNearby sets Cowering itself when it begins
        // and later waits for Escaping before it flees.
        currentStatus = Status::Escaping;
        return;
    }
    // A character already cowering has this sequence running, so a second enemy zap only lowers
    // the count.
    if (!wasCowering) StartSequence(AlienKilledNearby(true));
    if (IsAlien()) return;
    --enemiesTillEscape;
    // With enemiesTillEscape at 2, the first zap leaves 1 and the character goes on cowering; the
    // second leaves 0 and it flees. With escapeAfterFirstAlien the first zap is enough.
    if (enemiesTillEscape >= 1 && !escapeAfterFirstAlien) return;
    currentStatus = Status::Escaping;
}

// Cowers first, then waits for React to change the status to Escaping, and only then runs an
// escape chain. The victory argument says that an enemy, not a citizen, was zapped.
Sequence Character::AlienKilledNearby(bool victory) {
    currentStatus = Status::Cowering;
    StartStopTalking(false, false);
    ChangeExpression(FacialExpressions::Shocked);
    if (!scriptedCower.empty())
        co_await RunScriptedActions(scriptedCower, Status::Cowering);
    else
        SetAnim(Anim::Duck, false);

    // An alien stays cowering.
    if (IsAlien() || (currentStatus != Status::Cowering && currentStatus != Status::Escaping)) co_return;
    // An infected citizen waits until its parasite has been removed.
    co_await Wait::While([this] { return currentStatus == Status::Cowering || InsideHasParasite(); });
    // The wait above also ends when the status changes to something else, such as BeingShot, and
    // then there is no flight.
    if (currentStatus != Status::Escaping) co_return;
    if (scriptedCower.empty()) {
        co_await Wait::Seconds(kFleeAfterDuckSeconds);
        // Whatever happened meanwhile (a zap, a script) wins over the flight.
        if (currentStatus != Status::Escaping) co_return;
    }
    currentStatus = Status::Escaping;
    // The argument is fixed when the cowering starts, so a citizen zapped later is reported
    // through sawCitizenZapped and turns the flight into a failure.
    const bool failure = !victory || sawCitizenZapped;
    // A failure without a scriptedFailEscape falls back to scriptedEscape. A success never uses
    // the failure chain, even when scriptedEscape is empty.
    const auto& chain = !failure ? scriptedEscape : (!scriptedFailEscape.empty() ? scriptedFailEscape : scriptedEscape);
    StartScriptedActions(chain, Status::Escaping);
}

// Moves and turns towards the attack pose at the same time and draws the weapon on the way. It
// ends when the character is in place, facing the target, with its weapon shown.
Sequence Character::AlienVictory() {
    ForceRunAnimation(true);
    SetAnimSpeed(runSpeed);
    SceneObject* me = Owner();
    const SceneObject* parent = me->Parent();

    Quat targetRotation = me->Rotation();
    Level* level = GameSession::Current().level.Get();
    if (const PlayerCharacter* player = level ? level->levelPlayer.Get() : nullptr) {
        const Vec3 toPlayer = player->Owner()->Position() - me->Position();
        // Standing on the player there is no direction to look in; it keeps its heading.
        if (glm::dot(toPlayer, toPlayer) > math::kArrivalSqr) targetRotation = math::LookRotation(toPlayer, me->Up());
    }
    // Multiplied on the right, so the small turn is about the character's own up axis after it
    // looks at the player.
    targetRotation = targetRotation * math::AngleAxis(kAttackTurnDegrees, Axis::Up);
    // It moves in its parent's space: a world target is brought into it, a local offset turns with the
    // character's rotation in that space.
    Vec3 target;
    // With the default zero offset and zapInWorldSpace off, the target is the character's own
    // position, so it only turns. An unrotated character at local (1, 0, 0) with offset (0, 0, 2)
    // walks to (1, 0, 2).
    if (zapInWorldSpace)
        target = parent ? parent->InverseTransformPoint(zapPlayerPosition) : zapPlayerPosition;
    else
        target = me->LocalPosition() + me->LocalRotation() * zapPlayerPosition;

    // From here on IsZappable is false and React ignores further zaps.
    currentStatus = Status::Attacking;
    ChangeExpression(FacialExpressions::Smug);
    SetAnim(Anim::DrawGun, false);
    if (!isExposedAlien) Reveal();

    // Looked up anew on each use, because the body or its weapon may disappear between frames.
    auto weapon = [this]() -> SceneObject* {
        const CharacterBody* inside = myInside.Get();
        return inside ? inside->alienWeaponry.Get() : nullptr;
    };
    float timer = 0;
    // Goes on until both position and heading match. The absolute value is needed since a
    // quaternion and its negative are the same rotation, so a dot near -1 is a match too.
    while (!math::Arrived(me->LocalPosition(), target) ||
           std::fabs(math::Dot(me->Rotation(), targetRotation)) <= math::kRotationMatchDot) {
        if (SceneObject* w = weapon(); w && w->Layer() == Constants::layerHide) {
            timer += Time::DeltaTime();
            if (timer > kWeaponDrawSeconds) w->SetLayer(Constants::layerShow);
        }
        me->SetLocalPosition(math::MoveTowards(me->LocalPosition(), target, runSpeed * Time::DeltaTime()));
        me->SetRotation(math::RotateTowards(me->Rotation(), targetRotation, rotationSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
    SceneObject* w = weapon();
    // Nothing is left to do without a weapon or when it was shown on the way. Otherwise the rest
    // of the draw time is waited out: arriving after 0.3 s leaves about 0.11 s of the 0.41 s.
    if (!w || w->Layer() == Constants::layerShow) co_return;
    while (timer < kWeaponDrawSeconds) {
        co_await Wait::NextFrame();
        timer += Time::DeltaTime();
    }
    if (SceneObject* drawn = weapon()) drawn->SetLayer(Constants::layerShow);
}

void Character::AlienAttack() {
    if (GameSession::Current().mode != GameSession::GameMode::Finished) {
        // Set before LevelOutcome is called, so a further attacker finds the level finished and
        // reports no second failure. It still turns on the player.
        GameSession::Current().mode = GameSession::GameMode::Finished;
        GameSession::Current().LevelOutcome(false, GameSession::FailReason::AlienAttack);
    }
    StartSequence(AlienVictory());
}

void Character::DropCarriedObject() {
    Rigidbody* held = heldObjectRB.Get();
    if (!held) return;
    held->SetUseGravity(true);
    held->SetIsKinematic(false);
    held->Owner()->SetParent(nullptr, true);
    // Cleared so that a second call does nothing and the dropped object is no longer tied to this
    // character.
    heldObjectRB = nullptr;
}

void Character::SetStatusBeingShot() {
    currentStatus = Status::BeingShot;
    // Only the subscription is dropped. bonusListener stays set, so a character that survives the
    // zap hears the event again once SetCurrentStatus puts it back to Default.
    UnsubscribeBonusActionFail();
    StartScriptedActions(scriptedBeingShot, Status::BeingShot);
}

Sequence Character::SetStatusDead() {
    Log::Info("SetStatusDead");
    currentStatus = Status::Dead;
    // Death is final: with this cleared, SetCurrentStatus no longer renews the subscription.
    bonusListener = false;
    UnsubscribeBonusActionFail();
    // Read now: the death chain may remove the character, and the count must still be taken.
    const bool alien = IsAlien();
    // Awaited, so the recount below comes after the death chain has ended.
    if (!scriptedDeath.empty()) co_await RunScriptedActions(scriptedDeath, Status::Dead);
    if (alien)
        if (Level* level = GameSession::Current().level.Get()) level->CheckAliensLeft(false);
}

Sequence Character::DestroyWithPoof() {
    if (alienKingScript) {
        Log::Warning("You cannot destroy the Zozez Evur");
        co_return;
    }
    if (SceneObject* poof = deathPoof.Get()) {
        // Detached first, or the effect would be destroyed together with the character after the
        // wait.
        poof->SetParent(nullptr, true);
        // Off and on again, so its effect restarts.
        if (poof->ActiveSelf()) poof->SetActive(false);
        poof->SetActive(true);
    }
    co_await Wait::Seconds(kPoofSeconds);
    Destroy(Owner());
}

// Works in two steps. Marking the parasite zapped ends HasLiveParasite at once, while
// InsideHasParasite stays true until the poof is over and the parasite is really removed. The
// level is asked to recount after each step.
Sequence Character::DestroyParasiteWithPoof() {
    if (alienKingScript) {
        Log::Warning("You cannot destroy the Zozez Evur");
        co_return;
    }
    // Held as Refs because the body or the parasite may be destroyed during the wait below.
    const Ref<CharacterBody> inside = myInside;
    const Ref<Parasite> parasite = InsideParasite();
    // Nothing to remove: either a body without a parasite, or no body and no hasParasite flag.
    if (!parasite && (inside || !hasParasite)) co_return;
    if (parasite)
        parasite->zapped = true;
    else
        parasiteZapped = true;
    if (Level* level = GameSession::Current().level.Get()) level->CheckAliensLeft(true);
    if (parasite) parasite->Poof();
    co_await Wait::Seconds(kPoofSeconds);
    if (Parasite* p = parasite.Get()) Destroy(p->Owner());
    // This is what lets an infected citizen in AlienKilledNearby go on, since it waits until
    // InsideHasParasite is false.
    if (CharacterBody* body = inside.Get())
        body->parasite = nullptr;
    else
        hasParasite = false;
    if (Level* level = GameSession::Current().level.Get()) level->CheckAliensLeft(false);
}

void Character::TriggerInvulnerability(float invulnerableLength) {
    // Only one timer sequence runs at a time and later calls lengthen it: with 2 s left, another
    // 1.5 s gives 3.5 s in all.
    if (isInvulnerable) {
        invulnerableTime += invulnerableLength;
        return;
    }
    invulnerableTime = invulnerableLength;
    StartSequence(TimeInvulnerability());
}

Sequence Character::TimeInvulnerability() {
    isInvulnerable = true;
    while (invulnerableTime > 0) {
        co_await Wait::NextFrame();
        invulnerableTime -= Time::DeltaTime();
    }
    isInvulnerable = false;
}

void Character::StopZapWobble() {
    // Called from Update on every frame the character is zappable, so only a wobble still
    // animating is stopped.
    for (CharacterBody* body : Bodies())
        if (ZapAltAnimation* wobble = body->altZapAnim.Get(); wobble && wobble->animating) wobble->StopAnimate();
}

void Character::AnimateAltZap() {
    CharacterBody* inside = myInside.Get();
    CharacterBody* outside = myOutside.Get();
    if (inside && inside->altZapAnim) inside->altZapAnim->Animate();
    if (outside && outside != inside && outside->altZapAnim) outside->altZapAnim->Animate();
}

bool Character::SameBody() const { return !myOutside || myInside.Get() == myOutside.Get(); }

void Character::FlashBodies(bool showInside) {
    if (SameBody()) return;
    SetMeshLayer(true, showInside ? Constants::layerShow : Constants::layerHide);
    SetMeshLayer(false, showInside ? Constants::layerHide : Constants::layerShow);
}

void Character::ShowTrueBody() {
    SetMeshLayer(true, Constants::layerShow);
    // A single body is both: hiding it as the disguise would hide the revealed alien too.
    if (!SameBody()) SetMeshLayer(false, Constants::layerHide);
}

// Unlike InsideHasParasite, this reads the hasParasite flag even when there is an inside body, as
// long as the flag parasiteZapped is not set.
bool Character::ParasiteStillOn() const {
    if (setInsideType < InsideType::Infected_Head) return false;
    return InsideParasite() || (hasParasite && !parasiteZapped);
}

bool Character::ParasiteTakesShot() const {
    if (setInsideType < InsideType::Infected_Head) return false;
    return InsideParasite() || hasParasite;
}

SceneObject* Character::ParasiteObject() const {
    Parasite* p = InsideParasite();
    return p ? p->Owner() : nullptr;
}

Vec3 Character::ParasiteShootOffset() const {
    const Parasite* p = InsideParasite();
    return p ? p->shootOffset : shootOffset;
}

Vec3 Character::ParasiteZapLocalPosition() const {
    const Parasite* p = InsideParasite();
    // Without a parasite object the lift is the parasite's default.
    return p ? p->zapLocalPosition : Vec3(-0.04f, 1.85f, 0.05f);
}

// Sets both marks, because InsideParasiteZapped reads the object's mark when there is one, while
// ParasiteStillOn reads the character's flag.
void Character::MarkParasiteZapped() {
    if (Parasite* p = InsideParasite()) p->zapped = true;
    parasiteZapped = true;
}

// bonusListener says the character wants the event, bonusSubscribed that it is connected now. The
// second keeps StartUp and SetCurrentStatus from subscribing twice, which would run the handler
// twice.
void Character::SubscribeBonusActionFail() {
    bonusListener = true;
    if (bonusSubscribed) return;
    GameSession::Current().OnBonusActionFail.Subscribe(this, &Character::OnBonusActionFail);
    bonusSubscribed = true;
}

void Character::UnsubscribeBonusActionFail() {
    if (!bonusSubscribed) return;
    GameSession::Current().OnBonusActionFail.Unsubscribe(this, &Character::OnBonusActionFail);
    bonusSubscribed = false;
}

void Character::SetCurrentStatus(Status status) {
    currentStatus = status;
    // A zap survived with hit points left ends back in Default: the character is in play again, so it hears
    // the failure and the revive again (an attacker nobody electrocutes would hold its section for good).
    if (status == Status::Default && bonusListener && hitpoints > 0 && IsActiveAndEnabled()) SubscribeBonusActionFail();
}

void Character::OnBonusActionFail(bool reset) {
    if (reset) {
        StartSequence(BonusActionReset());
        return;
    }
    // Remembers the current animation so that BonusActionStun can bring it back. The inside
    // animator is asked first, then the outside one; with neither, the remembered value stays as
    // it was.
    CharacterBody* inside = myInside.Get();
    Animator* animator = AnimatorOf(inside);
    if (!animator) animator = AnimatorOf(myOutside.Get());
    if (animator) bonusActionPreviousAnim = static_cast<Anim>(animator->GetInteger(Constants::animInt));
    bonusActionPreviousStatus = currentStatus;
    switch (currentStatus) {
        case Status::Default:
        case Status::Bonus_Action_Stunned:
            currentStatus = Status::Bonus_Action_Gloating;
            SetAnim(Engine::Current().GetRandom().Value() > 0.4f ? Anim::Stand_Laugh : Anim::Stand_Laugh_Still);
            break;
        // These get the new status but no laugh animation. Leaving the old status also ends the
        // chain that ran under it, once its current action is done.
        case Status::Cowering:
        case Status::Escaping:
        case Status::Recovering:
        case Status::BeingShot:
            currentStatus = Status::Bonus_Action_Gloating;
            break;
        // An attacker keeps its status, by which BonusActionReset later knows to electrocute it.
        case Status::Attacking:
        case Status::Dead:
        case Status::Bonus_Action_Gloating:
            break;
    }
}

// A gloater with 1 hit point left is stunned, one with 0 is electrocuted. In any status other than
// Attacking or Gloating the revive does nothing.
Sequence Character::BonusActionReset() {
    if (currentStatus == Status::Attacking || (currentStatus == Status::Bonus_Action_Gloating && hitpoints <= 0)) {
        co_await Electrocute();
    } else if (currentStatus == Status::Bonus_Action_Gloating) {
        co_await BonusActionStun();
    }
}

// Throws the character about, lays it in its death pose and removes it. With an empty death chain
// this takes about 0.5 + 2.5 + 0.5 + 0.6 = 4.1 s, or about 1.1 s with quickDeath.
Sequence Character::Electrocute() {
    currentStatus = Status::BeingShot;
    SetAnim(Anim::Electric_Death);
    SceneObject* self = Owner();
    const Quat rotation = self->Rotation();
    const Vec3 localPosition = self->LocalPosition();
    const Vec3 pivot = localPosition + rotation * characterZappedLocalPosition;
    Random& random = Engine::Current().GetRandom();
    for (int jolt = 0; jolt < kElectrocuteJolts; ++jolt) {
        // Each jolt starts again from the same pose, so the random turns do not add up.
        self->SetLocalPosition(pivot);
        self->SetRotation(rotation);
        Vec3 axis = random.InsideUnitSphere();
        // A vector of almost no length cannot be normalized, so the up axis stands in for it.
        if (glm::length(axis) < 1e-6f) axis = Axis::Up;
        // Turns about the aim point, by default 1.2 above the origin, so the body spins around its
        // middle rather than its feet.
        self->RotateAround(self->Position() + self->Rotation() * shootOffset, glm::normalize(axis),
                           random.Range(-360.0f, 360.0f));
        co_await Wait::Seconds(kElectrocuteJoltSeconds);
    }
    // Built from the pose saved before the jolts, so the final pose does not depend on the random
    // turns.
    self->SetLocalPosition(localPosition + rotation * deathPosition);
    self->SetLocalRotation(rotation * math::Euler(deathRotation));
    // A normal chain that is paused until the status is Default again checks the hit points and
    // ends on this.
    hitpoints = 0;
    if (!quickDeath) {
        SetAnim(Anim::Electric_Death);
        co_await Wait::Seconds(kElectrocuteDeathSeconds);
    }
    co_await SetStatusDead();
    if (!quickDeath) co_await Wait::Seconds(kElectrocutePoofDelay);
    StartSequence(DestroyWithPoof());
}

// Knocks the character 5 units back within 1.3 s, lets it lie, then returns it to Default. Every
// wait is followed by a status check.
Sequence Character::BonusActionStun() {
    currentStatus = Status::Bonus_Action_Stunned;
    SetAnim(Anim::Floating_Falling);
    SceneObject* self = Owner();
    const Vec3 start = self->Position();
    const Vec3 knockedTo = start - kStunKnockBackDistance * self->Forward();
    const auto stillStunned = [this] { return currentStatus == Status::Bonus_Action_Stunned; };

    // The gun may take a stunned character at any frame: the stun then gives way without touching it.
    float timer = 0;
    while (timer < kStunKnockBackSeconds) {
        co_await Wait::NextFrame();
        if (!stillStunned()) co_return;
        timer += Time::DeltaTime();
        // Interpolated from the fixed start, so frame length does not change the distance: at 0.65
        // s it is halfway, 2.5 units back.
        if (!bonusActionKnockBackSuppressed)
            self->SetPosition(math::Lerp(start, knockedTo, math::Clamp01(timer / kStunKnockBackSeconds)));
    }
    if (!bonusActionKnockBackSuppressed) self->SetPosition(knockedTo);
    timer = 0;
    while (timer < kStunRestSeconds) {
        co_await Wait::NextFrame();
        if (!stillStunned()) co_return;
        timer += Time::DeltaTime();
    }
    Random& random = Engine::Current().GetRandom();
    // The start value varies the length of the last wait, which ends at 5: from 0 to 1 it lasts 4
    // to 5 s, and from -2 to -1 with the knock-back suppressed 6 to 7 s.
    timer = bonusActionKnockBackSuppressed ? random.Range(-2.0f, -1.0f) : random.Range(0.0f, 1.0f);
    while (timer < kStunEndTimer) {
        co_await Wait::NextFrame();
        if (!stillStunned()) co_return;
        timer += Time::DeltaTime();
    }
    // Only logged; the character goes back to Default whatever its status was before the failure.
    if (bonusActionPreviousStatus != Status::Default)
        Log::Warning("Previous Status was {0}",
                     EnumNames<Status>::names[static_cast<size_t>(bonusActionPreviousStatus)]);
    // Goes through the setter so that the bonus subscription is renewed where needed. Default also
    // lets a paused normal chain go on.
    SetCurrentStatus(Status::Default);
    if (!bonusActionKnockBackSuppressed) SetAnim(bonusActionPreviousAnim, false);
}

SequenceHandle Character::StartScriptedActions(const std::vector<Ref<ChainStep>>& scriptedActions, Status whileStatus) {
    if (scriptedActions.empty()) return {};
    return StartSequence(RunScriptedActions(scriptedActions, whileStatus));
}

// Only stores the index; the chain reads it when its current action ends. For a chain of 3
// actions, an index of 3 or more ends it. A value set before the chain starts is lost, since the
// start resets it to 0.
void Character::SetNextScriptedAction(int nextAction, Status whileStatus) {
    if (!HasChainSlot(whileStatus)) {
        Log::Error("No scripted chain runs under status {0} on {1}", static_cast<int>(whileStatus), Owner()->Path());
        return;
    }
    if (nextAction < 0) {
        Log::Error("Scripted action index {0} is negative on {1}", nextAction, Owner()->Path());
        return;
    }
    nextScriptedAction[static_cast<size_t>(whileStatus)] = nextAction;
}

// Plays the actions one after another, each awaited to its end. The position belongs to the
// status, not to the list, so two chains running under the same status would move each other's
// position.
Sequence Character::RunScriptedActions(const std::vector<Ref<ChainStep>>& scriptedActions, Status whileStatus) {
    if (!HasChainSlot(whileStatus)) {
        Log::Error("No scripted chain runs under status {0} on {1}", static_cast<int>(whileStatus), Owner()->Path());
        co_return;
    }
    // Copied: a caller's list may not outlive the chain. Bound to the character, since another
    // component's sequence may be the one awaiting this chain.
    const std::vector<Ref<ChainStep>> actions = scriptedActions;
    co_await Sequence::BindTo(this);
    int& position = nextScriptedAction[static_cast<size_t>(whileStatus)];
    const int count = static_cast<int>(actions.size());
    position = 0;
    uint64_t frame = Time::FrameCount();
    int startedThisFrame = 0;
    while (position >= 0 && position < count) {
        const int p = position;
        // Advanced before the action runs, so that a jump made during the action wins. If action 1
        // asks for 0, the chain goes back to 0; otherwise it goes on to 2.
        position = p + 1;
        ChainStep* action = actions[static_cast<size_t>(p)].Get();
        if (action) {
            // A loop of actions that all end at once would hold the frame for ever; give it a frame instead.
            if (Time::FrameCount() != frame) {
                frame = Time::FrameCount();
                startedThisFrame = 0;
            }
            // A straight run starts each action once, so it cannot exceed the count. In a chain of
            // 2 that loops at once, the third start within one frame is put off to the next.
            if (++startedThisFrame > count) {
                Log::Warning("Scripted chain on {0} looped without waiting; it goes on next frame", Owner()->Path());
                co_await Wait::NextFrame();
                frame = Time::FrameCount();
                startedThisFrame = 1;
                // Read again, since the step may have been destroyed during the waited frame. It
                // is then skipped like an empty entry.
                action = actions[static_cast<size_t>(p)].Get();
            }
        }
        if (action) {
            SequenceHandle run = action->StartFor(this);
            co_await run;
        }
        // Checked between actions only: a status change does not cut the running action short, it
        // decides whether the next one starts.
        if (currentStatus == whileStatus) continue;
        if (whileStatus != Status::Default) co_return;
        // The normal chain waits here at its current position, for example while its character is
        // stunned, and gives up once the hit points are gone.
        while (true) {
            co_await Wait::NextFrame();
            if (hitpoints <= 0) co_return;
            if (currentStatus == Status::Default) break;
        }
    }
}

}  // namespace zv
