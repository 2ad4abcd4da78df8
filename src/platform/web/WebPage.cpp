#include "platform/web/WebPage.h"

#include "platform/data/AtomicFile.h"
#include "platform/services/HeadlessNotificationService.h"
#include "platform/services/Services.h"
#include "platform/web/WebHapticsService.h"
#include "platform/web/WebStoreService.h"

#include <emscripten.h>

namespace zv {

namespace {
// The page queues the copy to IndexedDB; a page without lasting storage (a test's) has no zvFlushFiles.
EM_JS(void, FlushFiles, (), {
    if (Module.zvFlushFiles) Module.zvFlushFiles();
});
}  // namespace

void WebPage::InstallServices() {
    Services::Install<WebStoreService>();
    Services::Install<WebHapticsService>();
    // A page has no schedule of its own to remind the player from.
    Services::Install<HeadlessNotificationService>();
}

void WebPage::KeepWrittenFiles() {
    AtomicFile::SetWrittenListener([](const std::string&) { FlushFiles(); });
}

}  // namespace zv
