#pragma once

#include "core/SaveFile.h"
#include "platform/nrbf/Nrbf.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// SaveFile <-> the binary object stream: one "SaveFile" class object with the members in stream order.
//
// Reading looks members up by name, so any member order loads, and checks each one's type. A member of the wrong
// type refuses the whole file. A missing member takes the fresh record's value, with a warning, so a file of an
// older layout still loads; but a missing member next to an unrecognised one refuses the file, since that is what
// a damaged name looks like and taking the default would drop the progress stored under it. Extra members on
// their own are ignored with a warning. A repeated member name refuses the file.
class SaveFileCodec {
public:
    static constexpr const char* className = "SaveFile";
    static constexpr const char* libraryName = "Zorvane, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    struct DecodeResult {
        std::optional<SaveFile> saveFile;   // set on success
        std::string error;                  // on failure, naming the member or the byte offset
        std::vector<std::string> warnings;  // members defaulted or ignored

        explicit operator bool() const { return saveFile.has_value(); }
    };

    // Member names in stream order.
    static const std::vector<std::string>& MemberNames();

    static nrbf::ClassObject Encode(const SaveFile& file);
    static DecodeResult Decode(const nrbf::ClassObject& object);

    // The whole stream. Throws std::length_error only for an array longer than 2^31 - 1 entries.
    static std::vector<std::uint8_t> Write(const SaveFile& file);
    static DecodeResult Read(std::span<const std::uint8_t> bytes);

    // What loading a save does with its bytes: Read, then SanitizeSaveFile; the mending warnings follow the
    // decoder's.
    static DecodeResult Load(std::span<const std::uint8_t> bytes, const std::optional<SkinLibrarySizes>& skinSizes);

    // "Int32", "Boolean array", "String", "null"...: how a decoded value is named in messages.
    static std::string TypeName(const nrbf::Value& value);

    // How much of a decoder's message is shown, so a hostile file cannot flood the log or the terminal.
    static constexpr std::size_t maxPrintedMessage = 300;
    // Text from a file, fit for a log line or a terminal: control characters and bytes outside printable ASCII
    // become \xNN (so a name cannot forge a line or send an escape sequence), and text longer than `maxBytes`
    // is cut, saying how long it was. Printable text is returned as it is.
    static std::string Printable(std::string_view text, std::size_t maxBytes = 64);
    // At most this many unrecognised members are named one by one; the rest are counted in one warning.
    static constexpr std::size_t maxNamedUnknown = 10;
};

}  // namespace zv
