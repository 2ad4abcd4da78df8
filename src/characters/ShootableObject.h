#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// A prop the gun can hit; one that counts as an enemy holds up its section like an alien. Registers with its
// section at start. Explosions, wobble and interactions come with the shootable-object work.
class ShootableObject : public Component {
    ZV_COMPONENT(ShootableObject)
public:
    int mySection = 0;
    bool countsAsEnemy = false;
    int hp = 1;
    bool isInvulnerable = false;
    bool isDestroyed = false;
    bool isBeingShot = false;

    void Start() override;

    // Destroyed for good: the section rechecks its enemies and scanners hear whether they are still jammed.
    void MarkDestroyed();

    static void DescribeFields(FieldTable<ShootableObject>& t);

private:
    Sequence StartUp();
};

}  // namespace zv
