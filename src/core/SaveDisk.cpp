/*
 * Reads a save in stages, open, check of the opened file, then a bounded loop, and turns each
 * failure into a status and a message. The write side takes AtomicFile's standard calls and
 * replaces the one that opens the temporary file.
 */
#include "core/SaveDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include <cerrno>
#include <system_error>

namespace zv {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

}  // namespace

SaveDisk::ReadOps SaveDisk::ReadOps::Posix() {
    ReadOps ops;
    ops.open = [](const std::string& path, int& fd) {
        // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer, and
        // O_NOCTTY keeps a terminal from becoming the process's controlling one.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        return fd < 0 ? errno : 0;
    };
    ops.read = [](int fd, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0) {
                got = static_cast<std::size_t>(n);
                return 0;
            }
            // A read interrupted by a signal is tried again; it is not an error of the file.
            if (errno != EINTR) return errno;
        }
    };
    return ops;
}

SaveDisk::ReadResult SaveDisk::Read(const std::string& path, const ReadOps& ops) {
    ReadResult result;
    int fd = -1;
    if (int e = ops.open(path, fd)) {
        // The result still has its initial status, Missing.
        if (e == ENOENT) return result;
        result.status = Status::Unreadable;
        result.error = fmt::format("cannot open {}: {}", path, Reason(e));
        return result;
    }
    // Each return after a successful open goes through here, so the descriptor is closed and a
    // partly read file never hands out its bytes.
    auto finish = [&](Status status, std::string error) {
        ::close(fd);
        result.status = status;
        result.error = std::move(error);
        if (status != Status::Read) result.bytes.clear();
        return result;
    };
    struct stat st {};
    // Asking the descriptor, not the path, checks the very file that was opened, even if the name
    // has since been replaced.
    if (::fstat(fd, &st) != 0)
        return finish(Status::Unreadable, fmt::format("cannot read {}: {}", path, Reason(errno)));
    if (!S_ISREG(st.st_mode)) return finish(Status::NotASave, fmt::format("cannot read {}: not a regular file", path));
    auto tooLarge = [&] {
        return finish(Status::NotASave,
                      fmt::format("cannot read {}: larger than {} bytes, too large to be a save", path, maxBytes));
    };
    // This comes before the reserve, so the size on disk cannot ask for more than maxBytes of
    // memory.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        std::size_t got = 0;
        if (int e = ops.read(fd, buffer, sizeof buffer, got)) {
            return finish(Status::Unreadable, fmt::format("cannot read {}: {}", path, Reason(e)));
        }
        // Zero bytes means the end of the file; an empty file therefore ends as Read with no
        // bytes.
        if (got == 0) break;
        // The file may grow while it is read.
        if (result.bytes.size() + got > maxBytes) return tooLarge();
        result.bytes.insert(result.bytes.end(), buffer, buffer + got);
    }
    return finish(Status::Read, {});
}

AtomicFile::Ops SaveDisk::WriteOps() {
    AtomicFile::Ops ops = AtomicFile::Ops::Posix();
    ops.openForWrite = [](const std::string& path, int& fd) {
        constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        fd = ::open(path.c_str(), flags, 0600);
        if (fd < 0 && errno == EEXIST) {
            // ENOENT means the leftover has vanished meanwhile, which serves as well. The open is
            // retried once; if the name is back by then, the error goes to the caller.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
            fd = ::open(path.c_str(), flags, 0600);
        }
        return fd < 0 ? errno : 0;
    };
    return ops;
}

}  // namespace zv
