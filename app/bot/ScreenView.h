#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Bounds.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {
class Camera;
class SceneObject;
}  // namespace zv

namespace zv::app {

// One frame of what the screen shows, read the way a player reads it: where the scanner windows
// are, which bodies are seen through them (layer 6 under a window) or in the open, what kind of
// body each one looks like, and where each person stands on the screen. Everything is taken from
// the camera's render list and projected to pixels; nothing asks a character what it is.
class ScreenView {
public:
    // What a body looks like: its object's name or template is what the eye recognises.
    enum class Look { Unknown, Alien, Parasite, Skeleton, Crystal, Jammer, Portal };

    struct Rect {
        Vec2 min{0, 0};
        Vec2 max{-1, -1};
        bool Empty() const { return max.x < min.x || max.y < min.y; }
        Vec2 Center() const { return (min + max) * 0.5f; }
        Vec2 Size() const { return Empty() ? Vec2(0) : max - min; }
        bool Contains(Vec2 p) const { return !Empty() && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
        void Add(const Rect& other);
    };

    struct Body {
        Ref<SceneObject> body;
        // The person the body belongs to; empty for a crystal or a device.
        Ref<SceneObject> person;
        Look look = Look::Unknown;
        Rect rect;
        float depth = 0;
        // Seen through a scanner window rather than in the open.
        bool throughWindow = false;
    };

    struct Person {
        Ref<SceneObject> root;
        // Where the person is seen outside any window.
        Rect rect;
        float depth = 0;
        // Some of the person is drawn on layer 7: the disguise still stands.
        bool disguised = false;
    };

    // A scanner screen at this level or above is lit: its window shows what lies behind it.
    static constexpr float kLitScreenLevel = 0.99f;

    // The windows the eye can see through.
    std::vector<Rect> windows;
    // Only bodies the screen actually shows: in the open, or on layer 6 with their centre under a window.
    std::vector<Body> bodies;
    std::vector<Person> people;
    // Where each person is in `people`, so looking up stays linear in the crowd.
    std::unordered_map<const SceneObject*, size_t> personIndex;

    static ScreenView Capture(const Camera& camera);
    // The screen rectangle of a world box; empty when it lies wholly behind the camera.
    static Rect Project(const Camera& camera, const Bounds& bounds);
    static Look LookOf(std::string_view name);

    // The top of a person's head, where a parasite sits (above four fifths of a person's height, and nearer the
    // top for someone short or bareheaded): a bare skeleton reads as a citizen only once a window covers it.
    static Vec2 HeadTop(const Rect& person);

    const Person* FindPerson(const SceneObject* root) const;
    bool UnderWindow(Vec2 point) const;
    // The union of the windows; empty when no window is drawn.
    Rect WindowArea() const;
};

}  // namespace zv::app
