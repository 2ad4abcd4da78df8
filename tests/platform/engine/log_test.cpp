/*
 * Tests the Log guards, which write a message when a check fails and return that check's result,
 * so that a caller can leave early in one line. Entries are read back through a LogCapture, made
 * anew for each level so that the counts start at zero.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace zv;

namespace {

// The guard of each level, called the same way.
bool GuardAt(Log::Level level, bool failed, int slot, const std::string& who) {
    switch (level) {
        case Log::Level::Info:
            return Log::InfoIf(failed, "slot {0} on {1} is empty", slot, who);
        case Log::Level::Warning:
            return Log::WarningIf(failed, "slot {0} on {1} is empty", slot, who);
        case Log::Level::Error:
            return Log::ErrorIf(failed, "slot {0} on {1} is empty", slot, who);
    }
    // Reached only by a level without a case above.
    return false;
}

TEST(LogGuard, WritesItsMessageAtItsLevelOnlyWhenTheCheckFails) {
    for (Log::Level level : {Log::Level::Info, Log::Level::Warning, Log::Level::Error}) {
        SCOPED_TRACE(Log::LevelName(level));
        LogCapture log;
        EXPECT_FALSE(GuardAt(level, false, 3, "Scanner"));
        EXPECT_TRUE(log.Entries().empty());

        EXPECT_TRUE(GuardAt(level, true, 3, "Scanner"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, level);
        EXPECT_EQ(log.Entries()[0].message, "slot 3 on Scanner is empty");
    }
}

TEST(LogGuard, AGuardWithAPlainMessageStopsItsCaller) {
    LogCapture log;
    const int* camera = nullptr;
    int reached = 0;
    auto use = [&] {
        if (Log::WarningIf(!camera, "Active Camera is null")) return;
        ++reached;
    };
    // The null pointer makes the guard leave the lambda before the counter. Once camera is set,
    // the same call gets through and adds no second entry.
    use();
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Active Camera is null"));
    int found = 1;
    camera = &found;
    use();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
