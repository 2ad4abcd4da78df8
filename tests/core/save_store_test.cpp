#include "core/SaveStore.h"

#include "SaveTestSupport.h"
#include "core/SaveFileCodec.h"
#include "core/SaveManager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>

namespace zv {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

SaveFile Older() {
    SaveFile f = test::SampleSave();
    f.highestLevel = 5;
    f.collectedKeys = std::vector<std::int32_t>{};
    return f;
}

class SaveStoreTest : public test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The digits in Aside() are this second written out in UTC. With a running clock the tests
        // could not foresee the names of files kept aside.
        Application::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); });
    }
    std::string Main() const { return InDir("Zorvane.sav"); }
    std::string Backup() const { return InDir("Zorvane.sav.bak"); }
    std::string Aside() const { return InDir("Zorvane.sav.bad-20231114-221320"); }
};

TEST_F(SaveStoreTest, SavesInTheDataFolderAndKeepsThePreviousSaveAsBackup) {
    SaveStore store;
    EXPECT_EQ(store.Path(), dir.string() + SaveManager::saveFileString);
    ASSERT_TRUE(store.Save(Older()));
    ASSERT_TRUE(store.Save(test::SampleSave()));
    // Two saves leave exactly two files, so nothing else a save may write on the way can remain.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zorvane.sav", "Zorvane.sav.bak"}));

    const SaveStore::LoadResult loaded = store.Load();
    EXPECT_EQ(loaded.outcome, SaveStore::Outcome::Loaded);
    EXPECT_EQ(loaded.saveFile, test::SampleSave());
    EXPECT_EQ(*SaveFileCodec::Read(test::ReadBytes(Backup())).saveFile, Older());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveStoreTest, NoFileOrAnEmptyOneStartsFromDefaultsQuietly) {
    SaveStore store;
    SaveStore::LoadResult none = store.Load();
    EXPECT_EQ(none.outcome, SaveStore::Outcome::NoFile);
    EXPECT_EQ(none.saveFile, SaveFile{});

    test::WriteBytes(Main(), {});
    SaveStore::LoadResult empty = store.Load();
    EXPECT_EQ(empty.outcome, SaveStore::Outcome::NoFile);
    EXPECT_EQ(empty.saveFile, SaveFile{});
    EXPECT_TRUE(log.Entries().empty());

    // A backup beside a missing or empty file is the player's progress: use it.
    test::WriteBytes(Backup(), SaveFileCodec::Write(Older()));
    EXPECT_EQ(store.Load().saveFile, Older());
    fs::remove(Main());
    SaveStore::LoadResult fromBackup = store.Load();
    EXPECT_EQ(fromBackup.outcome, SaveStore::Outcome::FromBackup);
    EXPECT_EQ(fromBackup.saveFile, Older());
}

// Truncated at every length, zeroed, flipped: the load never fails, takes the backup, and keeps the bad bytes.
TEST_F(SaveStoreTest, ADamagedFileIsKeptAsideAndTheBackupLoaded) {
    const Bytes good = SaveFileCodec::Write(test::SampleSave());
    std::vector<Bytes> damaged;
    for (std::size_t n = 1; n < good.size(); ++n)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    damaged.emplace_back(good.size(), 0);
    for (std::size_t i : {0u, 1u, 17u, 22u, 85u, 99u}) {  // record types, ids, lengths, the member count
        Bytes flipped = good;
        flipped[i] ^= 0x10;
        damaged.push_back(flipped);
    }
    damaged.push_back(Bytes{'h', 'e', 'l', 'l', 'o'});

    SaveStore store;
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        SCOPED_TRACE(k);
        for (bool withBackup : {true, false}) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            log.Clear();
            test::WriteBytes(Main(), damaged[k]);
            if (withBackup) test::WriteBytes(Backup(), SaveFileCodec::Write(Older()));

            const SaveStore::LoadResult r = store.Load();
            EXPECT_EQ(r.outcome, withBackup ? SaveStore::Outcome::FromBackup : SaveStore::Outcome::Defaults);
            EXPECT_EQ(r.saveFile, withBackup ? Older() : SaveFile{});
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(r.keptAside, std::vector<std::string>{Aside()});
            EXPECT_EQ(test::ReadBytes(Aside()), damaged[k]);
            EXPECT_FALSE(fs::exists(Main()));
            EXPECT_TRUE(log.Contains(Log::Level::Error, "cannot be read"));
        }
    }
}

TEST_F(SaveStoreTest, BadFilesAreNeverOverwrittenNorMadeTheBackup) {
    SaveStore store;
    test::WriteBytes(Main(), {1, 2, 3});
    test::WriteBytes(Backup(), {4, 5});
    SaveStore::LoadResult r = store.Load();
    EXPECT_EQ(r.outcome, SaveStore::Outcome::Defaults);
    EXPECT_EQ(r.keptAside, (std::vector<std::string>{Aside(), Backup() + ".bad-20231114-221320"}));

    // The same second, another bad file: a new name, the first one kept.
    test::WriteBytes(Main(), {9});
    EXPECT_EQ(store.Load().keptAside, std::vector<std::string>{Aside() + "-2"});
    EXPECT_EQ(test::ReadBytes(Aside()), (Bytes{1, 2, 3}));

    // Saving over a bad file the game never loaded: it goes aside, and the good backup stays the backup.
    test::WriteBytes(Backup(), SaveFileCodec::Write(Older()));
    test::WriteBytes(Main(), {7, 7});
    ASSERT_TRUE(store.Save(test::SampleSave()));
    EXPECT_EQ(test::ReadBytes(Aside() + "-3"), (Bytes{7, 7}));
    EXPECT_EQ(*SaveFileCodec::Read(test::ReadBytes(Backup())).saveFile, Older());
    EXPECT_EQ(store.Load().saveFile, test::SampleSave());
}

TEST_F(SaveStoreTest, AKillAtAnyPointOfASaveLeavesALoadableSave) {
    // The number of file operations in a save is not written down here, so the loop has no fixed
    // end: it stops once killAt exceeds the calls counted. With 5 calls, the round with killAt 6
    // is the last.
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE(killAt);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveStore store;
        ASSERT_TRUE(store.Save(Older()));

        test::KilledOps killed{.killAt = killAt};
        store.SetOps(killed.Make());
        const bool saved = store.Save(test::SampleSave());

        // A new store does the loading, as after a restart, without the failing operations given
        // to the other one. Loaded, rather than FromBackup, means that the main file itself must
        // be readable after every kill point.
        const SaveStore::LoadResult after = SaveStore().Load();
        EXPECT_EQ(after.outcome, SaveStore::Outcome::Loaded);
        // A save that reports failure may still have put the new file in place, so either save is
        // accepted here. A reported success has to mean the new one.
        EXPECT_TRUE(after.saveFile == Older() || after.saveFile == test::SampleSave());
        if (saved) {
            EXPECT_EQ(after.saveFile, test::SampleSave());
        }
        if (!saved) {
            EXPECT_TRUE(log.Contains(Log::Level::Error, "not written"));
        }
        if (fs::exists(Backup())) {
            EXPECT_EQ(*SaveFileCodec::Read(test::ReadBytes(Backup())).saveFile, Older());
        }
        if (killAt > killed.calls) break;
    }
}

// A good file that cannot be opened or read for a moment is the player's progress: it stays where and what it
// is, and no save replaces it; the backup stands in, and the load says why.
TEST_F(SaveStoreTest, AFileThatCannotBeReadJustNowIsLeftInPlaceAndNotSavedOver) {
    // The reason is the C library's own text for the error (each library words it its own way).
    struct Case {
        const char* name;
        bool atOpen;
        int error;
    };
    for (const Case& c : {Case{"permission denied", true, EACCES}, Case{"I/O error at open", true, EIO},
                          Case{"I/O error while reading", false, EIO}}) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with a backup" : ", alone"));
            fs::remove_all(dir);
            fs::create_directories(dir);
            log.Clear();
            SaveStore store;
            if (withBackup) {
                ASSERT_TRUE(store.Save(Older()));
            }
            ASSERT_TRUE(store.Save(test::SampleSave()));
            const std::vector<std::string> names = Names();
            const Bytes main = test::ReadBytes(Main());
            store.SetReadOps(test::FailingReads{Main(), c.atOpen, c.error}.Make());

            const SaveStore::LoadResult r = store.Load();
            EXPECT_TRUE(r.unreadable);
            EXPECT_EQ(r.outcome, withBackup ? SaveStore::Outcome::FromBackup : SaveStore::Outcome::Defaults);
            EXPECT_EQ(r.saveFile, withBackup ? Older() : SaveFile{});
            EXPECT_NE(r.error.find(std::strerror(c.error)), std::string::npos) << r.error;
            EXPECT_TRUE(r.keptAside.empty());
            EXPECT_TRUE(log.Contains(Log::Level::Error, "cannot be read just now"));

            EXPECT_FALSE(store.Save(Older()));
            EXPECT_EQ(Names(), names);
            EXPECT_EQ(test::ReadBytes(Main()), main);
        }
    }
}

// The backup that would stand in for a bad file cannot be read: it stays too, and the load says so.
TEST_F(SaveStoreTest, AnUnreadableBackupIsLeftInPlaceAndReported) {
    SaveStore store;
    test::WriteBytes(Main(), {1, 2, 3});
    test::WriteBytes(Backup(), SaveFileCodec::Write(Older()));
    store.SetReadOps(test::FailingReads{Backup(), true, EIO}.Make());
    const SaveStore::LoadResult r = store.Load();
    EXPECT_EQ(r.outcome, SaveStore::Outcome::Defaults);
    EXPECT_TRUE(r.unreadable);
    EXPECT_EQ(r.keptAside, std::vector<std::string>{Aside()});
    EXPECT_EQ(*SaveFileCodec::Read(test::ReadBytes(Backup())).saveFile, Older());
}

// A link planted under a temporary file's name must not be written through: the save goes to a new file of its
// own and the link's target stays as it was. A leftover regular file of a killed save is replaced the same way.
TEST_F(SaveStoreTest, TemporaryFilesAreNeverWrittenThroughALink) {
    for (const char* temp : {"Zorvane.sav.tmp", "Zorvane.sav.bak.tmp"}) {
        for (bool link : {true, false}) {
            SCOPED_TRACE(std::string(temp) + (link ? " as a link" : " left over"));
            fs::remove_all(dir);
            fs::create_directories(dir / "data");
            const std::string target = InDir("victim");
            test::WriteBytes(target, {'k', 'e', 'e', 'p'});
            SaveStore store(InDir("data/Zorvane.sav"));
            ASSERT_TRUE(store.Save(Older()));
            const std::string planted = InDir(std::string("data/") + temp);
            if (link) {
                fs::create_symlink(target, planted);
            } else {
                test::WriteBytes(planted, {'o', 'l', 'd'});
            }

            ASSERT_TRUE(store.Save(test::SampleSave()));
            EXPECT_EQ(test::ReadBytes(target), (Bytes{'k', 'e', 'e', 'p'}));
            EXPECT_FALSE(fs::exists(fs::symlink_status(planted)));
            EXPECT_EQ(store.Load().saveFile, test::SampleSave());
            EXPECT_EQ(*SaveFileCodec::Read(test::ReadBytes(store.BackupPath())).saveFile, Older());
            for (const std::string& file : {store.Path(), store.BackupPath()}) {
                EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                          fs::perms::owner_read | fs::perms::owner_write)
                    << file;
            }
        }
    }
}

TEST_F(SaveStoreTest, TheFolderASaveMakesIsPrivateToTheUser) {
    for (const std::string& folder : {InDir("new"), InDir("deeper/still/new")}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(SaveStore(folder + "/Zorvane.sav").Save(Older()));
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    Application::SetDataPath(InDir("data"));
    ASSERT_TRUE(Application::EnsureDataPath());
    EXPECT_EQ(fs::status(InDir("data")).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Only a regular file of a save's size is read. A FIFO under the save's name would block an open for ever and
// a huge file would be read whole before being refused; both are refused at once and kept aside like any bad
// file, the backup loaded.
TEST_F(SaveStoreTest, OnlyARegularFileOfASavesSizeIsRead) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file calls wait on a FIFO, which a browser never has";
#endif
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a file one byte over the limit",
         [](const std::string& p) {
             test::WriteBytes(p, SaveFileCodec::Write(test::SampleSave()));
             fs::resize_file(p, SaveDisk::maxBytes + 1);
         },
         "too large to be a save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        test::WriteBytes(Backup(), SaveFileCodec::Write(Older()));
        c.make(Main());
        const auto kind = fs::symlink_status(Main()).type();
        const auto size = kind == fs::file_type::regular ? fs::file_size(Main()) : 0;

        auto load = std::async(std::launch::async, [] { return SaveStore().Load(); });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the blocked open through, so the test ends with its failure.
            const int fd = ::open(Main().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            FAIL() << "the load blocked";
        }
        const SaveStore::LoadResult r = load.get();
        EXPECT_EQ(r.outcome, SaveStore::Outcome::FromBackup);
        EXPECT_EQ(r.saveFile, Older());
        EXPECT_FALSE(r.unreadable);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        ASSERT_EQ(r.keptAside, std::vector<std::string>{Aside()});
        EXPECT_EQ(fs::symlink_status(Aside()).type(), kind);
        if (size) {
            EXPECT_EQ(fs::file_size(Aside()), size);
        }
    }
}

TEST_F(SaveStoreTest, LoadMendsValuesAgainstTheSkinLibraries) {
    SaveFile odd = test::SampleSave();
    odd.chosenSkins = std::vector<std::int32_t>{9, 1};
    odd.highestLevel = -2;
    SaveStore store;
    ASSERT_TRUE(store.Save(odd));
    // The sizes bound the indexes: 9 is outside 0 to 3 and becomes 0, 1 fits a library of 2 and
    // stays, and the absent third entry is filled with 0. The level of -2 is raised to 0.
    const SaveStore::LoadResult r = store.Load(SkinLibrarySizes{4, 2, 3});
    EXPECT_EQ(r.outcome, SaveStore::Outcome::Loaded);
    EXPECT_EQ(r.saveFile.chosenSkins, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(r.saveFile.highestLevel, 0);
    EXPECT_EQ(r.warnings.size(), 3u);
    EXPECT_EQ(log.Count(Log::Level::Warning), 3);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "member 'chosenSkins' length is 2, expected 3"));
}

}  // namespace
}  // namespace zv
