#pragma once

#include "platform/services/RemoteConfigService.h"

#include <string>
#include <thread>
#include <vector>

namespace zv {

// Remote settings read from a JSON object in the user's settings folder ({"cooldown_after_RVs": 20, ...}).
// A missing file leaves the defaults; a malformed one leaves them too, with a warning naming the
// file and the problem. The file is read on a worker thread; the result lands on the main thread.
class DesktopRemoteConfigService final : public RemoteConfigService {
public:
    static constexpr const char* DefaultFileName = "remote_settings.json";

    struct Reading {
        enum class Outcome { Missing, Read, Unreadable, Malformed };
        Outcome outcome = Outcome::Missing;
        Values values;
        // Warnings to log on the main thread.
        std::vector<std::string> problems;
    };

    explicit DesktopRemoteConfigService(std::string fileName = DefaultFileName);
    // Waits for a read still under way.
    ~DesktopRemoteConfigService() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void FetchAndActivate(std::function<void(bool activated)> done) override;

    std::string Path() const;
    // Thread-safe and silent: the problems come back in the reading.
    static Reading ReadFile(const std::string& path);

private:
    void Complete(const Reading& reading, const std::function<void(bool)>& done);

    std::string fileName;
    std::vector<std::thread> workers;
};

}  // namespace zv
