#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zv {

class Character;
class ShootableObject;

// The level's gun. Beams, hit animations and era variants come with the gun work; here a shot at a target
// takes effect at once: a character loses a hit point and dies when it has none, an object is destroyed.
class Gun : public Component {
    ZV_COMPONENT(Gun)
public:
    void StartShooting(Character* targetPerson);
    void StartShooting(ShootableObject* targetObject);
    void StartShooting(Vec3 missPos);

    static void DescribeFields(FieldTable<Gun>&) {}
};

}  // namespace zv
