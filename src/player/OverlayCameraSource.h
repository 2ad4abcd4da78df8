#pragma once

namespace zv {

class Camera;

// What the touch input needs of the reward display: the camera the campaign map is seen through.
class OverlayCameraSource {
public:
    virtual ~OverlayCameraSource() = default;
    virtual Camera* OverlayCamera() const = 0;
};

}  // namespace zv
