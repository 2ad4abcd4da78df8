/*
 * Forwards every call to whatever Engine::Current() returns at that moment; no time value is kept
 * here, so each function needs a current engine to ask or, for the time scale, to change.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace zv {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
double Time::GameTime() { return Engine::Current().GameTime(); }
double Time::UnscaledTime() { return Engine::Current().UnscaledTime(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
uint64_t Time::FrameCount() { return Engine::Current().FrameCount(); }
float Time::FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }

}  // namespace zv
