/*
 * Turns Bullet's contact manifolds into Enter, Stay and Exit events and hands them to listening
 * components. CollectEvents merges the touching points of each collider pair, compares them with
 * the pairs remembered from earlier calls and appends the events; Dispatch then delivers each one
 * to both sides. Collecting calls no listener, so callbacks do not run while the manifolds are
 * being walked. Events hold their data as seen from collider a, and Deliver flips it for b.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <utility>

namespace zv::physics_detail {

namespace {

// Contact points up to this far apart count as touching (Bullet keeps points a little beyond contact).
constexpr float kTouchSlop = 1e-3f;

// The same key for either order: ids 7 and 3 both ways give 3 in the high half and 7 in the low
// half.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace

void WorldImpl::CollectEvents(std::vector<ContactEvent>& events) {
    // One collider pair in this step; a is the one with the lower id.
    struct Touch {
        uint64_t key;
        ColliderProxy* a;
        ColliderProxy* b;
        Vec3 impulseOnA{0.0f};
        std::vector<ContactPoint> points;
    };
    std::vector<Touch> touches;
    // Holds indices rather than pointers, because touches may reallocate as it grows.
    std::unordered_map<uint64_t, size_t> at;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchSlop) continue;
            // The point's index is resolved along with the body, so points of one manifold can
            // belong to different collider pairs.
            ColliderProxy* c0 = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* c1 = Resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swapped = c0->id > c1->id;
            const uint64_t key = PairKey(c0->id, c1->id);
            // touches.size() is the slot the push_back below fills, so the two lines must stay
            // together.
            auto [it, inserted] = at.try_emplace(key, touches.size());
            if (inserted) touches.push_back({key, swapped ? c1 : c0, swapped ? c0 : c1, Vec3(0.0f), {}});
            Touch& t = touches[it->second];
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 towardsA = swapped ? -ToVec(pt.m_normalWorldOnB) : ToVec(pt.m_normalWorldOnB);
            t.points.push_back({ToVec(pt.getPositionWorldOnB()), towardsA, pt.getDistance()});
            // The applied impulse is a scalar along the normal, so the sum leaves out friction.
            t.impulseOnA += towardsA * pt.getAppliedImpulse();
        }
    }
    // Makes the event order depend on collider ids instead of Bullet's manifold order.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // A collider without a proxy or a body counts as not moving.
    auto velocityOf = [](const ColliderProxy* p) { return p && p->body ? p->body->preStepVelocity : Vec3(0.0f); };

    for (Touch& t : touches) {
        auto [it, inserted] = pairs.try_emplace(t.key);
        PairState& s = it->second;
        // Filled once on Enter, so the trigger flag reported by Stay and Exit is the one the pair
        // began with.
        if (inserted) {
            s.a = Ref<Collider>(t.a->collider);
            s.b = Ref<Collider>(t.b->collider);
            s.idA = t.a->id;
            s.idB = t.b->id;
            s.trigger = t.a->trigger || t.b->trigger;
        }
        // Marks the pair as still touching. The sweep below ends every pair without this mark, so
        // stepIndex must change between calls.
        s.step = stepIndex;
        ContactEvent e;
        e.kind = inserted ? ContactEvent::Kind::Enter : ContactEvent::Kind::Stay;
        e.trigger = s.trigger;
        e.key = t.key;
        e.a = s.a;
        e.b = s.b;
        e.velocityA = velocityOf(t.a);
        e.velocityB = velocityOf(t.b);
        e.impulseOnA = t.impulseOnA;
        e.contactsOnA = std::move(t.points);
        events.push_back(std::move(e));
    }
    std::vector<ContactEvent> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step == stepIndex) {
            ++it;
            continue;
        }
        // A reference into the map entry, so everything needed is copied out before the erase
        // below.
        const PairState& s = it->second;
        ContactEvent e;
        e.kind = ContactEvent::Kind::Exit;
        e.trigger = s.trigger;
        e.key = it->first;
        e.a = s.a;
        e.b = s.b;
        // Either collider may be gone by now; its velocity then keeps its default value.
        if (Collider* ca = s.a.Get()) e.velocityA = velocityOf(ca->proxy);
        if (Collider* cb = s.b.Get()) e.velocityB = velocityOf(cb->proxy);
        exits.push_back(std::move(e));
        it = pairs.erase(it);
    }
    // Sorted on their own, so exits follow the Enter and Stay events of the same call.
    std::sort(exits.begin(), exits.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
    for (auto& e : exits) events.push_back(std::move(e));
}

namespace {

void Deliver(const ContactEvent& e, bool toA) {
    const Ref<Collider>& selfRef = toA ? e.a : e.b;
    const Ref<Collider>& otherRef = toA ? e.b : e.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other || !self->InWorld() || !other->InWorld() || self->IsDestroying()) return;
    Ref<SceneObject> objectRef(self->Owner());
    SceneObject* object = objectRef.Get();
    if (!object || !object->ActiveInHierarchy() || object->IsDestroying()) return;

    // A snapshot, since callbacks may add or remove components while the loop below runs.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object->Components())
        if (dynamic_cast<ContactListener*>(c.get())) listeners.emplace_back(c.get());
    if (listeners.empty()) return;

    Collision collision;
    bool built = false;
    for (const auto& r : listeners) {
        Component* c = r.Get();
        // Looked up again for each listener, because the previous callback may have destroyed any
        // of them.
        self = selfRef.Get();
        other = otherRef.Get();
        object = objectRef.Get();
        // Losing a collider or the object ends delivery for this side, while a lost or moved
        // component is only skipped.
        if (!self || !other || !object || !object->ActiveInHierarchy() || object->IsDestroying()) return;
        if (!c || c->IsDestroying() || c->Owner() != object) continue;
        auto* listener = dynamic_cast<ContactListener*>(c);
        if (e.trigger) {
            switch (e.kind) {
                case ContactEvent::Kind::Enter:
                    listener->OnTriggerEnter(*other);
                    break;
                case ContactEvent::Kind::Stay:
                    listener->OnTriggerStay(*other);
                    break;
                case ContactEvent::Kind::Exit:
                    listener->OnTriggerExit(*other);
                    break;
            }
            continue;
        }
        // Built at the first collision listener and shared by the rest; trigger callbacks need
        // only the other collider.
        if (!built) {
            built = true;
            collision.thisCollider = self;
            collision.collider = other;
            collision.object = other->Owner();
            collision.rigidbody = other->AttachedRigidbody();
            // The other side's velocity minus this side's: if a moves at 3 and b rests, a sees -3
            // and b sees 3.
            collision.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.impulse = toA ? e.impulseOnA : -e.impulseOnA;
            collision.contacts = e.contactsOnA;
            // Only the normals change sign; positions and distances are the same from both sides.
            if (!toA)
                for (auto& p : collision.contacts) p.normal = -p.normal;
        }
        switch (e.kind) {
            case ContactEvent::Kind::Enter:
                listener->OnCollisionEnter(collision);
                break;
            case ContactEvent::Kind::Stay:
                listener->OnCollisionStay(collision);
                break;
            case ContactEvent::Kind::Exit:
                listener->OnCollisionExit(collision);
                break;
        }
    }
}

}  // namespace

// Side a comes first. Deliver checks the state afresh, so what a's callbacks destroy or disable
// can cancel b's.
void WorldImpl::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

}  // namespace zv::physics_detail
