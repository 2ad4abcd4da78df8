/*
 * Gives physics tests a world and one-call builders for scene objects with a collider, plus a
 * component that records contact callbacks. The builders add no Rigidbody, so a shape stays static
 * until the test adds one. Probes that share a journal write to it in the order the callbacks
 * arrive, which lets a test compare the whole sequence across objects.
 */
#pragma once

#include "support/EngineFixture.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <functional>
#include <string>
#include <vector>

namespace zv::test {

// An engine fixture with a physics world, and builders for the usual shapes.
class PhysicsFixture : public EngineFixture {
protected:
    // The size is the full edge length and the box is centred on the position: height 2 at y = 5
    // spans y = 4 to 6.
    SceneObject* MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        o->AddComponent<BoxCollider>(Vec3(0.0f), size)->SetIsTrigger(trigger);
        return o;
    }
    SceneObject* MakeSphere(const std::string& name, Vec3 position, float radius, int layer = 0, bool trigger = false) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        o->AddComponent<SphereCollider>(Vec3(0.0f), radius)->SetIsTrigger(trigger);
        return o;
    }
    SceneObject* MakeCapsule(const std::string& name, Vec3 position, float radius, float height, int axis,
                             int layer = 0) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        o->AddComponent<CapsuleCollider>(Vec3(0.0f), radius, height, axis);
        return o;
    }
    // A square of two triangles in the xz plane, `half` from the centre each way, facing up.
    SceneObject* MakeFloor(const std::string& name, Vec3 position, float half, int layer = 0) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        // The index order makes both triangles face up: for 0, 2, 1 the cross product of the edges
        // to corners 2 and 1 is (0, 4 * half * half, 0). Swapping two indices would turn a
        // triangle over.
        o->AddComponent<MeshCollider>(
            std::vector<Vec3>{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
            std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
        return o;
    }
    static std::string NameOf(const RaycastHit& h) { return h.object ? h.object->Name() : "?"; }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(NameOf(h));
        return out;
    }
    // Unlike NameOf, this needs each collider to have an owner.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->Owner()->Name());
        return out;
    }

    // Built after the EngineFixture base and destroyed before it.
    PhysicsWorld world{engine};
};

// Writes every contact and trigger callback to a journal as "tag.kind:other".
class ContactProbe : public Component, public ContactListener {
public:
    // The journal is borrowed, so it must outlive the last callback.
    ContactProbe(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    void OnCollisionEnter(const Collision& c) override {
        Note("collision-enter", *c.collider);
        lastEnter = c;
        // The hook runs last because it may destroy the probe's own object; by then the journal
        // entry and lastEnter are already stored.
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionExit(const Collision& c) override { Note("collision-exit", *c.collider); }
    void OnTriggerEnter(Collider& other) override {
        Note("trigger-enter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    // Only counted: a stay entry for each step would break tests that compare the journal exactly.
    void OnTriggerStay(Collider& other) override { ++stays; }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }

    std::function<void(ContactProbe&, Collider&)> onTriggerEnter;
    std::function<void(ContactProbe&, const Collision&)> onCollisionEnter;
    Collision lastEnter;
    int stays = 0;

private:
    // Produces entries such as "zone.trigger-enter:Ball", with "?" for a collider that has no
    // owner.
    void Note(const char* kind, Collider& other) {
        journal->push_back(tag + "." + kind + ":" + (other.Owner() ? other.Owner()->Name() : "?"));
    }
    std::vector<std::string>* journal;
    std::string tag;
};

}  // namespace zv::test
