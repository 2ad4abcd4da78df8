#pragma once

#include "core/SaveFile.h"
#include "platform/data/AtomicFile.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

// The save file on disk: "Zorvane.sav" with its backup "Zorvane.sav.bak" beside it. A save replaces the file
// whole and keeps the file it replaces as the backup; a file that cannot be decoded is renamed aside
// ("Zorvane.sav.bad-<UTC time>") and never deleted or overwritten, so no save can destroy the only copy of the
// player's progress.
class SaveStore {
public:
    enum class Outcome {
        NoFile,      // no file (or an empty one) and no usable backup: defaults, nothing logged
        Loaded,      // the file
        FromBackup,  // the file was missing, empty or bad; the backup decoded
        Defaults,    // the file was bad and so was the backup (or there was none): defaults
    };

    struct LoadResult {
        SaveFile saveFile;
        Outcome outcome = Outcome::NoFile;
        std::string error;                  // why the file was not used
        std::vector<std::string> keptAside;  // where bad files were moved
        std::vector<std::string> warnings;   // members defaulted, ignored or mended
    };

    static constexpr const char* backupSuffix = ".bak";
    static constexpr const char* badSuffix = ".bad-";

    // The save file in the application's data folder.
    SaveStore();
    explicit SaveStore(std::string path);

    const std::string& Path() const { return path; }
    std::string BackupPath() const { return path + backupSuffix; }

    // Tests put a failing write layer here.
    void SetOps(AtomicFile::Ops value) { ops = std::move(value); }

    // Encodes the whole record first; writes nothing when that fails. False (logged) when the file was not
    // replaced, in which case the file on disk is exactly what it was.
    bool Save(const SaveFile& file) const;

    // Never fails: the worst case is defaults, with the reason logged and every bad file kept. The record is
    // sanitised against the skin libraries when their sizes are given.
    LoadResult Load(const std::optional<SkinLibrarySizes>& skinSizes = std::nullopt) const;

private:
    std::string MoveAsideBad(const std::string& file, std::string& error) const;

    std::string path;
    AtomicFile::Ops ops = AtomicFile::Ops::Posix();
};

}  // namespace zv
