#pragma once

#include <vector>

namespace zv {

class Camera;
class Component;
class Engine;
class Light;
class LightingSettings;
class Outline;
class Renderer;

// The renderers, lights, outlines, cameras and lighting settings of one engine, each listed from
// the moment it joins an object (Component::OnAttached) until it is destroyed, so building a frame
// visits what may draw without walking the scene. A scene walk would see exactly those for which
// InPlay holds. Lists are in no particular order: whoever needs the scene's order sorts by
// Engine::HierarchyBefore. Every renderer kind is listed through Renderer; another kind of
// component that a frame must find gets a list here, a Track overload and, in its class, an Entry
// with an OnAttached and a destructor that call Track.
class RenderRegistry {
public:
    // Where a component stands in its list; a member of every listed component.
    struct Entry {
        RenderRegistry* registry = nullptr;
        int slot = -1;
    };

    // The current engine's registry; null without an engine.
    static RenderRegistry* Current();

    // Active, enabled, not being destroyed, and in a loaded scene.
    static bool InPlay(const Component& c);

    // Adds (listed) or removes the component; idempotent, and removal works after the engine changed.
    static void Track(Renderer* c, Entry& entry, bool live);
    static void Track(Light* c, Entry& entry, bool live);
    static void Track(Outline* c, Entry& entry, bool live);
    static void Track(Camera* c, Entry& entry, bool live);
    static void Track(LightingSettings* c, Entry& entry, bool live);

    const std::vector<Renderer*>& Renderers() const { return renderers; }
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<Outline*>& Outlines() const { return outlines; }
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<LightingSettings*>& Settings() const { return settings; }

private:
    template <typename T>
    static void Track(std::vector<T*> RenderRegistry::*list, T* c, Entry& entry, bool live);

    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Outline*> outlines;
    std::vector<Camera*> cameras;
    std::vector<LightingSettings*> settings;
};

}  // namespace zv
