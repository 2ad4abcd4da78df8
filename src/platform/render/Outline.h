#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace zv {

// A glowing outline around every renderer on this object and its children that the camera
// draws. The backend draws it over the scene; a width of 0 draws nothing.
class Outline : public Component {
    ZV_COMPONENT(Outline)
public:
    Color color{1.0f, 0.85f, 0.2f, 1};
    // In pixels of a 1080-pixel-high screen, so the look holds across resolutions.
    float width = 4;

    static void DescribeFields(FieldTable<Outline>& t);
    ~Outline() override { RenderRegistry::Track(this, listed, false); }

private:
    friend class RenderRegistry;
    void OnAttached() final { RenderRegistry::Track(this, listed, true); }
    RenderRegistry::Entry listed;
};

}  // namespace zv
