/*
 * Replaces whole files by way of a temporary and a rename, reads them back and moves them out of
 * the way. Write first copies the old file to the backup path if one is set; backup and target
 * both go through ReplaceWhole, whose order is fixed: create, write, flush, close, rename, flush
 * the folder. Those steps are called through an Ops table and report failures as errno values,
 * which become text when a Result is built. Read and MoveAside call the system directly. The
 * written listener is a single function shared by the whole process.
 */
#include "platform/data/AtomicFile.h"

#include "platform/engine/Log.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zv {
namespace {

// Takes the code as an argument because later calls, such as the clean-up after a failure, may
// have changed errno.
std::string Reason(int error) { return std::generic_category().message(error); }

AtomicFile::Result Fail(const char* step, const std::string& path, int error) {
    return {false, fmt::format("cannot {} {}: {}", step, path, Reason(error))};
}

// A bare name like save.json has an empty parent path, which cannot be opened as a folder, so it
// becomes the current one.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// One temporary file, flushed, then renamed over `path`; the temporary is removed on any failure.
AtomicFile::Result ReplaceWhole(const std::string& path, std::span<const std::uint8_t> bytes,
                                const AtomicFile::Ops& ops) {
    // Stays beside the target because a rename cannot cross file systems. A leftover from an
    // interrupted run is truncated and used again.
    const std::string temp = path + AtomicFile::tempSuffix;
    int fd = -1;
    if (int e = ops.openForWrite(temp, fd)) return Fail("create", temp, e);
    // The code e was taken before the clean-up calls, whose own results are ignored, so the
    // message gives the reason of the step that failed.
    auto abandon = [&](const char* step, int e, bool open) {
        if (open) ops.close(fd);
        ops.remove(temp);
        return Fail(step, temp, e);
    };
    if (int e = ops.writeAll(fd, bytes)) return abandon("write", e, true);
    // Has to come before the rename: otherwise the new name could reach the disk ahead of the
    // bytes, and a power cut could leave a partial file under path.
    if (int e = ops.sync(fd)) return abandon("flush", e, true);
    // close can be where a network or quota failure of the write finally shows.
    if (int e = ops.close(fd)) return abandon("close", e, false);
    if (int e = ops.rename(temp, path)) {
        ops.remove(temp);
        return {false, fmt::format("cannot rename {} to {}: {}", temp, path, Reason(e))};
    }
    // The new file is in place; a folder that cannot be flushed only weakens the guarantee against power loss.
    if (int e = ops.syncFolder(FolderOf(path))) {
        Log::Warning("Folder of {} could not be flushed: {}", path, Reason(e));
    }
    return {true, {}};
}

// lstat does not follow a symbolic link, so a link whose target is gone still counts as a name in
// use.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

AtomicFile::Ops AtomicFile::Ops::Posix() {
    Ops ops;
    ops.openForWrite = [](const std::string& path, int& fd) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return fd < 0 ? errno : 0;
    };
    ops.writeAll = [](int fd, std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        // One write may take only part of the bytes: if 4096 of 10000 are accepted, the next call
        // starts at 4096 with 5904 left. An empty span makes no call and leaves an empty file.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<std::size_t>(n);
        }
        return 0;
    };
    ops.sync = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
    ops.close = [](int fd) { return ::close(fd) == 0 ? 0 : errno; };
    ops.rename = [](const std::string& from, const std::string& to) {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    };
    ops.remove = [](const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; };
    // A rename changes the folder's entries, so the folder itself must be flushed for the new name
    // to survive a power loss.
    ops.syncFolder = [](const std::string& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int e = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        // Some file systems cannot flush a folder at all; that is not a failed save.
        return e == EINVAL || e == ENOTSUP ? 0 : e;
    };
    return ops;
}

AtomicFile::Result AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                                     const Options& options) {
    static const Ops posix = Ops::Posix();
    return Write(path, bytes, options, posix);
}

AtomicFile::Result AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                                     const Options& options, const Ops& ops) {
    if (!options.backupPath.empty() && Exists(path)) {
        ReadResult old = Read(path);
        if (!old.Ok()) return {false, old.error};
        // Without its backup the save is not made: the old file stays the one good copy.
        Result backup = ReplaceWhole(options.backupPath, old.bytes, ops);
        if (!backup) return {false, "backup not written: " + backup.error};
    }
    Result written = ReplaceWhole(path, bytes, ops);
    // Runs only after the rename has succeeded, so the listener finds the new content under path.
    if (written && WrittenListener()) WrittenListener()(path);
    return written;
}

std::function<void(const std::string&)>& AtomicFile::WrittenListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

void AtomicFile::SetWrittenListener(std::function<void(const std::string& path)> listener) {
    WrittenListener() = std::move(listener);
}

AtomicFile::ReadResult AtomicFile::Read(const std::string& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not an error: exists stays false and error empty. Other failures set
        // both, so a caller can tell "nothing there" from "there but unreadable".
        if (errno == ENOENT) return result;
        result.exists = true;
        result.error = fmt::format("cannot open {}: {}", path, Reason(errno));
        return result;
    }
    result.exists = true;
    struct stat st {};
    // Opening a folder for reading succeeds, so the type is checked here. Asking the descriptor
    // instead of the path means the file tested is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = fmt::format("cannot read {}: not a regular file", path);
        ::close(fd);
        return result;
    }
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = fmt::format("cannot read {}: {}", path, Reason(errno));
            // Drops what was read so far, so the start of a file cannot be taken for the whole.
            result.bytes.clear();
            break;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& newPath, std::string& error) {
    // Tries newPath, then newPath-2 up to newPath-999. Only a taken name leads to another try; any
    // other failure ends the search at once.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string candidate = attempt == 1 ? newPath : fmt::format("{}-{}", newPath, attempt);
        // RENAME_NOREPLACE makes "never replace" hold even against another process; the fallback checks first.
#ifdef RENAME_NOREPLACE
        int e = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#else
        int e = ENOSYS;
#endif
        // These codes mean that the kernel, the file system or the build has no rename that
        // refuses to replace.
        if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
            if (Exists(candidate)) {
                e = EEXIST;
            } else {
                e = ::rename(path.c_str(), candidate.c_str()) == 0 ? 0 : errno;
            }
        }
        if (e == 0) return candidate;
        if (e != EEXIST) {
            error = fmt::format("cannot move {} to {}: {}", path, candidate, Reason(e));
            return {};
        }
    }
    error = fmt::format("cannot move {} aside: every name after {} is taken", path, newPath);
    return {};
}

}  // namespace zv
