/*
 * Turns a save record into a class object of the binary object stream and back, driven in both
 * directions by the member table. Writing runs Encode, then nrbf::Write; reading runs nrbf::Read,
 * then Decode, and Load adds SanitizeSaveFile, with errors and warnings carried along in one
 * DecodeResult. Table entries hold their field as a variant of member pointers, so a visit picks
 * the stream type from the type of the field pointed to. Decode fills a fresh record and hands it
 * over only after the last check, so a refused file never yields a half-filled one.
 */
#include "core/SaveFileCodec.h"

#include "core/SaveFileMember.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <variant>

namespace zv {
namespace {

using OptString = std::optional<std::string>;
using OptBools = std::optional<std::vector<bool>>;
using Field = SaveFileMember::Field;

// The chain is resolved for each T, so a type without a branch still compiles and reads "unknown".
// TypeName uses it for a single value and for the element type of an array.
template <class T>
const char* ScalarName() {
    using namespace nrbf;
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return "SByte";
    else if constexpr (std::is_same_v<T, Char>)
        return "Char";
    else if constexpr (std::is_same_v<T, Decimal>)
        return "Decimal";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return "TimeSpan";
    else if constexpr (std::is_same_v<T, DateTime>)
        return "DateTime";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else
        return "unknown";
}

// Lets TypeName tell arrays from single values, so that it names T::value_type only where that
// type exists.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// What the member expects, in the words TypeName uses.
const char* ExpectedName(const Field& field) {
    // Only the type of the pointer matters: declval stands in an unevaluated operand, so no record
    // is needed. The last branch covers the one Field alternative left, the Int32 array; a new
    // alternative needs a branch of its own before it.
    return std::visit(
        [](auto ptr) -> const char* {
            using T = std::remove_reference_t<decltype(std::declval<SaveFile>().*ptr)>;
            if constexpr (std::is_same_v<T, OptString>)
                return "String";
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return "Int32";
            else if constexpr (std::is_same_v<T, bool>)
                return "Boolean";
            else if constexpr (std::is_same_v<T, OptBools>)
                return "Boolean array";
            else
                return "Int32 array";
        },
        field);
}

// Stores the value into the field if its type fits; a null fits every reference member.
bool Assign(SaveFile& file, const Field& field, const nrbf::Value& value) {
    return std::visit(
        [&](auto ptr) {
            auto& target = file.*ptr;
            using T = std::remove_reference_t<decltype(target)>;
            // Plain members cannot hold a null, so a Null is refused here like any other wrong
            // type. get_if matches the exact type and converts nothing: an Int16 or Int64 is
            // refused for an Int32 member even when its number would fit.
            if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>) {
                const T* v = std::get_if<T>(&value);
                if (v) target = *v;
                return v != nullptr;
            } else {
                // The reset matters for a member whose default is not null: tutorialProgress
                // starts as three zeros, and a null in the file has to replace them. The type that
                // the Null carries is not compared with the member's.
                if (std::holds_alternative<nrbf::Null>(value)) {
                    target.reset();
                    return true;
                }
                // T is the optional here, so its value_type is the whole string or vector, not an
                // array's element.
                const auto* v = std::get_if<typename T::value_type>(&value);
                if (v) target = *v;
                return v != nullptr;
            }
        },
        field);
}

// The reverse of Assign: what it returns for a member, Assign accepts for that same member.
nrbf::Value ValueOf(const SaveFile& file, const Field& field) {
    return std::visit(
        [&](auto ptr) -> nrbf::Value {
            const auto& source = file.*ptr;
            using T = std::remove_cvref_t<decltype(source)>;
            if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>) {
                return source;
            } else if constexpr (std::is_same_v<T, OptString>) {
                if (source) return *source;
                // An empty optional has no value to tell its type, so the Null carries the
                // member's type instead; the array branches below do the same with their element
                // type.
                return nrbf::Null{nrbf::BinaryType::String};
            } else if constexpr (std::is_same_v<T, OptBools>) {
                if (source) return *source;
                return nrbf::Null::ArrayOf(nrbf::PrimitiveType::Boolean);
            } else {
                if (source) return *source;
                return nrbf::Null::ArrayOf(nrbf::PrimitiveType::Int32);
            }
        },
        field);
}

}  // namespace

const std::vector<std::string>& SaveFileCodec::MemberNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SaveFileMember& m : SaveFileMember::All()) list.emplace_back(m.name);
        return list;
    }();
    return names;
}

std::string SaveFileCodec::TypeName(const nrbf::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, nrbf::Null>)
                return "null";
            else if constexpr (std::is_same_v<T, nrbf::StringArray>)
                return "String array";
            else if constexpr (std::is_same_v<T, nrbf::Box<nrbf::ObjectArray>>)
                return "Object array";
            else if constexpr (std::is_same_v<T, nrbf::Box<nrbf::ClassObject>>) {
                return fmt::format("object of class '{}'", v->className);
            } else if constexpr (IsVector<T>::value) {
                // The value_type of std::vector<bool> is bool, although its elements are packed,
                // so it reads "Boolean array", the same words as in ExpectedName.
                return fmt::format("{} array", ScalarName<typename T::value_type>());
            } else {
                return ScalarName<T>();
            }
        },
        value);
}

nrbf::ClassObject SaveFileCodec::Encode(const SaveFile& file) {
    nrbf::ClassObject object;
    object.className = className;
    object.libraryName = libraryName;
    object.members.reserve(SaveFileMember::All().size());
    // Table order becomes the order of the members in the stream. A null member is added too, so
    // each table entry appears in the object.
    for (const SaveFileMember& m : SaveFileMember::All()) object.Add(m.name, ValueOf(file, m.field));
    return object;
}

SaveFileCodec::DecodeResult SaveFileCodec::Decode(const nrbf::ClassObject& object) {
    DecodeResult result;
    // Only the class name is compared; the library name that Encode writes plays no part in
    // accepting a file.
    if (object.className != className) {
        result.error =
            fmt::format("the root object is of class '{}', expected '{}'", Printable(object.className), className);
        return result;
    }
    // A hand-made file may hold any number of members; a set keeps the check linear.
    std::unordered_set<std::string_view> seen;
    for (const nrbf::Member& m : object.members) {
        // The set holds views of the names inside `object`, which outlives it and is not changed
        // here. insert reports false in `second` when the name is already there.
        if (!seen.insert(m.name).second) {
            result.error = fmt::format("member '{}' appears more than once", Printable(m.name));
            return result;
        }
    }
    // Unknown names are only gathered at this point. Whether they are ignored or refuse the file
    // depends on the missing members, which are known after the next loop.
    std::vector<std::string> unknown;
    const auto& members = SaveFileMember::All();
    for (const nrbf::Member& m : object.members) {
        const bool known = std::any_of(members.begin(), members.end(),
                                       [&m](const SaveFileMember& entry) { return m.name == entry.name; });
        if (!known) unknown.push_back(m.name);
    }

    SaveFile file;
    std::vector<std::string> missing;
    for (const SaveFileMember& entry : SaveFileMember::All()) {
        const nrbf::Value* value = object.Find(entry.name);
        if (!value) {
            // An absent addedLater member is not counted as missing, so a file without
            // totalRescued that holds an extra member still loads, with a warning for the extra
            // one only.
            if (!entry.addedLater) missing.emplace_back(entry.name);
            continue;
        }
        if (!Assign(file, entry.field, *value)) {
            const std::string found = TypeName(*value);
            // Gives "is null", "is an Int32" or "is a Boolean array".
            const char* article = std::holds_alternative<nrbf::Null>(*value)                                ? ""
                                  : std::string_view("AEIOUaeiou").find(found[0]) != std::string_view::npos ? "an "
                                                                                                            : "a ";
            result.error =
                fmt::format("member '{}' is {}{}, expected {}", entry.name, article, found, ExpectedName(entry.field));
            return result;
        }
    }
    // If the name highestLevel is damaged to highestLevex, the first is missing and the second
    // unrecognised, so the file is refused. The message names the first of each kind.
    if (!missing.empty() && !unknown.empty()) {
        result.error = fmt::format("member '{}' missing (the file has unrecognised member '{}')", missing.front(),
                                   Printable(unknown.front()));
        return result;
    }
    for (const std::string& name : missing)
        result.warnings.push_back(fmt::format("member '{}' missing, default used", name));
    // With 12 unknown members, ten are named and the warning after the loop counts the other 2;
    // with exactly 10 there is no such warning.
    for (std::size_t i = 0; i < std::min(unknown.size(), maxNamedUnknown); ++i)
        result.warnings.push_back(fmt::format("member '{}' not recognised, ignored", Printable(unknown[i])));
    if (unknown.size() > maxNamedUnknown) {
        result.warnings.push_back(
            fmt::format("{} more members not recognised, ignored", unknown.size() - maxNamedUnknown));
    }
    result.saveFile = std::move(file);
    return result;
}

std::string SaveFileCodec::Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const std::string_view kept = text.substr(0, maxBytes);
    out.reserve(kept.size());
    for (const char c : kept) {
        // A plain char may be signed, and byte 0xE9 would then be formatted as a negative number
        // instead of \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // One byte becomes four characters, so with the default limit of 64 the kept part can
            // grow to 256 characters: maxBytes limits the input, not the output.
            out += fmt::format("\\x{:02x}", byte);
        }
    }
    // The length given is that of the whole text: a name of 100 bytes shows its first 64, then
    // "... (100 bytes)".
    if (kept.size() < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

std::vector<std::uint8_t> SaveFileCodec::Write(const SaveFile& file) { return nrbf::Write(Encode(file)); }

SaveFileCodec::DecodeResult SaveFileCodec::Read(std::span<const std::uint8_t> bytes) {
    DecodeResult result;
    // Caught before the stream reader, so that an empty file gets a message of its own.
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    nrbf::ReadResult stream = nrbf::Read(bytes);
    if (!stream) {
        result.error = stream.error;
        return result;
    }
    return Decode(*stream.object);
}

SaveFileCodec::DecodeResult SaveFileCodec::Load(std::span<const std::uint8_t> bytes,
                                                const std::optional<SkinLibrarySizes>& skinSizes) {
    DecodeResult result = Read(bytes);
    // A failed read holds no record to mend, so its error goes back unchanged.
    if (!result) return result;
    for (std::string& w : SanitizeSaveFile(*result.saveFile, skinSizes)) result.warnings.push_back(std::move(w));
    return result;
}

}  // namespace zv
