/*
 * Chooses which cameras are in use and converts points between world, viewport and screen space.
 * Viewport x and y run from 0 to 1 across the camera's own rectangle, which PixelRect places on
 * the screen, and z is the distance along the camera's forward axis. The conversions and the
 * projection matrix share Aspect and TanHalfFov, so picking agrees with what is drawn; a change to
 * one side must be made in the other. Results are computed afresh on each call from the fields,
 * the owner's pose and the current screen size.
 */
#include "platform/render/Camera.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderLayers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace zv {

void Camera::DescribeFields(FieldTable<Camera>& t) {
    t.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("depth", &Camera::depth)
        .Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("rect", &Camera::rect)
        .Add("isOverlay", &Camera::isOverlay)
        .Add("mainCamera", &Camera::mainCamera)
        .Add("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView);
}

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    // The first of each kind in scene order.
    Camera *marked = nullptr, *fallback = nullptr;
    // One pass tracks both candidates. An overlay camera can win by being marked, but is never the
    // fallback.
    for (Camera* c : engine->Local<RenderRegistry>().Cameras()) {
        if (!RenderRegistry::InPlay(*c)) continue;
        if (c->mainCamera && (!marked || engine->HierarchyBefore(c, marked))) marked = c;
        if (!c->isOverlay && (!fallback || engine->HierarchyBefore(c, fallback))) fallback = c;
    }
    return marked ? marked : fallback;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    for (Camera* c : engine->Local<RenderRegistry>().Cameras())
        if (RenderRegistry::InPlay(*c)) out.push_back(c);
    // Lower depth comes first. Hierarchy order settles ties, since std::sort alone gives equal
    // elements no fixed order.
    std::sort(out.begin(), out.end(), [engine](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : engine->HierarchyBefore(a, b);
    });
}

// Only warns: the fields keep their values, and Near, Far and TanHalfFov clamp them at each use.
void Camera::Awake() {
    const std::string where = Owner()->Path();
    if (!orthographic && nearClipPlane <= 0)
        Log::Warning("Camera on {0}: near clip plane {1} must be above 0; using {2}", where, nearClipPlane, Near());
    if (farClipPlane <= nearClipPlane)
        Log::Warning("Camera on {0}: far clip plane {1} must be beyond the near clip plane {2}", where, farClipPlane,
                     nearClipPlane);
    if (!orthographic && (fieldOfView <= 0 || fieldOfView >= 180))
        Log::Warning("Camera on {0}: field of view {1} must be between 0 and 180 degrees", where, fieldOfView);
}

bool Camera::DrawsLayer(int layer) const { return RenderLayers::InMask(layer, cullingMask); }

// A perspective projection breaks down at a near distance of 0, while an orthographic one may
// start at or behind the camera.
float Camera::Near() const { return orthographic ? nearClipPlane : std::max(nearClipPlane, 1e-4f); }

float Camera::Far() const { return std::max(farClipPlane, Near() + 1e-3f); }

// Tangent of half the vertical angle, widened when the view is too narrow for the minimum
// horizontal angle. Dividing the horizontal tangent by the aspect turns it into a vertical one:
// with both angles at 60 degrees and an aspect of 0.5, 0.577 / 0.5 = 1.155 beats 0.577.
float Camera::TanHalfFov() const {
    const float vertical = std::tan(math::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad);
    if (minHorizontalFieldOfView <= 0) return vertical;
    const float across = std::tan(math::Clamp(minHorizontalFieldOfView, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad);
    return std::max(vertical, across / Aspect());
}

Vec4 Camera::PixelRect() const {
    const float w = static_cast<float>(std::max(Input::ScreenWidth(), 1));
    const float h = static_cast<float>(std::max(Input::ScreenHeight(), 1));
    // The corners are clamped rather than the size, so a rect hanging off the screen is cut: x
    // 0.75 with width 0.5 covers 0.75 to 1, a quarter of the screen.
    float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    float x1 = math::Clamp01(rect.x + rect.z), y1 = math::Clamp01(rect.y + rect.w);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::Aspect() const {
    Vec4 r = PixelRect();
    // An empty rectangle counts as square, which keeps callers from dividing by zero.
    return r.z > 0 && r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The view matrix is the inverse of the owner's position and rotation, with scale left out.
    // Transposing inverts a rotation matrix only if it is orthonormal, hence the normalised
    // quaternion.
    glm::mat3 inverseRotation = glm::transpose(glm::mat3_cast(glm::normalize(Owner()->Rotation())));
    Mat4 view(inverseRotation);
    view[3] = Vec4(-(inverseRotation * Owner()->Position()), 1.0f);
    return view;
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        float s = std::max(std::fabs(orthographicSize), 1e-4f);
        return glm::orthoLH_NO(-s * aspect, s * aspect, -s, s, Near(), Far());
    }
    // The angle is rebuilt from TanHalfFov, not read from fieldOfView, so the minimum horizontal
    // angle takes effect here too.
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfFov()), aspect, Near(), Far());
}

// Turns a viewport point into camera space. In perspective the offset grows with depth: x 0.75 is
// 0.5 from the centre, so at z 10 with tangent 0.577 and aspect 2 it lands at 5.77. In
// orthographic mode depth does not change x and y.
Vec3 Camera::ViewPoint(const Vec3& v) const {
    Vec2 ndc = Vec2(v) * 2.0f - 1.0f;
    const float aspect = Aspect();
    if (orthographic) {
        float s = std::max(std::fabs(orthographicSize), 1e-4f);
        return {ndc.x * s * aspect, ndc.y * s, v.z};
    }
    float t = TanHalfFov();
    return {ndc.x * t * aspect * v.z, ndc.y * t * v.z, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewportPoint) const {
    return Owner()->Position() + Owner()->Rotation() * ViewPoint(viewportPoint);
}

// Undoes ViewportToWorldPoint. A negative z means the point is behind the camera; in perspective x
// and y are then mirrored, so check z before using them.
Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
    Vec3 v = glm::inverse(Owner()->Rotation()) * (worldPoint - Owner()->Position());
    const float aspect = Aspect();
    Vec2 ndc;
    if (orthographic) {
        float s = std::max(std::fabs(orthographicSize), 1e-4f);
        ndc = {v.x / (s * aspect), v.y / s};
    } else {
        // A point in the camera's own plane has no image; keep the division finite.
        float z = std::fabs(v.z) < 1e-7f ? std::copysign(1e-7f, v.z) : v.z;
        float t = TanHalfFov();
        ndc = {v.x / (z * t * aspect), v.y / (z * t)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& p) const {
    Vec4 r = PixelRect();
    // A rectangle with no width or height maps that axis to 0 instead of dividing by zero.
    return {r.z > 0 ? (p.x - r.x) / r.z : 0.0f, r.w > 0 ? (p.y - r.y) / r.w : 0.0f, p.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    Vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Camera::Ray Camera::ViewportPointToRay(const Vec2& viewportPoint) const {
    Ray ray;
    // The ray starts on the near plane, not at the camera's position.
    ray.origin = ViewportToWorldPoint(Vec3(viewportPoint, Near()));
    if (orthographic) {
        ray.direction = Owner()->Forward();
    } else {
        // Rotating a point at depth 1 without adding the position gives a direction through that
        // pixel. Orthographic rays are parallel and need only the forward axis.
        Vec3 d = Owner()->Rotation() * ViewPoint(Vec3(viewportPoint, 1.0f));
        ray.direction = glm::normalize(d);
    }
    return ray;
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screenPoint, 0.0f))));
}

}  // namespace zv
