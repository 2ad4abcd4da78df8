#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/InteractPlayer.h"

#include <vector>

namespace zv {

class ZapAltAnimation;
class Zappable;

// A prop the gun can hit: it has hit points, releases explosions and fires level interactions when shot, and,
// when it counts as an enemy, holds up its section like an alien. Registers with its section at start.
class ShootableObject : public Component {
    ZV_COMPONENT(ShootableObject)
public:
    static constexpr float kShotTime = 1;
    static constexpr float kWobbleTime = 1;

    int mySection = 0;
    Vec3 shootOffset{0, 2, 0};
    std::vector<Ref<Zappable>> zappables;
    Ref<ZapAltAnimation> zapAltAnim;
    std::vector<Ref<SceneObject>> explosions;
    bool countsAsEnemy = false;
    int hp = 1;
    bool isInvulnerable = false;
    bool isDestroyed = false;
    bool isBeingShot = false;
    std::vector<InteractPlayer> interactOnBeingShot;
    std::vector<InteractPlayer> interactOnDeath;

    void Start() override;

    // Seconds the gun waits before it finishes its shot: 1 when the hit takes effect, 0 when it does not.
    virtual float ShootObject();
    // At the end of the gun's shot. A destroyed or invulnerable object loses nothing more.
    void RemoveHP();
    // Destroyed for good: the section rechecks its enemies and scanners hear whether they are still jammed.
    void MarkDestroyed();
    Vec3 AimPoint() const;

    static void DescribeFields(FieldTable<ShootableObject>& t);

protected:
    Sequence ShootObjectCR();

private:
    Sequence StartUp();
};

}  // namespace zv
