#pragma once

namespace zv {

// What the game needs of the page it runs in: the browser's versions of the outside services, and every
// written file copied out to the browser's lasting storage (the page mounts it; see web/index.html).
class WebPage {
public:
    static void InstallServices();
    static void KeepWrittenFiles();
};

}  // namespace zv
