#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class Collider;

// A hit collider of a body or shootable object: the gun's ray looks for it on the zappable layer.
class Zappable : public Component {
    ZV_COMPONENT(Zappable)
public:
    // When not set, the collider on this zappable's own object is used.
    Ref<Collider> coll;

    // A trigger collider, enabled, on the zappable layer.
    void InitZappable();
    void DisableZappable();
    Collider* HitCollider() const;

    static void DescribeFields(FieldTable<Zappable>& t);
};

}  // namespace zv
