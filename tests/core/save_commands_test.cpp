/*
 * Runs the show and check save commands on files written to the fixture's folder, or kept in the
 * source tree, and compares exit code, output and error text. Sound saves come from
 * SaveFileCodec::Write; streams with a wrong type, a missing member or an odd name are built from
 * an edited HandNrbf member list. Most tests go through the fixture's Run, which keeps the text of
 * the latest call alone, so expectations must follow the call they belong to. A warning leaves the
 * exit code at 0, while a refusal gives 1.
 */
#include "core/SaveCommands.h"

#include "SaveTestSupport.h"
#include "core/SaveFileCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace zv {
namespace {

using test::HandNrbf;

class SaveCommandsTest : public test::SaveFixture {
protected:
    // Empties both streams before the call, so out and err hold the text of this run and nothing
    // from the one before. Returns the command's exit code.
    int Run(bool show, const std::string& file) {
        out.str("");
        err.str("");
        return show ? SaveCommands::Show(file, out, err) : SaveCommands::Check(file, out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

// The path leads into the source tree, not the fixture's temporary folder, so tests must treat
// these files as read-only.
std::string Kept(const std::string& name) { return std::string(ZV_SOURCE_DIR) + "/tests/core/data/" + name; }

// A file that cannot be opened gives an empty string rather than an error, because the iterator of
// a failed stream equals the end iterator at once.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SaveCommandsTest, ShowPrintsEveryMemberAsJsonInStreamOrder) {
    const std::string file = InDir("Zorvane.sav");
    SaveFile f = test::SampleSave();
    // A null array, so that the output has to tell null from an empty list; it is expected below
    // as JSON null.
    f.collectedKeys.reset();
    test::WriteBytes(file, SaveFileCodec::Write(f));

    ASSERT_EQ(Run(true, file), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // ordered_json keeps the keys as they stood in the text. Plain json sorts them by name, which
    // would make the order check below meaningless.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, SaveFileCodec::MemberNames());
    EXPECT_EQ(j["versionOnSave"], "1.4.2");
    EXPECT_EQ(j["highestLevel"], 17);
    EXPECT_EQ(j["scanningForGems"], true);
    EXPECT_EQ(j["alienSkinsClaimed"], nlohmann::ordered_json::parse("[true, false, false, true]"));
    EXPECT_EQ(j["collectedCrystals"], nlohmann::ordered_json::parse("[12, 5, 300000, 7]"));
    EXPECT_TRUE(j["collectedKeys"].is_null());
    EXPECT_EQ(j["tutorialProgress"], nlohmann::ordered_json::parse("[1, 3, 0, 2]"));
}

TEST_F(SaveCommandsTest, BadFilesExitNonZeroWithTheDecodersMessage) {
    const std::string good = InDir("good.sav");
    test::WriteBytes(good, SaveFileCodec::Write(test::SampleSave()));
    auto members = HandNrbf::Members(test::SampleSave());
    // The list is in table order, where index 2 is highestLevel, as the expected message says. A
    // member added before it would shift this index.
    members[2].value = std::string("17");
    const std::string wrongType = InDir("wrong.sav");
    test::WriteBytes(wrongType, HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, members));
    const std::string truncated = InDir("cut.sav");
    const test::Bytes bytes = SaveFileCodec::Write(test::SampleSave());
    // The first 40 bytes of a longer stream, so the decoder runs out of input partway and has to
    // report where.
    test::WriteBytes(truncated, test::Bytes(bytes.begin(), bytes.begin() + 40));

    // Both commands must refuse a bad file with the same exit code and message, and show must not
    // leave part of its JSON on the output.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "check");
        EXPECT_EQ(Run(show, wrongType), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), wrongType + ": member 'highestLevel' is a String, expected Int32\n");

        EXPECT_EQ(Run(show, truncated), 1);
        EXPECT_NE(err.str().find(truncated + ": "), std::string::npos);
        EXPECT_NE(err.str().find("offset"), std::string::npos) << err.str();

        // No test step creates none.sav; the path is well formed but leads nowhere.
        EXPECT_EQ(Run(show, InDir("none.sav")), 1);
        EXPECT_EQ(err.str(), InDir("none.sav") + ": no such file\n");
    }
    EXPECT_EQ(Run(false, good), 0);
    EXPECT_EQ(out.str(), good + ": ok\n");
    EXPECT_EQ(err.str(), "");
    // The commands only look: the bad file is where it was.
    EXPECT_EQ(Names(), (std::vector<std::string>{"cut.sav", "good.sav", "wrong.sav"}));
}

TEST_F(SaveCommandsTest, LoadableFilesWithMendedMembersPassWithWarnings) {
    SaveFile f = test::SampleSave();
    // One element where the check expects three: a length that is reported but does not stop the
    // load.
    f.chosenSkins = std::vector<std::int32_t>{1};
    const std::string file = InDir("odd.sav");
    // Built by hand because Write puts out the full member table, so it cannot produce a save that
    // lacks one.
    test::WriteBytes(file, HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, [&] {
                         auto m = HandNrbf::Members(f);
                         std::erase_if(m, [](const auto& member) { return member.name == "freeRevealGemGiven"; });
                         return m;
                     }()));
    EXPECT_EQ(Run(false, file), 0);
    // The whole text is compared, so the order counts too: the missing member is reported before
    // the wrong length.
    EXPECT_EQ(err.str(), file + ": warning: member 'freeRevealGemGiven' missing, default used\n" + file +
                             ": warning: member 'chosenSkins' length is 1, expected 3\n");
    EXPECT_EQ(Run(true, file), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["chosenSkins"], nlohmann::json::parse("[1]")) << "shown as stored";
}

// Text from the file reaches the terminal escaped and cut: a crafted name can neither start a line of its own nor
// send an escape sequence, and a file of many odd names gives a few lines, not one per name.
TEST_F(SaveCommandsTest, NamesFromTheFileArePrintedEscapedAndCut) {
    // extraMember holds the raw bytes put into the stream, shownAs the text expected between the
    // quotes of the warning.
    struct Case {
        const char* name;
        std::string extraMember;
        std::string shownAs;
    };
    // The expected texts are raw strings, so \x0a there is four visible characters and not a
    // newline. Bytes outside ASCII are escaped one by one: the two UTF-8 bytes of an accented e
    // become \xc3\xa9. The long name keeps its first 64 characters, followed by its full size of
    // 5000 bytes.
    const std::vector<Case> cases = {
        {"control characters", "x\n[error] forged\x1b[2J", R"(x\x0a[error] forged\x1b[2J)"},
        {"a long name", std::string(5000, 'n'), std::string(64, 'n') + "... (5000 bytes)"},
        {"bytes outside ASCII", "caf\xc3\xa9\xc2\x9b", R"(caf\xc3\xa9\xc2\x9b)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto members = HandNrbf::Members(test::SampleSave());
        // Added beside a complete set of members, so nothing is missing and the unknown name gives
        // a warning, not a refusal.
        members.push_back({c.extraMember, std::int32_t{1}});
        const std::string file = InDir("crafted.sav");
        test::WriteBytes(file, HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, members));
        EXPECT_EQ(Run(false, file), 0);
        EXPECT_EQ(err.str(), file + ": warning: member '" + c.shownAs + "' not recognised, ignored\n");
    }

    // A damaged name beside a missing member refuses the file; the refusal names it escaped too.
    auto members = HandNrbf::Members(test::SampleSave());
    // Index 3 is totalLevelsCompleted. Renaming it leaves one known member missing and one unknown
    // present; the carriage return in the new name must come out as \x0d.
    members[3].name = "total\rLevels";
    const std::string file = InDir("renamed.sav");
    test::WriteBytes(file, HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, members));
    EXPECT_EQ(Run(true, file), 1);
    EXPECT_EQ(err.str(),
              file + R"(: member 'totalLevelsCompleted' missing (the file has unrecognised member 'total\x0dLevels'))"
                     "\n");

    members = HandNrbf::Members(test::SampleSave());
    // With 1000 unknown members and 990 of them summed up in one line, 10 are named, which makes
    // 11 lines. A change of maxNamedUnknown therefore also needs a new number in the text expected
    // below.
    for (int i = 0; i < 1000; ++i) members.push_back({"extra" + std::to_string(i), std::int32_t{0}});
    test::WriteBytes(file, HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, members));
    EXPECT_EQ(Run(false, file), 0);
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), SaveFileCodec::maxNamedUnknown + 1);
    EXPECT_NE(text.find(": warning: 990 more members not recognised, ignored\n"), std::string::npos) << text;
}

// A FIFO named like a save would block the commands for ever; a file too large to be a save is refused before
// it is read. Neither is changed.
TEST_F(SaveCommandsTest, OnlyRegularFilesOfASavesSizeAreRead) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file calls wait on a FIFO, which a browser never has";
#endif
    const std::string fifo = InDir("fifo.sav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = InDir("huge.sav");
    test::WriteBytes(huge, SaveFileCodec::Write(test::SampleSave()));
    // Starts as a sound save and is then extended with zeros to 1 GiB, so its size is what sets it
    // apart from a file that would be read.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    // The file member is a reference; it stays valid because fifo and huge outlive the loop.
    struct Case {
        const std::string& file;
        std::string expected;
    };
    for (const Case& c : {Case{fifo, "not a regular file"}, Case{huge, "too large to be a save"}}) {
        for (bool show : {true, false}) {
            SCOPED_TRACE(c.file + (show ? " show" : " check"));
            // Runs on a thread of its own so that a blocked command can be noticed. It writes to
            // local streams, leaving the fixture's out and err untouched by a second thread.
            auto run = std::async(std::launch::async, [&] {
                std::ostringstream o, e;
                const int rc = show ? SaveCommands::Show(c.file, o, e) : SaveCommands::Check(c.file, o, e);
                return std::make_pair(rc, e.str());
            });
            if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                // Opening the write end releases a reader stuck opening the FIFO, and closing it
                // gives that reader end of file. Without this the test would hang anyway, since
                // the destructor of a future from std::async waits for its thread. O_NONBLOCK
                // makes the open fail instead of wait when nobody is reading.
                const int fd = ::open(c.file.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                FAIL() << "blocked";
            }
            const auto [rc, error] = run.get();
            EXPECT_EQ(rc, 1);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
    EXPECT_EQ(std::filesystem::file_size(huge), std::uintmax_t{1} << 30);
}

// The largest Int32 passes the decoder but no play reaches it: the check warns, naming the member.
TEST_F(SaveCommandsTest, CountersBeyondAnyPlayAreReported) {
    SaveFile f = test::SampleSave();
    f.totalLevelsCompleted = 2147483647;
    const std::string file = InDir("extreme.sav");
    // Write stores the count as given; the limit applies on the reading side, as a warning with
    // exit code 0.
    test::WriteBytes(file, SaveFileCodec::Write(f));
    EXPECT_EQ(Run(false, file), 0);
    EXPECT_EQ(err.str(), file +
                             ": warning: member 'totalLevelsCompleted' is 2147483647, more than any play reaches; "
                             "set to 1000000\n");
}

// Saves written by an earlier build: the bytes both ways, and what the commands printed for them then.
TEST_F(SaveCommandsTest, KeptSavesFromAnEarlierBuildReadAndPrintAsTheyDid) {
    // Must match the record behind sample.sav exactly, with one null array and one empty array,
    // because the bytes are compared below.
    SaveFile sample = test::SampleSave();
    sample.collectedKeys.reset();
    sample.scannerSkinsClaimed = std::vector<bool>{};
    const test::Bytes bytes = test::ReadBytes(Kept("sample.sav"));
    ASSERT_FALSE(bytes.empty());
    // Written before the rescue count was kept: the same members but that one, which loads as 0 and prints so.
    auto earlier = HandNrbf::Members(sample);
    std::erase_if(earlier, [](const auto& member) { return member.name == "totalRescued"; });
    EXPECT_EQ(HandNrbf::Stream("SaveFile", SaveFileCodec::libraryName, earlier), bytes);
    const SaveFileCodec::DecodeResult decoded = SaveFileCodec::Read(bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    // sample still has totalRescued while the bytes do not, so this holds as long as SampleSave
    // leaves that count at 0.
    EXPECT_EQ(*decoded.saveFile, sample);
    EXPECT_TRUE(decoded.warnings.empty());

    EXPECT_EQ(Run(true, Kept("sample.sav")), 0);
    EXPECT_EQ(err.str(), "");
    // Compared as text, not as parsed JSON, so a change of spacing or number format fails here as
    // well.
    EXPECT_EQ(out.str(), ReadText(Kept("sample-show.json")));

    const std::string mendable = Kept("mendable.sav");
    EXPECT_EQ(Run(false, mendable), 0);
    std::string expected;
    std::istringstream lines(ReadText(Kept("mendable-warnings.txt")));
    // The kept warnings carry no path, because it depends on where the source tree lies; each line
    // gets the path put in front, as the command prints it.
    for (std::string line; std::getline(lines, line);) expected += mendable + ": " + line + "\n";
    EXPECT_EQ(err.str(), expected);
}

}  // namespace
}  // namespace zv
