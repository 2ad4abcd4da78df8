#pragma once

#include "session/Triggerable.h"
#include "tutorials/TutorialHost.h"

namespace zv {

// Lets level data mark a tutorial done or pending: writes its progress (and, when asked, the tutorial-active
// flag) when fired, reset or, if so set, enabled. It saves nothing and reports nothing.
class TutorialTicker : public Triggerable {
    ZV_COMPONENT(TutorialTicker)
public:
    bool tickWhenEnabled = false;
    int tutorialNo = 0;
    int tutorialProgress = 0;
    bool setTutorialInProgress = false;
    bool tutorialInProgress = false;

    void OnEnable() override;
    void Trigger() override { Tick(); }
    void ResetTrigger() override { Tick(); }

    void CheckLoaded(ReadContext& ctx) const { TutorialHost::CheckTutorialNo(tutorialNo, ctx); }
    static void DescribeFields(FieldTable<TutorialTicker>& t);

private:
    void Tick();
};

}  // namespace zv
