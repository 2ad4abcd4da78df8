/*
 * Pushes a tutorial number and progress set in level data into TutorialHost. Enabling, firing and
 * resetting all end in the same Tick, which writes the fields as they stand at that moment.
 */
#include "tutorials/TutorialTicker.h"

#include "platform/data/Fields.h"
#include "tutorials/TutorialHost.h"

namespace zv {

void TutorialTicker::DescribeFields(FieldTable<TutorialTicker>& t) {
    t.Inherit<Triggerable>();
    t.Add("tickWhenEnabled", &TutorialTicker::tickWhenEnabled)
        .Add("tutorialNo", &TutorialTicker::tutorialNo)
        .Add("tutorialProgress", &TutorialTicker::tutorialProgress)
        .Add("setTutorialInProgress", &TutorialTicker::setTutorialInProgress)
        .Add("tutorialInProgress", &TutorialTicker::tutorialInProgress);
}

void TutorialTicker::OnEnable() {
    if (tickWhenEnabled) Tick();
}

void TutorialTicker::Tick() {
    // tutorialInProgress has no effect unless setTutorialInProgress is also set; otherwise the
    // host's active flag stays as it was.
    if (setTutorialInProgress) TutorialHost::SetActive(tutorialInProgress);
    TutorialHost::SetProgress(tutorialNo, tutorialProgress);
}

}  // namespace zv
