/*
 * Answers whether a prerequisite is dealt with and switches its hint. It holds no progress of its
 * own: the answer is worked out from the character and the object at each call, so it can be
 * polled every frame.
 */
#include "collectables/CollectablePreReq.h"

#include "characters/Character.h"
#include "characters/ShootableObject.h"
#include "platform/data/Fields.h"
#include "session/Triggerable.h"

namespace zv {

void CollectablePreReq::DescribeFields(FieldTable<CollectablePreReq>& t) {
    t.Add("preReqShootable", &CollectablePreReq::preReqShootable)
        .Add("preReqCharacter", &CollectablePreReq::preReqCharacter)
        .Add("hint", &CollectablePreReq::hint);
}

void CollectablePreReq::Hint(bool show) const {
    Triggerable* h = hint.Get();
    if (!h) return;
    if (show) {
        h->Owner()->SetActive(true);
        h->Trigger();
    } else {
        // The object stays active, so the hint can play out its own ending.
        h->ResetTrigger();
    }
}

bool CollectablePreReq::CheckPreReqOnly() const {
    if (const Character* c = preReqCharacter.Get()) {
        const Character::Status status = c->GetCurrentStatus();
        // Being shot is enough; the wait does not last until the character is dead.
        if (status != Character::Status::BeingShot && status != Character::Status::Dead) return false;
    }
    if (const ShootableObject* o = preReqShootable.Get(); o && !o->isDestroyed) return false;
    return true;
}

}  // namespace zv
