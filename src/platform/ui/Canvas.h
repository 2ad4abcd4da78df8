#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Camera;
class Graphic;

// The root of an interface: a screen-space overlay drawn over the 3D view. A root canvas (one with
// no canvas above it) covers the screen; its scale factor maps canvas units to pixels. A canvas
// below another is laid out like any rectangle but draws, and sorts, as its own layer. A root canvas
// placed in the world belongs to a 3D object: it is drawn, still over the view and facing the screen,
// where the camera sees its object, at the size its object's scale gives it there.
class Canvas : public Component {
    ZV_COMPONENT(Canvas)
public:
    enum class RenderMode {
        ScreenSpaceOverlay,  // covers the screen
        WorldSpace,          // its rectangle (sizeDelta) stands at its object, one unit being scale.x metres
    };
    enum class ScaleMode {
        ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
        ScaleWithScreenSize,  // `referenceResolution` is stretched to the screen, see below
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a world canvas is seen through; none: the main camera.
    Ref<Camera> worldCamera;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    // 0 follows the screen's width, 1 its height, between them a blend in log space (so halving one
    // side and doubling the other at 0.5 keeps the scale).
    float matchWidthOrHeight = 0;
    // Never fewer canvas units across than the reference width: on a screen narrower than the reference's
    // shape (a tall phone) the scale follows the width, so elements laid out for the reference width fit.
    bool keepReferenceWidth = false;
    // Higher draws later, on top, and is hit first by the interface ray cast.
    int sortOrder = 0;
    // The camera that draws 3D showcase models over this interface; it should be marked as an overlay
    // so the backend draws it after the canvas.
    Ref<Camera> overlayCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRootCanvas() const;
    // A root world canvas: where its object is on the screen (pixels) and pixels per canvas unit there.
    // False, with nothing to draw, when no camera sees it from the front.
    bool WorldPlacement(Vec2& screenPoint, float& pixelsPerUnit) const;
    bool InWorld() const;
    // A world canvas seen through an overlay camera labels that camera's showcase: it is drawn after the overlay
    // cameras, over their models, where every other canvas is drawn under them.
    bool OverOverlays() const;
    Canvas* RootCanvas();
    // Pixels per canvas unit, taken from the root canvas.
    float ScaleFactor() const;
    // The canvas rectangle's width and height in canvas units.
    Vec2 CanvasSize() const;
    // A screen point (pixels, bottom-left origin) in the root canvas's units from its lower-left corner.
    Vec2 ScreenToCanvasPoint(Vec2 screenPoint) const;
    // Active, enabled graphics of this canvas in the order they draw (later ones on top); graphics
    // below a nested canvas belong to that canvas instead.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The same into `out` (cleared), for callers that keep its storage from frame to frame.
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;

    // Active and enabled canvases in drawing order: sort order up, then the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();
    static void ActiveCanvases(std::vector<Canvas*>& out);
    static float ComputeScaleFactor(ScaleMode mode, float constantFactor, Vec2 referenceResolution, float match,
                                    Vec2 screenSize, bool keepReferenceWidth = false);
    // The screen size from the input backend, in pixels.
    static Vec2 ScreenSize();

    static void DescribeFields(FieldTable<Canvas>& t);

private:
    static inline std::vector<Ref<Canvas>> active;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Canvas::RenderMode, "ScreenSpaceOverlay", "WorldSpace");
ZV_ENUM_NAMES(zv::Canvas::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
