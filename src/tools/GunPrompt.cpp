/*
 * Shows an arrow prompt once the player has scanned long enough, and stops after it has worked
 * timesToShow times, a count kept in the preferences. Update counts a success when the gun comes
 * out after the prompt was shown.
 */
#include "tools/GunPrompt.h"

#include "platform/data/Fields.h"
#include "platform/data/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "session/GameSession.h"
#include "tools/ChangeTool.h"

namespace zv {

using GameMode = GameSession::GameMode;

void GunPrompt::DescribeFields(FieldTable<GunPrompt>& t) {
    t.Add("changeTool", &GunPrompt::changeTool)
        .Add("timesToShow", &GunPrompt::timesToShow)
        .Add("scanSeconds", &GunPrompt::scanSeconds);
}

void GunPrompt::Start() {
    if (!changeTool) changeTool = GetComponent<ChangeTool>();
    timesShown = Preferences::Load().GetInt(kShownKey, 0);
}

void GunPrompt::Update() {
    const GameMode mode = GameSession::Current().mode;
    const bool scanning = mode == GameMode::Scanning;
    // The gun came out after the arrow asked for it: that was one of its times.
    const ChangeTool* control = changeTool.Get();
    if (asked && control && !control->scannerOut) {
        asked = false;
        ++timesShown;
        Preferences saved = Preferences::Load();
        saved.SetInt(kShownKey, timesShown);
        saved.Save();
    }
    // Adds up held time across separate presses. Letting go only pauses it; the Finished mode
    // resets it.
    if (scanning && Input::PointerHeld()) scanned += Time::DeltaTime();
    // A new section (or level) starts the wait afresh.
    if (mode == GameMode::Finished) {
        scanned = 0;
        asked = false;
    }
    Show(scanning && timesShown < timesToShow && scanned >= scanSeconds);
    // Stays set after the prompt is hidden, so a later frame can still count the gun coming out.
    if (showing) asked = true;
}

void GunPrompt::Show(bool show) {
    if (show == showing) return;
    showing = show;
    if (ChangeTool* control = changeTool.Get()) control->ShowArrowPrompt(show);
}

}  // namespace zv
