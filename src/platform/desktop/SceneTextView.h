#pragma once

namespace zv {

class CanvasRenderer;

// Draws the scene's texts over the 3D view of the main camera, before the interface: each at its
// object's projected place, facing the viewer, sized by its distance. Texts behind the camera, on a
// layer the camera does not draw, or empty are left out.
class SceneTextView {
public:
    // Returns the draw calls made.
    static int Draw(CanvasRenderer& canvas, int width, int height);
};

}  // namespace zv
