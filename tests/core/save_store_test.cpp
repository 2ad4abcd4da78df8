/*
 * Drives SaveStore through real files in a test folder and checks what stays on disk, what a load
 * returns and what is logged. Older() serves as the earlier save and test::SampleSave() as the
 * later one, so the contents of a result tell which file it came from. Damaged bytes are written
 * straight to the main and backup paths, past the store, which then has to move them to
 * time-stamped names. SetUp() fixes the clock to make those names predictable.
 */
#include "core/SaveStore.h"

#include "core/SaveFileCodec.h"
#include "core/SaveManager.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    // Lengths run from 1 to one short of the full save: length 0 would count as no file, and the
    // full length is the good save itself.
    for (std::size_t n = 1; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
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
            // Each round needs an empty folder and log. A file kept aside in the round before
            // would push this round's name on to a "-2" suffix, and an old entry would satisfy the
            // log check below.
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
