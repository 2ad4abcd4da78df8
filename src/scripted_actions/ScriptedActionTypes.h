#pragma once

namespace zv {

// Registers every scripted action: the framework's waits, jump and hold, the route and escape actions and
// the property-setting ones. Call it before loading scenes that use them.
void RegisterScriptedActionTypes();

}  // namespace zv
