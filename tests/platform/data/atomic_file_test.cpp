/*
 * Drives AtomicFile against real files in a temporary folder and checks what is on disk after a
 * write succeeds, fails or is cut short. The fixture gives each test its own folder with a target
 * and a backup path. FaultyOps wraps the Posix operations, numbers them with one shared counter
 * and makes a chosen one fail; the failure tests repeat the same write with the failing index
 * moved on by one, until it lies beyond the last call made. Other tests cover reading, moving a
 * file aside and the listener told of finished writes.
 */
#include "platform/data/AtomicFile.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A stream that cannot open yields no characters, so a file that does not exist reads as "" just
// like an empty one; Names() and fs::exists tell the two apart.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the text can be read back at
// once. Earlier contents are truncated.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The real calls, with the ability to fail: `failAt` is the index of the first call that fails, and with `dead`
// every later call fails too (a kill: not even the clean-up reaches the disk). A failing write first writes half.
struct FaultyOps {
    int calls = 0;
    int failAt = -1;
    bool dead = false;

    // Every wrapped call takes one index, whatever its kind. With failAt = 2, calls 0 and 1 pass
    // and call 2 fails; call 3 passes again unless `dead` is set. The default of -1 fails nothing
    // but still counts.
    bool Fails() {
        const int index = calls++;
        return failAt >= 0 && (index == failAt || (dead && index > failAt));
    }

    // The lambdas hold `this`, so the FaultyOps must outlive the returned Ops and stay where it
    // is. The real operations are copied into each lambda because the local is gone once Make
    // returns.
    AtomicFile::Ops Make() {
        AtomicFile::Ops real = AtomicFile::Ops::Posix();
        AtomicFile::Ops ops;
        ops.openForWrite = [this, real](const std::string& p, int& fd) {
            return Fails() ? EIO : real.openForWrite(p, fd);
        };
        ops.writeAll = [this, real](int fd, std::span<const std::uint8_t> b) {
            if (!Fails()) return real.writeAll(fd, b);
            // For the 3 bytes of "new", 1 byte lands before ENOSPC is reported, so a torn
            // temporary really exists on disk.
            real.writeAll(fd, b.first(b.size() / 2));
            return ENOSPC;
        };
        ops.sync = [this, real](int fd) { return Fails() ? EIO : real.sync(fd); };
        // A failed close still releases the descriptor, as close(2) does.
        ops.close = [this, real](int fd) { return Fails() ? (real.close(fd), EIO) : real.close(fd); };
        ops.rename = [this, real](const std::string& a, const std::string& b) {
            return Fails() ? EIO : real.rename(a, b);
        };
        ops.remove = [this, real](const std::string& p) { return Fails() ? EIO : real.remove(p); };
        ops.syncFolder = [this, real](const std::string& d) { return Fails() ? EIO : real.syncFolder(d); };
        return ops;
    }
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("zv-atomic-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "data.bin").string();
        backup = file + ".bak";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    LogCapture log;
    fs::path dir;
    std::string file;
    std::string backup;
};

TEST_F(AtomicFileTest, WritesWholeFileAndKeepsTheReplacedOneAsBackup) {
    ASSERT_TRUE(AtomicFile::Write(file, Text("first"), {backup}));
    EXPECT_EQ(Contents(file), "first");
    EXPECT_EQ(Names(), (std::vector<std::string>{"data.bin"})) << "no backup of nothing, no temporary left";

    ASSERT_TRUE(AtomicFile::Write(file, Text("second, longer"), {backup}));
    // Going from a longer text to a shorter one would show any tail of the old contents left in
    // the target.
    ASSERT_TRUE(AtomicFile::Write(file, Text("3rd"), {backup}));
    EXPECT_EQ(Contents(file), "3rd");
    EXPECT_EQ(Contents(backup), "second, longer");
    EXPECT_EQ(Names(), (std::vector<std::string>{"data.bin", "data.bin.bak"}));

    ASSERT_TRUE(AtomicFile::Write(file, Text(""), {}));
    EXPECT_EQ(Contents(file), "");
    EXPECT_EQ(Contents(backup), "second, longer") << "no backup asked for, the old one is left alone";
}

TEST_F(AtomicFileTest, AnySingleFailureLeavesTheOldFileAndItsBackup) {
    // The loop has no upper bound of its own. If a write makes n calls, failAt 0 to n - 1 each hit
    // one of them, and failAt = n is the first that hits nothing, which ends the loop at the check
    // against faulty.calls.
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        Put(file, "old");
        Put(backup, "older");
        FaultyOps faulty{.failAt = failAt};
        const AtomicFile::Result result = AtomicFile::Write(file, Text("new"), {backup}, faulty.Make());
        if (result) {
            // Only the final folder flush may fail and still count: the rename is done by then.
            EXPECT_EQ(Contents(file), "new");
            EXPECT_EQ(Contents(backup), "old");
            if (failAt >= faulty.calls) break;
            continue;
        }
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(Contents(file), "old");
        // Which of the two it is depends on whether the failing call came before or after the
        // backup was replaced.
        EXPECT_TRUE(Contents(backup) == "older" || Contents(backup) == "old") << Contents(backup);
        // Removal only runs after another call failed, so with one failure the temporary is always gone.
        EXPECT_EQ(Names(), (std::vector<std::string>{"data.bin", "data.bin.bak"}));
    }
}

// The listener hears of each file once it is whole (the target, never its temporary or backup), and never of
// a write that failed.
TEST_F(AtomicFileTest, TheWrittenListenerHearsOfEachWholeFileOnly) {
    std::vector<std::string> heard;
    AtomicFile::SetWrittenListener([&](const std::string& path) { heard.push_back(path); });
    ASSERT_TRUE(AtomicFile::Write(file, Text("first"), {backup}));
    ASSERT_TRUE(AtomicFile::Write(file, Text("second"), {backup}));
    FaultyOps faulty{.failAt = 0};
    EXPECT_FALSE(AtomicFile::Write(file, Text("third"), {}, faulty.Make()));
    // The listener refers to the local `heard`, so it has to be taken out before the test returns.
    AtomicFile::SetWrittenListener({});
    ASSERT_TRUE(AtomicFile::Write(file, Text("unheard"), {}));
    EXPECT_EQ(heard, (std::vector<std::string>{file, file}));
}

TEST_F(AtomicFileTest, AKillAtAnyCallLeavesAWholeFile) {
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE(killAt);
        // A kill also stops the clean-up, so a temporary may stay behind; a new folder keeps it
        // out of the next round. It also means that a backup found below was made by this very
        // write.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Put(file, "old contents");
        FaultyOps faulty{.failAt = killAt, .dead = true};
        const bool ok = static_cast<bool>(AtomicFile::Write(file, Text("new contents"), {backup}, faulty.Make()));
        const std::string now = Contents(file);
        EXPECT_TRUE(now == "old contents" || now == "new contents") << now;
        if (fs::exists(backup)) {
            EXPECT_EQ(Contents(backup), "old contents");
        }
        // Success alone does not end the loop, because a kill during a call whose failure is
        // tolerated can report success too.
        if (ok && killAt >= faulty.calls) break;
    }
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    EXPECT_FALSE(AtomicFile::Read(file).exists);
    Put(file, "abc");
    const AtomicFile::ReadResult read = AtomicFile::Read(file);
    EXPECT_TRUE(read.Ok());
    EXPECT_EQ(read.bytes, Text("abc"));

    fs::create_directory(dir / "folder");
    const AtomicFile::ReadResult folder = AtomicFile::Read((dir / "folder").string());
    EXPECT_TRUE(folder.exists);
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.error.find("not a regular file"), std::string::npos) << folder.error;
}

TEST_F(AtomicFileTest, MoveAsideNeverReplacesAFile) {
    const std::string aside = file + ".bad";
    Put(aside, "earlier bad");
    Put(aside + "-2", "earlier bad 2");
    Put(file, "bad");
    std::string error;
    // The wanted name and its "-2" are taken, so the count goes on to "-3", and the returned path
    // tells the caller where the file went.
    EXPECT_EQ(AtomicFile::MoveAside(file, aside, error), aside + "-3");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Contents(aside), "earlier bad");
    EXPECT_EQ(Contents(aside + "-2"), "earlier bad 2");
    EXPECT_EQ(Contents(aside + "-3"), "bad");

    // The file has already been moved, so there is nothing left to move: the result is empty and
    // `error` holds the reason.
    EXPECT_EQ(AtomicFile::MoveAside(file, aside, error), "");
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, AFolderThatCannotTakeTheFileFailsCleanly) {
    const std::string nowhere = (dir / "missing" / "data.bin").string();
    const AtomicFile::Result result = AtomicFile::Write(nowhere, Text("x"));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot create"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace zv
