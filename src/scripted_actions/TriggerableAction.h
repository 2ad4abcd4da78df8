#pragma once

namespace zv {

// A scripted action that waits until a character trigger releases it. The waiting action implements
// this; the trigger only writes its flag and never needs the scripted-action framework itself.
class TriggerableAction {
public:
    // Named after the action that implements it, so load messages speak the designer's language.
    static constexpr const char* kTypeName = "SAWaitForTrigger";

    virtual ~TriggerableAction() = default;

    // Writes the action's `trigger` flag: true releases the wait, false returns it to waiting.
    virtual void TriggerScriptedAction(bool value) = 0;
};

}  // namespace zv
