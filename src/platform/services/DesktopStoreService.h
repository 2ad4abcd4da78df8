#pragma once

#include "platform/services/StoreService.h"

#include <functional>
#include <string>
#include <vector>

namespace zv {

// Opens store pages in the player's browser with `xdg-open <url>`, started directly from an
// argument vector (never through a shell, so nothing in the address is interpreted).
class DesktopStoreService final : public StoreService {
public:
    // Starts the program argv[0] (looked up on PATH) with argv; 0 or the error number.
    using SpawnFunction = std::function<int(const std::vector<std::string>& argv)>;

    explicit DesktopStoreService(SpawnFunction spawn = Spawn);

    static std::vector<std::string> OpenerArguments(const std::string& url);
    // posix_spawnp; the child is reaped in the background so none is left behind as a zombie.
    static int Spawn(const std::vector<std::string>& argv);

protected:
    bool Open(const std::string& url) override;

private:
    SpawnFunction spawn;
};

}  // namespace zv
