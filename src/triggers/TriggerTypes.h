#pragma once

namespace zv {

// Registers the trigger components: the general-purpose ones (route gate, scripted-action gate,
// outcome hooks, test switch) and the small single-purpose triggers levels are scripted with. Call it
// before loading scenes that use them.
void RegisterTriggerTypes();

}  // namespace zv
