/*
 * Takes the length of the desktop rumble for an effect and hands only that to the browser's
 * vibration call, so both platforms share one timing.
 */
#include "platform/web/WebHapticsService.h"

#include "platform/services/DesktopHapticsService.h"

#include <emscripten.h>

namespace zv {

namespace {
EM_JS(void, Vibrate, (int milliseconds), {
    if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
}  // namespace

void WebHapticsService::Send(Effect effect) {
    const auto rumble = DesktopHapticsService::RumbleFor(effect);
    if (rumble.milliseconds > 0) Vibrate(static_cast<int>(rumble.milliseconds));
}

}  // namespace zv
