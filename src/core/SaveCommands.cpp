#include "core/SaveCommands.h"

#include "core/SaveDisk.h"
#include "core/SaveFileCodec.h"
#include "core/SaveFileMember.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <variant>

namespace zv {
namespace {

// Decodes the file, reporting to `err`; empty when the game would not load it.
std::optional<SaveFile> Decode(const std::string& file, std::ostream& err) {
    const SaveDisk::ReadResult read = SaveDisk::Read(file);
    if (read.status == SaveDisk::Status::Missing) {
        err << file << ": no such file\n";
        return std::nullopt;
    }
    if (read.status != SaveDisk::Status::Read) {
        err << file << ": " << read.error << "\n";
        return std::nullopt;
    }
    // Names and text in the messages come from the file: printed escaped, so they cannot drive the terminal.
    SaveFileCodec::DecodeResult decoded = SaveFileCodec::Read(read.bytes);
    if (!decoded) {
        err << file << ": " << SaveFileCodec::Printable(decoded.error, SaveFileCodec::maxPrintedMessage) << "\n";
        return std::nullopt;
    }
    for (const std::string& w : decoded.warnings) err << file << ": warning: " << w << "\n";
    // The skin libraries are not known here, so only what is wrong for any library is reported.
    SaveFile mended = *decoded.saveFile;
    for (const std::string& w : SanitizeSaveFile(mended, std::nullopt)) err << file << ": warning: " << w << "\n";
    return decoded.saveFile;
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    return value;
}

template <class T>
nlohmann::ordered_json ToJsonValue(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string SaveCommands::ToJson(const SaveFile& f) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const SaveFileMember& m : SaveFileMember::All()) {
        std::visit([&](auto field) { j[m.name] = ToJsonValue(f.*field); }, m.field);
    }
    // The reader has already refused malformed text; replacing is only a last guard against a throw.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int SaveCommands::Show(const std::string& file, std::ostream& out, std::ostream& err) {
    const std::optional<SaveFile> decoded = Decode(file, err);
    // Decode has already reported the reason, and nothing has been written to `out`.
    if (!decoded) return 1;
    out << ToJson(*decoded) << "\n";
    return 0;
}

int SaveCommands::Check(const std::string& file, std::ostream& out, std::ostream& err) {
    // Warnings alone do not fail the check: they go to `err`, and the file is still reported as ok
    // with 0.
    if (!Decode(file, err)) return 1;
    out << file << ": ok\n";
    return 0;
}

}  // namespace zv
