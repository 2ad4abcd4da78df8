#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace zv {

// Process-wide facts about the running application.
class Application {
public:
    static std::string Version();
    // The private data folder: --data-dir, else $XDG_DATA_HOME/zorvane, else ~/.local/share/zorvane.
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    // The user's settings folder: $XDG_CONFIG_HOME/zorvane, else ~/.config/zorvane.
    static const std::string& ConfigPath();
    static void SetConfigPath(std::string path);
    // Creates the data folder if missing; false (logged) when it cannot be made.
    static bool EnsureDataPath();
    // Creates `folder` and any missing parents; the folder itself is made 0700, private to the user, so that
    // nobody else can plant files or links in it. An existing folder is left as it is. False with the reason.
    static bool MakePrivateFolder(const std::string& folder, std::string& error);

    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // Whether the back key leaves the application (panels switch this off while open).
    static bool BackKeyLeavesApp() { return backKeyLeavesApp; }
    static void SetBackKeyLeavesApp(bool value) { backKeyLeavesApp = value; }

    static bool IsDevRun() { return devRun; }
    static void SetDevRun(bool value) { devRun = value; }

    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }

    // The local wall clock; tests replace it to pin "now".
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point Now();
    static void SetClock(Clock clock);

    // Back to the defaults of a fresh start (tests).
    static void Reset();

private:
    static inline int targetFrameRate = 60;
    static inline bool backKeyLeavesApp = true;
    static inline bool devRun = false;
    static inline bool quitRequested = false;
};

}  // namespace zv
