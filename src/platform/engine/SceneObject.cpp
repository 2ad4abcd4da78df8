/*
 * Implements a scene graph node that stores only its local transform and computes world values on
 * demand by walking up the parent chain. World setters convert their input into the parent's space
 * before storing it. Activation runs in two passes: flags are updated down the tree first, then
 * the engine is told of the changed objects it counts as live. SetParent draws on all of this,
 * moving ownership between lists, restoring the world pose and refreshing the active state.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace zv {

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), scene(scene) { Touch(); }

SceneObject::~SceneObject() {
    // Components go before children, as they may still look at their children while dying.
    components.clear();
    children.clear();
}

std::string SceneObject::Path() const {
    if (!parent) return name;
    return parent->Path() + "/" + name;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Under an inactive parent only this flag changes; activeInHierarchy stays false and no
    // lifecycle call follows.
    activeSelf = value;
    PropagateActiveState();
}

void SceneObject::PropagateActiveState() {
    std::vector<SceneObject*> changed;
    UpdateActiveInHierarchy(changed);
    Engine* engine = Engine::TryCurrent();
    if (!engine || changed.empty()) return;
    // From a snapshot: the callbacks may destroy or re-parent what comes later in it.
    std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        // State is read afresh for each object, since an earlier callback may have destroyed it or
        // switched it back.
        SceneObject* o = r.Get();
        if (!o || !engine->IsLive(o)) continue;
        if (o->activeInHierarchy)
            engine->Activate(o);
        else
            engine->Deactivate(o);
    }
}

void SceneObject::UpdateActiveInHierarchy(std::vector<SceneObject*>& changed) {
    bool now = activeSelf && (!parent || parent->activeInHierarchy);
    // An unchanged result ends the descent, because children depend only on their own flag and
    // this one. Parents enter the list before their children.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    changed.push_back(this);
    for (auto& c : children) c->UpdateActiveInHierarchy(changed);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) {
        Log::Error("Layer {0} out of range for {1}", value, Path());
        return;
    }
    if (layer == value) return;
    layer = value;
    Touch();
}

Vec3 SceneObject::LocalEulerAngles() const { return math::EulerAngles(localRotation); }
void SceneObject::SetLocalRotation(const Quat& q) {
    // Rotate multiplies onto the stored value again and again; normalising here keeps rounding
    // errors from building up.
    localRotation = glm::normalize(q);
    Touch();
}
void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
    localRotation = math::Euler(degrees);
    Touch();
}

Mat4 SceneObject::LocalToWorld() const {
    // Read right to left: scale first, then rotation, then translation, with the parent's matrix
    // applied last.
    Mat4 m =
        glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.0f), localScale);
    return parent ? parent->LocalToWorld() * m : m;
}

Mat4 SceneObject::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 SceneObject::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }
Quat SceneObject::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }
Vec3 SceneObject::EulerAngles() const { return math::EulerAngles(Rotation()); }

// A per-axis product that ignores rotation, so it is only approximate for a rotated child of an
// unevenly scaled parent.
Vec3 SceneObject::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

void SceneObject::SetPosition(const Vec3& v) {
    localPosition = parent ? parent->InverseTransformPoint(v) : v;
    Touch();
}

void SceneObject::SetRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left: yaw 90 under a
    // parent at yaw 30 stores yaw 60.
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    Touch();
}

void SceneObject::SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }
Vec3 SceneObject::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1.0f)); }
// Directions use rotation only, so position and scale leave them untouched.
Vec3 SceneObject::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 SceneObject::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
Vec3 SceneObject::Forward() const { return Rotation() * Axis::Forward; }
Vec3 SceneObject::Right() const { return Rotation() * Axis::Right; }
Vec3 SceneObject::Up() const { return Rotation() * Axis::Up; }

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - Position();
    // A target within a millionth of a unit gives no usable direction, so the rotation is kept.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void SceneObject::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point: about the origin, 90 degrees around up takes (0,0,1) to
    // (1,0,0). Multiplying q on the left below makes the turn happen about the world axis.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void SceneObject::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation * math::Euler(eulerDegrees)); }

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[index].get();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Head" finds the same object as "Body/Head".
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        // The first child with the name wins, and the search never goes back to try a later
        // sibling of the same name.
        for (const auto& c : at->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // Starts at this object, so it counts as its own child; SetParent relies on that to refuse
    // parenting an object to itself.
    for (const SceneObject* p = this; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

SceneObject* SceneObject::Root() {
    SceneObject* r = this;
    while (r->parent) r = r->parent;
    return r;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent {0} under its own descendant {1}", Path(), newParent->Path());
        return;
    }
    // The world pose must be read before parent changes, as these getters go through the parent
    // chain.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    auto& from = parent ? parent->children : scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a slot that still owned this object would
    // destroy it in mid-call.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    parent = newParent;
    Touch();
    if (newParent) {
        // Descendants carry their own scene pointer, so the whole subtree has to follow into the
        // new scene.
        if (newParent->scene != scene) SetSceneRecursive(newParent->scene);
        newParent->children.push_back(std::move(self));
    } else {
        scene->roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3(1.0f);
        // Divides out the parent's scale per axis: world 6 under a parent of 2 stores 3. A zero
        // parent axis keeps the world value, avoiding a division by zero.
        localScale =
            Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                 ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        Touch();
    }

    // Runs last so that lifecycle callbacks see the finished hierarchy and pose.
    PropagateActiveState();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and storage are set before OnAttached, so the component can already reach its object
    // there; the engine hears of it afterwards.
    c->owner = this;
    components.push_back(std::move(component));
    c->OnAttached();
    if (Engine* engine = Engine::TryCurrent()) engine->OnComponentAdded(c);
    return c;
}

// The header only forward-declares Component, so its templates ask through this function, where
// the type is complete.
bool SceneObject::IsComponentDestroying(const Component* c) { return c->IsDestroying(); }

}  // namespace zv
