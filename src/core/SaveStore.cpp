/*
 * Writes a save record to disk and reads it back, with a backup and a move-aside name for files
 * that do not decode. Save encodes and checks the bytes in memory, looks at what is on disk to
 * decide between backing it up and moving it aside, and only then writes. Load tries the file,
 * then the backup, and passes whichever decodes through sanitising. Both share the path and the
 * codec, and both report through the log.
 */
#include "core/SaveStore.h"

#include "core/SaveFileCodec.h"
#include "core/SaveManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <fmt/chrono.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>

namespace zv {
namespace {

std::string UtcStamp() {
    // The time comes from Application::Now, not straight from the system clock, so stamps follow
    // the application's notion of now.
    const std::time_t now = std::chrono::system_clock::to_time_t(Application::Now());
    return fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(now));
}

}  // namespace

// The folder and name are joined as they are; no separator is added here, so one of the two has to
// carry it.
SaveStore::SaveStore() : SaveStore(Application::DataPath() + SaveManager::saveFileString) {}

SaveStore::SaveStore(std::string path) : path(std::move(path)) {}

// An empty return means the move failed and `error` says why; both callers test for that.
std::string SaveStore::MoveAsideBad(const std::string& file, std::string& error) const {
    return AtomicFile::MoveAside(file, file + badSuffix + UtcStamp(), error);
}

bool SaveStore::Save(const SaveFile& file) const {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SaveFileCodec::Write(file);
    } catch (const std::exception& e) {
        Log::Error("Save file {} not written: the record cannot be encoded: {}", path, e.what());
        return false;
    }
    // Reading our own bytes back costs little and keeps a writer fault from replacing a good file.
    SaveFileCodec::DecodeResult check = SaveFileCodec::Read(bytes);
    // `check` is tested before it is dereferenced, since a failed decode has no record to compare.
    if (!check || *check.saveFile != file) {
        Log::Error("Save file {} not written: the encoded record does not read back ({})", path,
                   check ? "values differ" : check.error);
        return false;
    }

    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which create_directories would reject. A folder that
    // already exists is no error.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("Save file {} not written: folder cannot be made: {}", path, ec.message());
        return false;
    }

    // With backupPath left unset, the write makes no backup. That is the case when no file exists,
    // when the present one is empty, and when a bad one has just been moved aside.
    AtomicFile::Options options;
    const AtomicFile::ReadResult current = AtomicFile::Read(path);
    if (current.exists) {
        if (!current.error.empty()) {
            // What cannot be read cannot be kept aside safely either; leave it and the save for a person.
            Log::Error("Save file {} not written: the present file cannot be read: {}", path, current.error);
            return false;
        }
        // Only a file that decodes may replace the backup. After Load has fallen back and moved
        // the bad file away, the next save finds no file here, so the good backup survives it.
        if (SaveFileCodec::Read(current.bytes)) {
            options.backupPath = BackupPath();
        } else if (!current.bytes.empty()) {
            // A bad file must not become the backup, nor vanish: it goes aside and the old backup stays.
            std::string error;
            const std::string aside = MoveAsideBad(path, error);
            if (aside.empty()) {
                Log::Error("Save file {} not written: the present file is not a save and {}", path, error);
                return false;
            }
            Log::Error("Save file {} was not a readable save; kept as {}", path, aside);
        }
    }

    const AtomicFile::Result written = AtomicFile::Write(path, bytes, options, ops);
    if (!written) {
        Log::Error("Save file {} not written: {}", path, written.error);
        return false;
    }
    return true;
}

SaveStore::LoadResult SaveStore::Load(const std::optional<SkinLibrarySizes>& skinSizes) const {
    LoadResult result;
    // Shared by both sources. Sanitising needs the record already in `result`, and its warnings
    // follow the decoder's so that one loop logs them all.
    auto take = [&](SaveFileCodec::DecodeResult& decoded, const std::string& from, Outcome outcome) {
        result.saveFile = std::move(*decoded.saveFile);
        result.outcome = outcome;
        for (std::string& w : decoded.warnings) result.warnings.push_back(std::move(w));
        for (std::string& w : SanitizeSaveFile(result.saveFile, skinSizes)) result.warnings.push_back(std::move(w));
        for (const std::string& w : result.warnings) Log::Warning("Save file {}: {}", from, w);
    };
    auto keepAside = [&](const std::string& file) {
        std::string error;
        const std::string aside = MoveAsideBad(file, error);
        if (aside.empty()) {
            Log::Error("Save file {} could not be kept aside: {}", file, error);
        } else {
            result.keptAside.push_back(aside);
        }
        return aside;
    };
    // The backup is the fallback for every way the file itself can fail.
    auto tryBackup = [&]() {
        const std::string backup = BackupPath();
        const AtomicFile::ReadResult read = AtomicFile::Read(backup);
        if (!read.exists) return false;
        // A read error is wrapped as a failed decode, so unreadable and undecodable files take the
        // same path below.
        SaveFileCodec::DecodeResult decoded =
            read.error.empty() ? SaveFileCodec::Read(read.bytes) : SaveFileCodec::DecodeResult{{}, read.error, {}};
        if (!decoded) {
            const std::string aside = keepAside(backup);
            Log::Error("Save backup {} cannot be read either: {}{}", backup, decoded.error,
                       aside.empty() ? "" : "; kept as " + aside);
            return false;
        }
        Log::Warning("Save file {} loaded from its backup {}", path, backup);
        take(decoded, backup, Outcome::FromBackup);
        return true;
    };

    const AtomicFile::ReadResult read = AtomicFile::Read(path);
    // An empty file is not moved aside, and `result.error` stays empty even when the backup is
    // used.
    if (!read.exists || (read.error.empty() && read.bytes.empty())) {
        // No file is a first run. An empty one carries nothing worth keeping, but a backup beside it does.
        if (!tryBackup()) result.outcome = Outcome::NoFile;
        return result;
    }

    SaveFileCodec::DecodeResult decoded =
        read.error.empty() ? SaveFileCodec::Read(read.bytes) : SaveFileCodec::DecodeResult{{}, read.error, {}};
    if (decoded) {
        take(decoded, path, Outcome::Loaded);
        return result;
    }

    // Stays set even if the backup then loads, so a caller can tell why the outcome is FromBackup.
    result.error = decoded.error;
    const std::string aside = keepAside(path);
    Log::Error("Save file {} cannot be read: {}{}", path, decoded.error, aside.empty() ? "" : "; kept as " + aside);
    if (!tryBackup()) {
        // `result.saveFile` has not been touched on this path and still holds its
        // default-constructed values.
        result.outcome = Outcome::Defaults;
        Log::Error("Save file {}: no usable backup, starting from defaults", path);
    }
    return result;
}

}  // namespace zv
