#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zv {

// Whole-file replacement that a crash or a failing disk cannot leave half-written: the bytes go to a temporary
// file in the same folder, are flushed to disk and then renamed over the target, so the target is always either
// the old file or the new one. Optionally the old file is first copied, the same way, to a backup path.
class AtomicFile {
public:
    // The file-system calls a write makes. Each returns 0 or an errno value. Tests replace them to make a call
    // fail, or to stop everything from some call on, which is what a kill looks like from the disk's side.
    struct Ops {
        std::function<int(const std::string& path, int& fd)> openForWrite;  // create or truncate
        std::function<int(int fd, std::span<const std::uint8_t> bytes)> writeAll;
        std::function<int(int fd)> sync;
        std::function<int(int fd)> close;
        std::function<int(const std::string& from, const std::string& to)> rename;
        std::function<int(const std::string& path)> remove;
        std::function<int(const std::string& folder)> syncFolder;

        static Ops Posix();
    };

    struct Options {
        // Where the file being replaced is kept; empty keeps none. Nothing is copied when there is no old file.
        std::string backupPath;
    };

    struct Result {
        bool ok = false;
        std::string error;  // on failure: the step, the path and the system's reason
        explicit operator bool() const { return ok; }
    };

    struct ReadResult {
        bool exists = false;
        std::vector<std::uint8_t> bytes;
        std::string error;  // set when the file exists but cannot be read
        bool Ok() const { return exists && error.empty(); }
    };

    static constexpr const char* tempSuffix = ".tmp";

    // On failure the target is untouched and the temporary file is removed when the disk still allows it.
    static Result Write(const std::string& path, std::span<const std::uint8_t> bytes, const Options& options = {});
    static Result Write(const std::string& path, std::span<const std::uint8_t> bytes, const Options& options,
                        const Ops& ops);

    static ReadResult Read(const std::string& path);

    // Called after each file is written whole, where memory-backed storage must be copied out to keep it (a
    // browser's); empty for none.
    static void SetWrittenListener(std::function<void(const std::string& path)> listener);

    // Renames the file to `newPath`, or to `newPath` plus "-2", "-3"... when that is taken: an existing file is
    // never replaced. Returns the name used, or empty (with `error` set) when the file could not be moved.
    static std::string MoveAside(const std::string& path, const std::string& newPath, std::string& error);

private:
    static std::function<void(const std::string&)>& WrittenListener();
};

}  // namespace zv
