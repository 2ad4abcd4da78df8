#include "tools/ChangeTool.h"

#include "platform/data/Fields.h"

namespace zv {

void ChangeTool::DescribeFields(FieldTable<ChangeTool>& t) { t.Add("swapTime", &ChangeTool::swapTime); }

Sequence ChangeTool::SwapTools(bool scanOut) {
    if (swapTime > 0) co_await Wait::Seconds(swapTime);
    scannerOut = scanOut;
}

void ChangeTool::HideAll(float delay) {
    if (!Owner()->ActiveInHierarchy()) return;
    StartSequence(Hide(delay));
}

Sequence ChangeTool::Hide(float delay) {
    if (delay > 0) co_await Wait::Seconds(delay);
    Owner()->SetActive(false);
}

}  // namespace zv
