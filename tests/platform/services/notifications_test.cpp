/*
 * Checks how repeating reminders are scheduled, replaced, refused, cancelled and kept between
 * runs. The recording service shows the rules for the list and its call counts. The desktop
 * service adds a JSON file in the data folder, which Initialize reads and which ScheduleRepeating
 * and CancelAll bring up to date, so a second service can pick up where the first stopped.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopNotificationService.h"
#include "platform/services/HeadlessNotificationService.h"
#include "platform/services/Timestamps.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace zv;
using namespace zv::test;
using namespace std::chrono_literals;
using Json = nlohmann::json;

class Notifications : public ServicesFixture {
protected:
    // Only the text depends on the argument, so two reminders with different counts differ in
    // nothing else. The fire time is a constant, which lets the tests compare exact Unix seconds.
    static LocalNotification Reminder(int citizens) {
        LocalNotification n;
        n.title = "Don't let the Zozez Evur Win!";
        n.text = fmt::format("Come back! You still have {} citizens to save!", citizens);
        n.fireTime = std::chrono::system_clock::time_point(1714730400s);
        n.repeatInterval = 24h;
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.customData = "Opened from Notification";
        return n;
    }
};

TEST_F(Notifications, SchedulingTheSameReminderAgainReplacesIt) {
    auto& service = Services::Install<HeadlessNotificationService>();
    service.Initialize();
    service.ScheduleRepeating(Reminder(163));
    service.ScheduleRepeating(Reminder(150));
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].text, "Come back! You still have 150 citizens to save!");

    // Same title, text and times as the entry already scheduled. The different customData alone
    // makes this a second notification instead of a replacement.
    LocalNotification other = Reminder(150);
    other.customData = "Something else";
    service.ScheduleRepeating(other);
    EXPECT_EQ(service.Scheduled().size(), 2u);
    // Counts calls, not entries: three calls left two notifications.
    EXPECT_EQ(service.ScheduleCount(), 3);

    service.CancelAll();
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_EQ(service.CancelCount(), 1);
    EXPECT_EQ(service.InitializeCount(), 1);
}

TEST_F(Notifications, ReminderThatNeverStopsFiringIsRefused) {
    auto& service = Services::Install<HeadlessNotificationService>();
    // Zero and negative intervals are both refused, with one warning each, hence the count of 2
    // below.
    for (auto interval : {0s, -5s}) {
        LocalNotification n = Reminder(1);
        n.repeatInterval = interval;
        service.ScheduleRepeating(n);
    }
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "repeat interval of 0 s is not positive"));
}

TEST_F(Notifications, DesktopKeepsTheScheduleInAFileWithFireTimes) {
    auto& service = Services::Install<DesktopNotificationService>();
    service.Initialize();
    service.ScheduleRepeating(Reminder(163));
    // The timestamp is in local time, so the expected text is built with the same function to hold
    // in whatever time zone the test runs. The 24 hours appear as 86400 seconds.
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Notification \"Don't let the Zozez Evur Win!\" scheduled for " +
                                                   LocalTimestamp(Reminder(163).fireTime) +
                                                   ", repeating every 86400 s"));

    const Json file = Json::parse(ReadDataFile("notifications.json"));
    ASSERT_EQ(file["notifications"].size(), 1u);
    const Json& n = file["notifications"][0];
    EXPECT_EQ(n["title"], "Don't let the Zozez Evur Win!");
    EXPECT_EQ(n["text"], "Come back! You still have 163 citizens to save!");
    EXPECT_EQ(n["fireTime"], LocalTimestamp(Reminder(163).fireTime));
    EXPECT_EQ(n["fireTimeUnix"], 1714730400);
    EXPECT_EQ(n["repeatSeconds"], 86400);
    EXPECT_EQ(n["smallIcon"], "icon_0");
    EXPECT_EQ(n["largeIcon"], "icon_1");
    EXPECT_EQ(n["customData"], "Opened from Notification");

    // The next run finds what is still scheduled, as a phone would.
    auto& nextRun = Services::Install<DesktopNotificationService>();
    // Initialize loads the file the first service wrote. Nothing is scheduled on this instance, so
    // the entry below can only come from disk.
    nextRun.Initialize();
    ASSERT_EQ(nextRun.Scheduled().size(), 1u);
    EXPECT_EQ(nextRun.Scheduled()[0].fireTime, Reminder(163).fireTime);
    EXPECT_EQ(nextRun.Scheduled()[0].repeatInterval, 24h);
    EXPECT_EQ(nextRun.Scheduled()[0].customData, "Opened from Notification");

    nextRun.CancelAll();
    // Cancelling leaves a file that still parses and holds an empty list, instead of removing it.
    EXPECT_TRUE(Json::parse(ReadDataFile("notifications.json"))["notifications"].empty());
}

TEST_F(Notifications, DesktopSetsAnUnreadableScheduleAsideAndStartsEmpty) {
    // The closing brace of the outer object is absent, so the whole text fails to parse.
    WriteDataFile("notifications.json", "{\"notifications\": [ {\"title\": 3} ]");
    auto& service = Services::Install<DesktopNotificationService>();
    service.Initialize();
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Notifications file " + DataFile("notifications.json")));
    // The old content survives unchanged under the new name, which frees the usual name for the
    // next schedule to be written below.
    EXPECT_EQ(ReadDataFile("notifications.json.bad"), "{\"notifications\": [ {\"title\": 3} ]");

    service.ScheduleRepeating(Reminder(2));
    EXPECT_EQ(Json::parse(ReadDataFile("notifications.json"))["notifications"].size(), 1u);
}
