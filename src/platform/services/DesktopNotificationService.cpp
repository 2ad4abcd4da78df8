/*
 * Mirrors the notification schedule in a JSON file. Initialize reads the file and hands its
 * entries to RestoreSchedule; later, the scheduling and cancelling hooks each rewrite the whole
 * file from Scheduled(). ToJson and FromJson must agree on key names and units, since one run
 * reads what an earlier one wrote.
 */
#include "platform/services/DesktopNotificationService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/services/Timestamps.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zv {
namespace {

using Json = nlohmann::ordered_json;

// Only fireTimeUnix is read back; fireTime is there for people. The cast drops fractions, so a
// time ending in .9 s comes back 0.9 s earlier.
Json ToJson(const LocalNotification& n) {
    using namespace std::chrono;
    return {
        {"title", n.title},
        {"text", n.text},
        {"fireTime", LocalTimestamp(n.fireTime)},
        {"fireTimeUnix", duration_cast<seconds>(n.fireTime.time_since_epoch()).count()},
        {"repeatSeconds", n.repeatInterval.count()},
        {"smallIcon", n.smallIcon},
        {"largeIcon", n.largeIcon},
        {"customData", n.customData},
    };
}

// A missing key read with at() throws, and Initialize then rejects the whole file. Icons and
// custom data may be absent and default to empty.
LocalNotification FromJson(const Json& j) {
    LocalNotification n;
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.fireTime = std::chrono::system_clock::time_point(std::chrono::seconds(j.at("fireTimeUnix").get<int64_t>()));
    n.repeatInterval = std::chrono::seconds(j.at("repeatSeconds").get<int64_t>());
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.customData = j.value("customData", "");
    return n;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string fileName) : fileName(std::move(fileName)) {}

std::string DesktopNotificationService::Path() const { return Application::DataPath() + "/" + fileName; }

void DesktopNotificationService::Initialize() {
    const std::string path = Path();
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, as on a first run, is not treated as an error.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    // Collected apart from the live schedule, so a bad entry halfway through the file leaves
    // nothing half restored.
    std::vector<LocalNotification> restored;
    try {
        const Json root = Json::parse(text.str());
        for (const Json& entry : root.at("notifications")) {
            LocalNotification n = FromJson(entry);
            if (n.repeatInterval.count() > 0)
                restored.push_back(std::move(n));
            else
                Log::Warning("Notification \"{0}\" in {1} has no positive repeat interval; dropped", n.title, path);
        }
    } catch (const nlohmann::json::exception& e) {
        const std::string aside = path + ".bad";
        // With an error code the rename reports failure instead of throwing, and the warning can
        // say which of the two happened.
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Warning("Notifications file {0} cannot be read ({1}); {2}, starting with no notifications", path, e.what(),
                     ec ? "it could not be set aside (" + ec.message() + ")" : "kept as " + aside);
        return;
    }
    RestoreSchedule(std::move(restored));
    Log::Info("Notifications: {0} scheduled from an earlier run", Scheduled().size());
}

void DesktopNotificationService::OnScheduled(const LocalNotification& n) {
    Log::Info("Notification \"{0}\" scheduled for {1}, repeating every {2} s", n.title, LocalTimestamp(n.fireTime),
              n.repeatInterval.count());
    Save();
}

void DesktopNotificationService::OnCancelledAll() {
    Log::Info("Notifications cancelled");
    Save();
}

void DesktopNotificationService::Save() {
    Json list = Json::array();
    for (const LocalNotification& n : Scheduled()) list.push_back(ToJson(n));
    // The replace handler writes invalid UTF-8 as a replacement character; the default one would
    // throw and the save would be lost.
    const std::string text = Json{{"notifications", list}}.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // Written whole beside the old file and renamed over it, so a reader never sees half a schedule.
    const std::string path = Path();
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(Application::DataPath(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Writes may sit in the buffer, so flushing first lets the check below catch errors such
        // as a full disk. On failure the previous schedule file stays as it was.
        out.flush();
        if (!out) {
            Log::Warning("Notifications file {0} cannot be written: {1}", temporary, std::strerror(errno));
            return;
        }
    }
    // The block above has closed the stream, so the file being moved is complete.
    std::filesystem::rename(temporary, path, ec);
    if (ec) Log::Warning("Notifications file {0} cannot be written: {1}", path, ec.message());
}

}  // namespace zv
