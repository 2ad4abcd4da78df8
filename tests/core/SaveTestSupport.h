/*
 * Gives save tests their sample data, raw file access, simulated disk faults and an independent
 * encoder of the save format. The fault helpers wrap the real POSIX calls and hand back an
 * operation table, so code under test runs unchanged until the chosen call or path fails. The
 * fixture resets the application state and points its data path at a fresh folder before a test
 * body runs. The encoder turns a save into a list of named values, then writes that list as a byte
 * stream to compare with the codec's output or to feed to it.
 */
#pragma once

#include "core/SaveDisk.h"
#include "core/SaveFile.h"
#include "platform/data/AtomicFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zv::test {

using Bytes = std::vector<std::uint8_t>;

// Every member away from its default, so a member lost or swapped on the way shows.
inline SaveFile SampleSave() {
    SaveFile f;
    f.versionOnSave = "1.4.2";
    f.lastFunnelNo = 2;
    f.highestLevel = 17;
    f.totalLevelsCompleted = 15;
    f.levelSectionsCompleted = 3;
    f.revealGemUsesAcquired = 9;
    f.revealGemUsesUsed = 4;
    f.scanningForGems = true;
    f.revealingGem = false;
    // Within the alien pair and the scanner pair, the unlocked and claimed flags differ in at
    // least one place, so exchanging the two lists of a pair changes the save.
    f.alienSkinsUnlocked = std::vector<bool>{true, true, false, true};
    f.alienSkinsClaimed = std::vector<bool>{true, false, false, true};
    f.gunSkinsUnlocked = std::vector<bool>{true, true};
    f.gunSkinsClaimed = std::vector<bool>{true, true};
    f.scannerSkinsUnlocked = std::vector<bool>{true, false, true};
    f.scannerSkinsClaimed = std::vector<bool>{true, false, false};
    f.nextReward = std::vector<std::int32_t>{0};
    f.progressToNextReward = std::vector<std::int32_t>{0};
    f.chosenSkins = std::vector<std::int32_t>{3, 1, 0};
    // 300000 needs three bytes (0x0493E0), so an element cut to 8 or 16 bits on the way comes back
    // as a different number.
    f.collectedCrystals = std::vector<std::int32_t>{12, 5, 300000, 7};
    f.collectedKeys = std::vector<std::int32_t>{2};
    f.alreadyRated = true;
    f.rvPlacements = 6;
    f.tutorialProgress = std::vector<std::int32_t>{1, 3, 0, 2};
    f.freeRevealGemGiven = 1;
    return f;
}

// A file that cannot be opened reads as an empty vector, the same result as an empty file, so a
// test that cares about the difference has to check for the file itself.
inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier contents. The stream is flushed and closed by its destructor, so the bytes
// can be read back once the function has returned.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The real file calls, all failing from call `killAt` on: a process killed mid-save, as the disk sees it.
struct KilledOps {
    // Zero-based index of the first call that fails: 0 fails from the very first one, while 2 lets
    // two calls through and fails the third and those after it.
    int killAt = 0;
    // Counts calls across the whole operation table, failed ones included. Make does not set it
    // back, so a second table made from the same object goes on from the old count.
    int calls = 0;

    // The lambdas copy the real operations but reach killAt and calls through this object's
    // address, so the object must stay in place and outlive the table it returns.
    AtomicFile::Ops Make() {
        AtomicFile::Ops real = AtomicFile::Ops::Posix();
        AtomicFile::Ops ops;
        // The count is compared before it is raised. With killAt 1, the first call compares 0 >= 1
        // and passes, the second compares 1 >= 1 and fails, and since the count only grows here,
        // later calls fail as well.
        auto dead = [this] { return calls++ >= killAt; };
        ops.openForWrite = [=](const std::string& p, int& fd) { return dead() ? EIO : real.openForWrite(p, fd); };
        // A killed write leaves a torn file instead of none: of 90 bytes the first 30 reach the
        // disk, and of fewer than 3 bytes nothing does. The result of that partial write is
        // ignored, because the call reports EIO either way.
        ops.writeAll = [=](int fd, std::span<const std::uint8_t> b) {
            if (!dead()) return real.writeAll(fd, b);
            real.writeAll(fd, b.first(b.size() / 3));  // part of the bytes made it
            return EIO;
        };
        ops.sync = [=](int fd) { return dead() ? EIO : real.sync(fd); };
        // The descriptor is closed for real even after the kill point, since the test process
        // lives on and would otherwise leak it. The comma expression then discards the real result
        // and yields EIO.
        ops.close = [=](int fd) { return dead() ? (real.close(fd), EIO) : real.close(fd); };
        ops.rename = [=](const std::string& a, const std::string& b) { return dead() ? EIO : real.rename(a, b); };
        // Cleanup fails after the kill point too, so a temporary file stays behind as it would
        // after a real kill, and tests can look at the leftovers.
        ops.remove = [=](const std::string& p) { return dead() ? EIO : real.remove(p); };
        ops.syncFolder = [=](const std::string& d) { return dead() ? EIO : real.syncFolder(d); };
        return ops;
    }
};

// The real read calls, except that opening or reading `path` fails with `error`: what an I/O fault or a file
// the process may not read looks like, also to a test running as root (which file permissions do not stop).
struct FailingReads {
    // Compared as a plain string with the path given to open, so another spelling of the same file
    // does not match.
    std::string path;
    bool atOpen = true;  // else the read after a successful open fails
    // Returned unchanged as the operation's result, where 0 means success, so it has to be nonzero
    // for the failure to show.
    int error = EIO;

    // The settings are copied into the lambdas, so unlike KilledOps this object may go away once
    // the table is made, and later changes to its fields have no effect on that table.
    SaveDisk::ReadOps Make() const {
        SaveDisk::ReadOps real = SaveDisk::ReadOps::Posix();
        SaveDisk::ReadOps ops;
        std::string failing = path;
        const bool open = atOpen;
        const int e = error;
        // Holds the descriptor on which reads must fail, or -1 for none. It is shared by pointer
        // because open sets it and read consults it, and copies of the lambdas have to see the
        // same value.
        auto fd = std::make_shared<int>(-1);
        ops.open = [=](const std::string& p, int& out) {
            // Fails before the real open is tried, so no descriptor is created and the output
            // argument is left as it was.
            if (p == failing && open) return e;
            const int r = real.open(p, out);
            // A number reused after the failing file was closed is another file.
            if (r == 0) *fd = p == failing ? out : (out == *fd ? -1 : *fd);
            return r;
        };
        // Only the remembered descriptor fails; reads of other files go through to the real call.
        // When opening was the step chosen to fail, the descriptor is never remembered and this
        // branch does not fire.
        ops.read = [=](int f, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
            return f == *fd ? e : real.read(f, buffer, size, got);
        };
        return ops;
    }
};

// A private data folder per test, removed afterwards, and a capture of the log.
class SaveFixture : public ::testing::Test {
protected:
    // The process id and the test name in the folder name keep test processes running side by side
    // apart. The folder is deleted before it is created, because a crashed run with the same id
    // and name may have left files behind. The data path is set last, when the folder exists.
    void SetUp() override {
        Application::Reset();
        dir =
            std::filesystem::temp_directory_path() / ("zv-save-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Application::Reset();
    }

    // Only builds the path; nothing is created.
    std::string InDir(const std::string& name) const { return (dir / name).string(); }
    // Lists the direct entries of the folder, subfolders included by name. Directory iteration has
    // no fixed order, so the names are sorted to let a test compare them with a literal list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    LogCapture log;
    std::filesystem::path dir;
};

// Ids to write into a stream. With firstRef 10 and refStep 5, the strings and arrays get 10, 15,
// 20 and so on, which shows whether a reader follows ids or just assumes the usual numbering.
// Nested in HandNrbf, the struct's member initializers could not yet be used by the default
// argument of Stream. Keeping the ids distinct is up to the caller.
struct HandNrbfIds {
    std::int32_t root = 1;
    std::int32_t library = 2;
    std::int32_t firstRef = 3;  // strings and arrays, in member order
    std::int32_t refStep = 1;
};

// An MS-NRBF writer assembled by hand from the published record layout, sharing nothing with the game's codec, so
// that the two can check each other. Ids are chosen by the caller.
class HandNrbf {
public:
    // A null still needs a declared type, because the type table is written ahead of the values.
    // Separate tags for each kind keep that type when there is no value to take it from.
    struct NullString {};
    struct NullBoolArray {};
    struct NullIntArray {};
    using Value = std::variant<std::int32_t, bool, std::string, NullString, std::vector<bool>,
                               std::vector<std::int32_t>, NullBoolArray, NullIntArray>;
    struct Member {
        std::string name;
        Value value;
    };

    using Ids = HandNrbfIds;

    // Writes the class description first (names, type bytes, extra type info, library id), then
    // the member values, then the arrays they refer to. Each pass runs over the members in the
    // same order, since a reader matches names, types and values by position alone.
    static Bytes Stream(const std::string& className, const std::string& library, const std::vector<Member>& members,
                        Ids ids = {}) {
        HandNrbf w;
        w.U8(0).I32(ids.root).I32(-1).I32(1).I32(0);  // SerializationHeader
        w.U8(12).I32(ids.library).Str(library);       // BinaryLibrary
        w.U8(5).I32(ids.root).Str(className).I32(
            static_cast<std::int32_t>(members.size()));  // ClassWithMembersAndTypes
        for (const Member& m : members) w.Str(m.name);
        for (const Member& m : members) w.U8(BinaryTypeOf(m.value));
        // Strings take no extra type info and write nothing here, not even a placeholder, so this
        // table can be shorter than the member list.
        for (const Member& m : members) {
            if (int p = PrimitiveOf(m.value); p >= 0) w.U8(static_cast<std::uint8_t>(p));
        }
        w.I32(ids.library);

        // The pointers lead into the caller's member list, which outlives this call, so the arrays
        // need not be copied.
        std::vector<std::pair<std::int32_t, const Value*>> arrays;
        // Strings and arrays draw from the same counter in member order. With the default ids, a
        // string followed by two arrays gets 3, 4 and 5. Nulls and plain numbers use up no id.
        std::int32_t next = ids.firstRef;
        for (const Member& m : members) {
            const Value& v = m.value;
            // Integers and bools stand in the stream as bare values without a leading record byte;
            // the type table has already told the reader what to expect.
            if (auto* i = std::get_if<std::int32_t>(&v))
                w.I32(*i);
            else if (auto* b = std::get_if<bool>(&v))
                w.U8(*b ? 1 : 0);
            else if (auto* s = std::get_if<std::string>(&v)) {
                w.U8(6).I32(next).Str(*s);  // BinaryObjectString
                next += ids.refStep;
            } else if (std::holds_alternative<std::vector<bool>>(v) ||
                       std::holds_alternative<std::vector<std::int32_t>>(v)) {
                w.U8(9).I32(next);  // MemberReference
                arrays.emplace_back(next, &v);
                next += ids.refStep;
            } else {
                w.U8(10);  // ObjectNull
            }
        }
        // The array bodies follow the class record in the order of their references. Each repeats
        // its id, which ties it to the member that pointed at it.
        for (const auto& [id, v] : arrays) {
            w.U8(15).I32(id);  // ArraySinglePrimitive
            if (auto* b = std::get_if<std::vector<bool>>(v)) {
                w.I32(static_cast<std::int32_t>(b->size())).U8(1);
                for (bool x : *b) w.U8(x ? 1 : 0);
            } else {
                const auto& ints = std::get<std::vector<std::int32_t>>(*v);
                w.I32(static_cast<std::int32_t>(ints.size())).U8(8);
                for (std::int32_t x : ints) w.I32(x);
            }
        }
        w.U8(11);  // MessageEnd
        return w.bytes;
    }

    // The record's members as the published table lists them, in stream order.
    static std::vector<Member> Members(const SaveFile& f) {
        // An absent array becomes a typed null, while a present array with no elements stays an
        // array of length 0, so the two give different streams.
        auto bools = [](const std::optional<std::vector<bool>>& a) -> Value {
            if (a) return *a;
            return NullBoolArray{};
        };
        auto ints = [](const std::optional<std::vector<std::int32_t>>& a) -> Value {
            if (a) return *a;
            return NullIntArray{};
        };
        // The C++ type of each field picks the variant alternative, and with it the type bytes in
        // the stream. Changing a name, a type or the order here changes the encoded stream.
        return {
            {"versionOnSave", f.versionOnSave ? Value(*f.versionOnSave) : Value(NullString{})},
            {"lastFunnelNo", f.lastFunnelNo},
            {"highestLevel", f.highestLevel},
            {"totalLevelsCompleted", f.totalLevelsCompleted},
            {"levelSectionsCompleted", f.levelSectionsCompleted},
            {"revealGemUsesAcquired", f.revealGemUsesAcquired},
            {"revealGemUsesUsed", f.revealGemUsesUsed},
            {"scanningForGems", f.scanningForGems},
            {"revealingGem", f.revealingGem},
            {"alienSkinsUnlocked", bools(f.alienSkinsUnlocked)},
            {"alienSkinsClaimed", bools(f.alienSkinsClaimed)},
            {"gunSkinsUnlocked", bools(f.gunSkinsUnlocked)},
            {"gunSkinsClaimed", bools(f.gunSkinsClaimed)},
            {"scannerSkinsUnlocked", bools(f.scannerSkinsUnlocked)},
            {"scannerSkinsClaimed", bools(f.scannerSkinsClaimed)},
            {"nextReward", ints(f.nextReward)},
            {"progressToNextReward", ints(f.progressToNextReward)},
            {"chosenSkins", ints(f.chosenSkins)},
            {"collectedCrystals", ints(f.collectedCrystals)},
            {"collectedKeys", ints(f.collectedKeys)},
            {"alreadyRated", f.alreadyRated},
            {"rvPlacements", f.rvPlacements},
            {"tutorialProgress", ints(f.tutorialProgress)},
            {"freeRevealGemGiven", f.freeRevealGemGiven},
            {"totalRescued", f.totalRescued},
        };
    }

private:
    // BinaryTypeEnum: Primitive 0, String 1, PrimitiveArray 7.
    static std::uint8_t BinaryTypeOf(const Value& v) {
        // A null gets the same type as a filled value of its kind, so the type table does not
        // depend on which members are set.
        if (std::holds_alternative<std::int32_t>(v) || std::holds_alternative<bool>(v)) return 0;
        if (std::holds_alternative<std::string>(v) || std::holds_alternative<NullString>(v)) return 1;
        return 7;
    }
    // PrimitiveTypeEnum: Boolean 1, Int32 8; -1 where the type takes no additional info.
    static int PrimitiveOf(const Value& v) {
        // For arrays this is the type of the elements, so a single bool and a bool array both give
        // 1 and are told apart by BinaryTypeOf alone.
        if (std::holds_alternative<bool>(v) || std::holds_alternative<std::vector<bool>>(v) ||
            std::holds_alternative<NullBoolArray>(v)) {
            return 1;
        }
        if (std::holds_alternative<std::int32_t>(v) || std::holds_alternative<std::vector<std::int32_t>>(v) ||
            std::holds_alternative<NullIntArray>(v)) {
            return 8;
        }
        return -1;
    }

    HandNrbf& U8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Writes the low byte first whatever the machine's own byte order. The value is made unsigned
    // before shifting, so negative numbers give their two's complement bytes: -1 becomes FF FF FF
    // FF, and 300000 becomes E0 93 04 00.
    HandNrbf& I32(std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    // LengthPrefixedString: 7-bit groups, low first, then the UTF-8 bytes.
    HandNrbf& Str(const std::string& s) {
        // The length counts bytes, not characters. A length of 200 leaves 72 in the low seven bits
        // with 1 still to come, so it is written as C8 01. The loop body runs at least once, so an
        // empty string still gets its single zero length byte.
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    Bytes bytes;
};

}  // namespace zv::test
