#pragma once

#include "platform/data/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

// The save's own calls to the file system. Reading opens only what can be a save: a regular file of at most
// maxBytes, opened without blocking (a FIFO or a device under the save's name must not hang the game), and it
// tells an error of the moment (I/O, permission) from a file that is not a save. Writing creates each temporary
// file exclusively and never through a link.
class SaveDisk {
public:
    // A save of ours is a few hundred bytes; this leaves room for any real progress and refuses a file that
    // would only be read into memory to be refused.
    static constexpr std::size_t maxBytes = 4u << 20;

    enum class Status {
        Missing,     // no such file
        Read,        // the bytes are in `bytes`
        Unreadable,  // the file is there but could not be opened or read just now: leave it as it is
        NotASave,    // not a regular file, or too large to be a save: kept aside like a damaged one
    };

    struct ReadResult {
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string error;  // for Unreadable and NotASave
    };

    // The two calls a read makes, each returning 0 or an errno value. Tests replace them to inject the errors
    // that file permissions cannot show to a process running as root.
    struct ReadOps {
        std::function<int(const std::string& path, int& fd)> open;  // read-only, non-blocking
        std::function<int(int fd, std::uint8_t* buffer, std::size_t size, std::size_t& got)> read;

        static ReadOps Posix();
    };

    static ReadResult Read(const std::string& path, const ReadOps& ops = ReadOps::Posix());

    // AtomicFile's calls, except that a temporary file is created with O_EXCL | O_NOFOLLOW and mode 0600: a
    // name already there (a leftover of a killed save, or a planted link) is unlinked first, which never touches
    // what a link points to. The name stays AtomicFile's (the target's plus ".tmp"), so a killed save leaves at
    // most one leftover, which the next save replaces.
    static AtomicFile::Ops WriteOps();
};

}  // namespace zv
