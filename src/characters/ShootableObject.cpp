/*
 * Makes a prop a target for the gun and carries it from the first hit to its removal. Start
 * launches a sequence that waits for the level and then registers the prop's colliders there. A
 * shot comes in two halves: ShootObject starts the effects and tells the caller how long to wait,
 * and RemoveHP settles the damage afterwards. Between the two, isBeingShot turns further shots
 * away, and nothing but RemoveHP or MarkDestroyed clears it, so a shot that was started must be
 * followed by RemoveHP.
 */
#include "characters/ShootableObject.h"

#include "characters/ZapAltAnimation.h"
#include "characters/Zappable.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

// isDestroyed and isBeingShot are left out because they are run-time state, not level data.
void ShootableObject::DescribeFields(FieldTable<ShootableObject>& t) {
    t.Add("mySection", &ShootableObject::mySection)
        .Add("shootOffset", &ShootableObject::shootOffset)
        .Add("zappables", &ShootableObject::zappables)
        .Add("zapAltAnim", &ShootableObject::zapAltAnim)
        .Add("explosions", &ShootableObject::explosions)
        .Add("countsAsEnemy", &ShootableObject::countsAsEnemy)
        .Add("hp", &ShootableObject::hp)
        .Add("isInvulnerable", &ShootableObject::isInvulnerable)
        .Add("interactOnBeingShot", &ShootableObject::interactOnBeingShot)
        .Add("interactOnDeath", &ShootableObject::interactOnDeath);
}

void ShootableObject::Start() { StartSequence(StartUp()); }

// Objects may start before the level is set on the session, so registering has to wait for it.
Sequence ShootableObject::StartUp() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    std::vector<Ref<SceneObject>> colliders;
    for (size_t i = 0; i < zappables.size(); ++i) {
        Zappable* zappable = zappables[i].Get();
        if (!zappable) {
            Log::Error("{0}: zappables entry {1} is missing; it is left out", Owner()->Path(), i);
            continue;
        }
        zappable->InitZappable();
        colliders.emplace_back(zappable->Owner());
    }
    // Without zappables the object's own collider is its target.
    if (zappables.empty()) colliders.emplace_back(Owner());
    GameSession::Current().level.Get()->RegisterShootableObject(std::move(colliders), this, mySection);
}

// The offset turns with the object but ignores its scale: an upright prop with offset (0, 2, 0) is
// aimed at 2 units above its position, one lying on its side 2 units sideways.
Vec3 ShootableObject::AimPoint() const { return Owner()->Position() + Owner()->Rotation() * shootOffset; }

float ShootableObject::ShootObject() {
    if (isInvulnerable || isDestroyed || isBeingShot) return 0;
    Log::Info("{0}: Shootable Object - Shoot Object", Time::FrameCount());
    StartSequence(ShootObjectCR());
    return kShotTime;
}

Sequence ShootableObject::ShootObjectCR() {
    isBeingShot = true;
    // The hit point is still on at this moment, so 1 means that this shot is the last. With hp 3
    // the first two shots skip these interactions and the third fires them.
    if (hp <= 1) {
        // Looping over a copy keeps the iteration valid should an interaction alter the list.
        const std::vector<InteractPlayer> interactions = interactOnBeingShot;
        for (const InteractPlayer& interaction : interactions) GameSession::Current().Interact(interaction);
    }
    for (auto& explosion : explosions) {
        SceneObject* o = explosion.Get();
        if (!o) continue;
        // The explosions move up to the owner's parent because RemoveHP destroys the owner, and
        // its children would go with it.
        o->SetParent(Owner()->Parent(), true);
        o->SetActive(true);
    }
    if (zapAltAnim) zapAltAnim->Animate();
    co_await Wait::Seconds(kWobbleTime);
    // Only the wobble stops here. isBeingShot stays set until RemoveHP has settled the hit.
    if (zapAltAnim) zapAltAnim->animating = false;
}

void ShootableObject::RemoveHP() {
    // Several taps may each end in here; only the first that takes the last hit point destroys the object.
    if (isDestroyed) return;
    if (isInvulnerable) {
        isBeingShot = false;
        return;
    }
    --hp;
    // An object that survives, say going from hp 2 to 1, becomes shootable again.
    if (hp > 0) {
        isBeingShot = false;
        return;
    }
    const std::vector<InteractPlayer> interactions = interactOnDeath;
    for (const InteractPlayer& interaction : interactions) GameSession::Current().Interact(interaction);
    // Marking comes before Destroy so that the level's recheck and the jam event run while the
    // object still exists and already counts as destroyed.
    MarkDestroyed();
    Destroy(Owner());
}

void ShootableObject::MarkDestroyed() {
    if (isDestroyed) return;
    // Set ahead of the calls below, so that whatever reads the flag during them sees the object as
    // gone. It also makes a second call do nothing.
    isDestroyed = true;
    isBeingShot = false;
    if (Level* level = GameSession::Current().level.Get()) {
        level->CheckAliensLeft(false);
        GameSession::Current().OnJammed.Raise(level->ScannerJammed());
    }
}

}  // namespace zv
