#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Component;
class Scene;

// A node of the scene graph: name, active flag, layer, transform, children and components.
// Its scene owns it when it is a root, otherwise its parent does.
class SceneObject final : public Object {
public:
    static constexpr int kLayerCount = 32;

    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Path from the scene root, names joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    int Layer() const { return layer; }
    // Layers are per object, not inherited; out-of-range values are refused with an error.
    void SetLayer(int value);

    Scene* GetScene() const { return scene; }
    // The template this object was copied from, empty for objects authored in the scene.
    const std::string& SourceTemplate() const { return sourceTemplate; }
    void SetSourceTemplate(std::string value) { sourceTemplate = std::move(value); }
    bool IsDestroying() const { return destroying; }

    // Change tracking for systems that mirror objects (physics): every change to this object's local
    // transform, parent or layer takes a fresh stamp from one process-wide counter. An object's world
    // transform is unchanged since epoch E when no object on its parent chain has a stamp above E, and
    // nothing at all changed anywhere while ChangeEpoch() still reads E.
    uint64_t ChangeStamp() const { return changeStamp; }
    static uint64_t ChangeEpoch() { return changeEpoch; }

    // Transform, local.
    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& v) {
        localPosition = v;
        Touch();
    }
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& v) {
        localScale = v;
        Touch();
    }
    void SetLocalEulerAngles(const Vec3& degrees);

    // Transform, world.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& v);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void LookAt(const Vec3& target, const Vec3& up = Axis::Up);
    // Turns the object about a world axis through a world point.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Turns by Euler degrees about the object's own axes.
    void Rotate(const Vec3& eulerDegrees);
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    // Null detaches to the scene root of the parent's scene. With worldPositionStays the world pose is kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // Finds a descendant by relative path ("Body/Head"); empty path is this object.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    SceneObject* Root();

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;

    SceneObject(std::string name, Scene* scene);
    static bool IsComponentDestroying(const Component* c);
    void UpdateActiveInHierarchy(std::vector<SceneObject*>& changed);
    // Recomputes active-in-hierarchy below this object and hands the lifecycle to what changed.
    void PropagateActiveState();
    void SetSceneRecursive(Scene* s);
    void Touch() { changeStamp = ++changeEpoch; }

    std::string name;
    std::string sourceTemplate;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    int layer = 0;
    uint64_t changeStamp = 0;
    static inline uint64_t changeEpoch = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    // Built but not yet handed its lifecycle (a scene or template still being assembled).
    bool dormant = false;
    bool destroying = false;
};

}  // namespace zv
