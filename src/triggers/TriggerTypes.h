#pragma once

namespace zv {

// Registers the trigger interface's general-purpose components (route gate, scripted-action gate,
// outcome hooks, test switch). Call it before loading scenes that use them.
void RegisterTriggerTypes();

}  // namespace zv
