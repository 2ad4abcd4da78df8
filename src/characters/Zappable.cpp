/*
 * Turns a collider into a target for the gun and switches it off again. Both operations go through
 * HitCollider, which prefers the assigned collider to the object's own, and both do nothing when
 * neither exists.
 */
#include "characters/Zappable.h"

#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "session/Constants.h"

namespace zv {

void Zappable::DescribeFields(FieldTable<Zappable>& t) { t.Add("coll", &Zappable::coll); }

Collider* Zappable::HitCollider() const {
    if (Collider* c = coll.Get()) return c;
    return GetComponent<Collider>();
}

void Zappable::InitZappable() {
    Collider* c = HitCollider();
    if (!c) return;
    c->SetIsTrigger(true);
    c->SetEnabled(true);
    Owner()->SetLayer(Constants::layerZappable);
}

void Zappable::DisableZappable() {
    // The trigger setting and the layer stay as they are, so InitZappable can bring the target
    // back.
    if (Collider* c = HitCollider()) c->SetEnabled(false);
}

}  // namespace zv
