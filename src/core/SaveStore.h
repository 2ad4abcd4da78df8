#pragma once

#include "core/SaveDisk.h"
#include "core/SaveFile.h"
#include "platform/data/AtomicFile.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

// The save file on disk: "Zorvane.sav" with its backup "Zorvane.sav.bak" beside it. A save replaces the file
// whole and keeps the file it replaces as the backup; a file that cannot be decoded is renamed aside
// ("Zorvane.sav.bad-<UTC time>") and never deleted or overwritten, so no save can destroy the only copy of the
// player's progress. A file that is there but cannot be opened or read just now (an I/O error, a permission) is
// not bad: it is left exactly as it is, and no save replaces it while it cannot be read.
class SaveStore {
public:
    enum class Outcome {
        NoFile,      // no file (or an empty one) and no usable backup: defaults, nothing logged
        Loaded,      // the file
        FromBackup,  // the file was missing, empty, bad or unreadable; the backup decoded
        Defaults,    // the file was bad or unreadable and so was the backup (or there was none): defaults
    };

    struct LoadResult {
        SaveFile saveFile;
        Outcome outcome = Outcome::NoFile;
        std::string error;                   // why the file was not used
        std::vector<std::string> keptAside;  // where bad files were moved
        std::vector<std::string> warnings;   // members defaulted, ignored or mended
        // The file is there but could not be read (error says why); it was left in place, and what loaded
        // (the backup or defaults) may hold less progress than it, so it must not be saved over.
        bool unreadable = false;
    };

    static constexpr const char* backupSuffix = ".bak";
    static constexpr const char* badSuffix = ".bad-";

    // The save file in the application's data folder.
    SaveStore();
    explicit SaveStore(std::string path);

    const std::string& Path() const { return path; }
    std::string BackupPath() const { return path + backupSuffix; }

    // Tests put a failing write or read layer here.
    void SetOps(AtomicFile::Ops value) { ops = std::move(value); }
    void SetReadOps(SaveDisk::ReadOps value) { readOps = std::move(value); }

    // Encodes the whole record first; writes nothing when that fails. False (logged) when the file was not
    // replaced, in which case the file on disk is exactly what it was.
    bool Save(const SaveFile& file) const;

    // Never fails: the worst case is defaults, with the reason logged and every bad file kept. The record is
    // sanitised against the skin libraries when their sizes are given.
    LoadResult Load(const std::optional<SkinLibrarySizes>& skinSizes = std::nullopt) const;

private:
    std::string MoveAsideBad(const std::string& file, std::string& error) const;

    std::string path;
    AtomicFile::Ops ops = SaveDisk::WriteOps();
    SaveDisk::ReadOps readOps = SaveDisk::ReadOps::Posix();
};

}  // namespace zv
