#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Canvas;
class Graphic;

// The interface ray cast of the canvas on its object: which of the canvas's graphics lie under a
// screen point. Only graphics that are active, enabled, marked as ray cast targets and not let
// through by a canvas group count. A canvas without one of these cannot be pressed.
class GraphicRaycaster : public Component {
    ZV_COMPONENT(GraphicRaycaster)
public:
    // Pointers are for use at once, within the frame; hold a Ref to keep one.
    struct Result {
        Graphic* graphic = nullptr;
        int sortOrder = 0;
        int drawIndex = 0;  // place in its canvas's drawing order
    };

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    Canvas* GetCanvas() const;
    // This canvas's graphics under the point, topmost (last drawn) first.
    std::vector<Result> Raycast(Vec2 screenPoint) const;
    // The same appended to `out`.
    void Raycast(Vec2 screenPoint, std::vector<Result>& out) const;
    // Every enabled ray caster's results, topmost first: higher canvas sort order first (equal orders:
    // the canvas enabled later), then later in the hierarchy first (later siblings draw on top of
    // earlier ones, children on their parent).
    static std::vector<Result> RaycastAll(Vec2 screenPoint);
    // The same into `out` (cleared); with storage kept by the caller it allocates nothing once warm, as the
    // pointer asks every frame it is held.
    static void RaycastAll(Vec2 screenPoint, std::vector<Result>& out);

    static void DescribeFields(FieldTable<GraphicRaycaster>& t);

private:
    static inline std::vector<Ref<GraphicRaycaster>> enabled;
};

// True when some interface graphic would take a press at this screen point.
bool IsPointerOverInterface(Vec2 screenPoint);

}  // namespace zv
