/*
 * Opens an address by starting an opener program as a child process. Open passes the argument
 * vector to the spawn function chosen at construction and treats 0 as success and anything else as
 * an error number to log. Success means that the opener started, not that a page appeared.
 */
#include "platform/services/DesktopStoreService.h"

#include "platform/engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace zv {

DesktopStoreService::DesktopStoreService(SpawnFunction spawn) : spawn(std::move(spawn)) {}

std::vector<std::string> DesktopStoreService::OpenerArguments(const std::string& url) { return {"xdg-open", url}; }

int DesktopStoreService::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return EINVAL;
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build opens store pages itself.
    return ENOSYS;
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings in argv, which outlive the call; the array must end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return rc;
    // waitpid blocks until the child exits, so it gets its own thread, which holds nothing but the
    // pid. A wait interrupted by a signal starts again.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
#endif
}

bool DesktopStoreService::Open(const std::string& url) {
    // Calling an empty std::function would throw, so that case becomes an error number.
    const int rc = spawn ? spawn(OpenerArguments(url)) : ENOSYS;
    if (rc != 0) {
        Log::Warning("Store page {0} cannot be opened: {1}", url, std::strerror(rc));
        return false;
    }
    Log::Info("Store page {0} opened", url);
    return true;
}

}  // namespace zv
