/*
 * Checks which addresses a store service agrees to open and how the desktop one passes them on to
 * another program. The filter is tested through a provider that records what it opened, and the
 * desktop service gets a replaceable spawn function, so no browser starts. An address is checked
 * before the opener runs, and a refusal or a failed start comes back as false with a warning.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopStoreService.h"
#include "platform/services/HeadlessStoreService.h"

#include <gmock/gmock.h>

#include <cerrno>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Store : public ServicesFixture {};

TEST_F(Store, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        // A std::string, because one row holds a null character inside its 26 characters; a C
        // string would end there and hide the part that makes it unacceptable.
        std::string url;
        bool accepted;
    };
    // Accepted rows have http or https in any letter case, then two slashes and a host, with no
    // space or control character. The https address with three slashes fails because its host is
    // empty.
    const Case cases[] = {
        {"http://example.invalid", true},
        {"https://example.invalid/app?id=com.example.game&hl=en", true},
        {"HTTPS://EXAMPLE.INVALID/app", true},
        {"HtTp://example.invalid", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"market://details?id=com.example.game", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"https:example.invalid", false},
        {"ftp://example.invalid", false},
        {" https://example.invalid", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\nInjected log line", false},
        {"https://example.invalid/\t", false},
        {std::string("https://example.invalid/\0x", 26), false},
        {"https://example.invalid/\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        log.Clear();
        auto& store = Services::Install<HeadlessStoreService>();
        EXPECT_EQ(Services::Store().OpenStorePage(c.url), c.accepted);
        if (c.accepted) {
            EXPECT_THAT(store.Opened(), ElementsAre(c.url));
            EXPECT_EQ(log.Count(Log::Level::Warning), 0);
        } else {
            EXPECT_THAT(store.Opened(), IsEmpty());
            ASSERT_EQ(log.Count(Log::Level::Warning), 1);
            EXPECT_EQ(log.Entries().back().message.find('\n'), std::string::npos) << "the log line stays one line";
        }
    }
}

TEST_F(Store, DesktopStartsTheOpenerWithTheAddressAsOneArgument) {
    std::vector<std::vector<std::string>> spawned;
    // Records the arguments in place of starting a program; returning 0 reports success.
    auto& store = Services::Install<DesktopStoreService>([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return 0;
    });
    // What a shell would act on is only text here.
    const std::string url = "https://example.invalid/?q=$(reboot)&x=`id`;echo|cat";
    EXPECT_TRUE(store.OpenStorePage(url));
    EXPECT_FALSE(store.OpenStorePage("file:///etc/passwd"));
    // One entry for two requests: the file address never reached the opener. The other arrives
    // whole as a single argument, with nothing split or expanded.
    EXPECT_THAT(spawned, ElementsAre(ElementsAre("xdg-open", url)));
}

TEST_F(Store, DesktopReportsAnOpenerThatCannotStart) {
    // Any non-zero error code from the spawn function means the opener did not start; ENOENT is
    // the one for a program that is not found.
    auto& store = Services::Install<DesktopStoreService>([](const std::vector<std::string>&) { return ENOENT; });
    EXPECT_FALSE(store.OpenStorePage("https://example.invalid"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Store page https://example.invalid cannot be opened"));
}

TEST_F(Store, SpawnRunsAProgramDirectlyAndReportsAMissingOne) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser starts no programs";
#endif
    // A harmless program stands in for the browser opener.
    EXPECT_EQ(DesktopStoreService::Spawn({"true"}), 0);
    EXPECT_NE(DesktopStoreService::Spawn({"zv-no-such-program-anywhere"}), 0);
    // An empty list names no program and is reported as an error, just like a missing one.
    EXPECT_NE(DesktopStoreService::Spawn({}), 0);
}
