#include "platform/web/WebStoreService.h"

#include "platform/engine/Log.h"

#include <emscripten.h>

namespace zv {

namespace {
// A blocked pop-up gives no window back: the link is then offered to the page's own handler, if it has one.
EM_JS(int, OpenInBrowser, (const char* url), {
    const address = UTF8ToString(url);
    const opened = window.open(address, "_blank", "noopener");
    if (!opened && Module.zvOpenLink) Module.zvOpenLink(address);
    return opened || Module.zvOpenLink ? 1 : 0;
});
}  // namespace

bool WebStoreService::Open(const std::string& url) {
    if (!OpenInBrowser(url.c_str())) {
        Log::Warning("Store page {0} cannot be opened: the browser blocked it", url);
        return false;
    }
    Log::Info("Store page {0} opened", url);
    return true;
}

}  // namespace zv
