#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

#include <vector>

namespace zv {

// A view of the scene.
//
// Spaces. The world is left-handed: x right, y up, z forward. View space keeps that: the camera
// sits at the origin looking along +z (into the screen), x right, y up; ViewMatrix() is the
// inverse of the camera's world pose (its scale ignored). ProjectionMatrix() maps view space
// straight to GL clip space (x right, y up, depth -1 at the near plane to +1 at the far plane),
// so the GL backend uses it as it is with the default depth range and glDepthFunc(GL_LESS).
// Triangles that are clockwise seen from outside (Mesh's rule) come out clockwise in window
// coordinates: glFrontFace(GL_CW), glCullFace(GL_BACK).
//
// Screen points are pixels from the bottom-left corner of the screen, y up, with the screen
// size from Input; the camera draws into `rect` (normalised x, y, width, height of the screen).
// A point's screen depth is its distance along the camera's forward, in world units.
//
// Cameras draw in increasing `depth`. An overlay camera (`isOverlay`) draws 3D showcase objects
// over the interface canvas: the backend draws the ordinary cameras, then the canvas, then the
// overlay cameras, each group by depth.
class Camera : public Component {
    ZV_COMPONENT(Camera)
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    struct Ray {
        Vec3 origin{0, 0, 0};
        Vec3 direction{0, 0, 1};  // unit length
        Vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    // Vertical, degrees.
    float fieldOfView = 60;
    // Degrees; above 0, a screen narrower than that across widens the vertical field of view until it is not, so
    // a portrait screen sees the width a landscape one does.
    float minHorizontalFieldOfView = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // One bit per layer: a renderer on layer L is drawn when bit L is set.
    int cullingMask = -1;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5;
    Vec4 rect{0, 0, 1, 1};
    bool isOverlay = false;
    // Marks the main camera (the scene object has no tags of its own).
    bool mainCamera = false;

    static void DescribeFields(FieldTable<Camera>& t);

    // The first active, enabled camera marked main, else the first active, enabled camera that is
    // not an overlay; null when there is none.
    static Camera* Main();
    // Every active, enabled camera, by depth (ties keep scene order).
    static std::vector<Camera*> AllCameras();
    // The same into `out`, whose storage is kept from frame to frame.
    static void AllCameras(std::vector<Camera*>& out);
    ~Camera() override { RenderRegistry::Track(this, listed, false); }

    void Awake() override;

    bool DrawsLayer(int layer) const;
    // x, y, width, height in pixels.
    Vec4 PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // From the near plane through the screen point, into the scene.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ScreenPointToRay(const Vec3& screenPoint) const { return ScreenPointToRay(Vec2(screenPoint)); }
    Ray ViewportPointToRay(const Vec2& viewportPoint) const;
    // (x, y) in pixels, z the depth in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // z comes back as the depth in front of the camera; negative behind it (x and y are then mirrored).
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    // As the screen versions with x and y in 0..1 over the camera's rect.
    Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
    Vec3 ScreenToViewportPoint(const Vec3& screenPoint) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewportPoint) const;

private:
    friend class RenderRegistry;
    void OnAttached() final { RenderRegistry::Track(this, listed, true); }
    RenderRegistry::Entry listed;

    // The clip planes and lens as used, kept sane whatever the fields say.
    float Near() const;
    float Far() const;
    float TanHalfFov() const;
    // View-space point of a viewport point at a depth.
    Vec3 ViewPoint(const Vec3& viewportPoint) const;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Camera::ClearFlags, "Skybox", "SolidColor", "DepthOnly", "Nothing");
