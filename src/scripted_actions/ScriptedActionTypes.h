#pragma once

namespace zv {

// Registers the scripted-action framework's own actions (waits, the chain jump, the hold). Call it before
// loading scenes that use them.
void RegisterScriptedActionTypes();

}  // namespace zv
