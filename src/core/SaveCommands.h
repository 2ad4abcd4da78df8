#pragma once

#include "core/SaveFile.h"

#include <iosfwd>
#include <string>

namespace zv {

// `zorvane save show FILE` and `zorvane save check FILE`. Both exit 0 for a save the game would load as it is
// (warnings about defaulted or mended members go to `err`), and 1 with the reason on `err` for a file that is
// missing, unreadable or not a save (a FIFO or a device is refused without blocking). Neither changes the file.
class SaveCommands {
public:
    // The decoded record as one JSON object, member names as keys in stream order; a null array is null.
    static int Show(const std::string& file, std::ostream& out, std::ostream& err);
    // Validates only; prints "FILE: ok" on success.
    static int Check(const std::string& file, std::ostream& out, std::ostream& err);

    static std::string ToJson(const SaveFile& file);
};

}  // namespace zv
