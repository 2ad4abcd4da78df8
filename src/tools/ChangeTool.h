#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// The tool-change control that swaps scanner and gun. The swap's motion, the stowed poses and the set-up of
// the tools come with the tool work; here a swap takes swapTime and remembers which tool is out.
class ChangeTool : public Component {
    ZV_COMPONENT(ChangeTool)
public:
    float swapTime = 0.5f;
    bool scannerOut = false;

    // Brings the scanner out (scanOut) or the gun.
    Sequence SwapTools(bool scanOut);
    // Switches the control (and with it the tools) off after delay seconds of game time.
    void HideAll(float delay);

    static void DescribeFields(FieldTable<ChangeTool>& t);

private:
    Sequence Hide(float delay);
};

}  // namespace zv
