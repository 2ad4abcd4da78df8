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
    if (!check || *check.saveFile != file) {
        Log::Error("Save file {} not written: the encoded record does not read back ({})", path,
                   check ? "values differ" : SaveFileCodec::Printable(check.error, SaveFileCodec::maxPrintedMessage));
        return false;
    }

    std::string folderError;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!Application::MakePrivateFolder(folder, folderError)) {
        Log::Error("Save file {} not written: folder cannot be made: {}", path, folderError);
        return false;
    }

    AtomicFile::Options options;
    const SaveDisk::ReadResult current = SaveDisk::Read(path, readOps);
    if (current.status == SaveDisk::Status::Unreadable) {
        // What cannot be read cannot be kept aside safely either; leave it and the save for a person.
        Log::Error("Save file {} not written: the present file cannot be read: {}", path, current.error);
        return false;
    }
    const bool bad =
        current.status == SaveDisk::Status::NotASave ||
        (current.status == SaveDisk::Status::Read && !current.bytes.empty() && !SaveFileCodec::Read(current.bytes));
    if (current.status == SaveDisk::Status::Read && !bad && !current.bytes.empty()) {
        options.backupPath = BackupPath();
    } else if (bad) {
        // A bad file must not become the backup, nor vanish: it goes aside and the old backup stays.
        std::string error;
        const std::string aside = MoveAsideBad(path, error);
        if (aside.empty()) {
            Log::Error("Save file {} not written: the present file is not a save and {}", path, error);
            return false;
        }
        Log::Error("Save file {} was not a readable save; kept as {}", path, aside);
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
    auto take = [&](SaveFileCodec::DecodeResult& decoded, const std::string& from, Outcome outcome) {
        result.saveFile = std::move(*decoded.saveFile);
        result.outcome = outcome;
        for (std::string& w : decoded.warnings) result.warnings.push_back(std::move(w));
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
    auto decode = [&](const SaveDisk::ReadResult& read) {
        if (read.status != SaveDisk::Status::Read) return SaveFileCodec::DecodeResult{{}, read.error, {}};
        SaveFileCodec::DecodeResult decoded = SaveFileCodec::Load(read.bytes, skinSizes);
        decoded.error = SaveFileCodec::Printable(decoded.error, SaveFileCodec::maxPrintedMessage);
        return decoded;
    };
    // The backup is the fallback for every way the file itself can fail.
    auto tryBackup = [&]() {
        const std::string backup = BackupPath();
        const SaveDisk::ReadResult read = SaveDisk::Read(backup, readOps);
        if (read.status == SaveDisk::Status::Missing) return false;
        SaveFileCodec::DecodeResult decoded = decode(read);
        if (!decoded) {
            if (read.status == SaveDisk::Status::Unreadable) {
                // The next good save would make its file the backup, replacing this one.
                result.unreadable = true;
                Log::Error("Save backup {} cannot be read either: {}; left as it is", backup, decoded.error);
                return false;
            }
            const std::string aside = keepAside(backup);
            Log::Error("Save backup {} cannot be read either: {}{}", backup, decoded.error,
                       aside.empty() ? "" : "; kept as " + aside);
            return false;
        }
        Log::Warning("Save file {} loaded from its backup {}", path, backup);
        take(decoded, backup, Outcome::FromBackup);
        return true;
    };

    const SaveDisk::ReadResult read = SaveDisk::Read(path, readOps);
    if (read.status == SaveDisk::Status::Missing || (read.status == SaveDisk::Status::Read && read.bytes.empty())) {
        // No file is a first run. An empty one carries nothing worth keeping, but a backup beside it does.
        if (!tryBackup()) result.outcome = Outcome::NoFile;
        return result;
    }

    SaveFileCodec::DecodeResult decoded = decode(read);
    if (decoded) {
        take(decoded, path, Outcome::Loaded);
        return result;
    }

    result.error = decoded.error;
    if (read.status == SaveDisk::Status::Unreadable) {
        // Most likely a passing fault or a permission: the file may well hold the player's progress, so it is
        // neither moved nor replaced.
        result.unreadable = true;
        Log::Error("Save file {} cannot be read just now: {}; left as it is, and not saved over", path, decoded.error);
    } else {
        const std::string aside = keepAside(path);
        Log::Error("Save file {} cannot be read: {}{}", path, decoded.error, aside.empty() ? "" : "; kept as " + aside);
    }
    if (!tryBackup()) {
        result.outcome = Outcome::Defaults;
        Log::Error("Save file {}: no usable backup, starting from defaults", path);
    }
    return result;
}

}  // namespace zv
