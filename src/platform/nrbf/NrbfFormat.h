#pragma once

// Wire-level facts shared by the reader and the writer; not part of the public interface.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/nrbf/Nrbf.h"

namespace zv::nrbf::detail {

// RecordTypeEnum ([MS-NRBF] 2.1.2.1).
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// Whether `count` items of `each` bytes fit in what `used` leaves of `budget`. The product is never formed,
// so it cannot wrap where the size type is 32 bits wide (there a run of 2^29 nulls made a few bytes).
template <class Size>
constexpr bool FitsBudget(Size used, Size budget, std::uint64_t count, Size each) {
    if (used > budget) return false;
    const Size left = budget - used;
    return each == 0 || count <= left / each;
}

// The record's name, or null for a byte that is no record type.
const char* RecordTypeName(std::uint8_t type);

// A primitive type that describes a value (not Null, String or the unused 4).
constexpr bool IsValuePrimitive(std::uint8_t p) { return (p >= 1 && p <= 16 && p != 4); }

const char* PrimitiveTypeName(PrimitiveType p);

template <class T>
struct Tag {
    using type = T;
};

// Calls f(Tag<T>{}) with the C++ type of a value primitive; false (and no call) for any other byte.
template <class F>
bool VisitPrimitive(PrimitiveType p, F&& f) {
    switch (p) {
        case PrimitiveType::Boolean:
            f(Tag<bool>{});
            return true;
        case PrimitiveType::Byte:
            f(Tag<std::uint8_t>{});
            return true;
        case PrimitiveType::Char:
            f(Tag<Char>{});
            return true;
        case PrimitiveType::Decimal:
            f(Tag<Decimal>{});
            return true;
        case PrimitiveType::Double:
            f(Tag<double>{});
            return true;
        case PrimitiveType::Int16:
            f(Tag<std::int16_t>{});
            return true;
        case PrimitiveType::Int32:
            f(Tag<std::int32_t>{});
            return true;
        case PrimitiveType::Int64:
            f(Tag<std::int64_t>{});
            return true;
        case PrimitiveType::SByte:
            f(Tag<std::int8_t>{});
            return true;
        case PrimitiveType::Single:
            f(Tag<float>{});
            return true;
        case PrimitiveType::TimeSpan:
            f(Tag<TimeSpan>{});
            return true;
        case PrimitiveType::DateTime:
            f(Tag<DateTime>{});
            return true;
        case PrimitiveType::UInt16:
            f(Tag<std::uint16_t>{});
            return true;
        case PrimitiveType::UInt32:
            f(Tag<std::uint32_t>{});
            return true;
        case PrimitiveType::UInt64:
            f(Tag<std::uint64_t>{});
            return true;
        default:
            return false;
    }
}

// The primitive type of a C++ value type, None for anything else.
template <class T>
constexpr PrimitiveType PrimitiveTypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, Char>)
        return PrimitiveType::Char;
    else if constexpr (std::is_same_v<T, Decimal>)
        return PrimitiveType::Decimal;
    else if constexpr (std::is_same_v<T, double>)
        return PrimitiveType::Double;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, float>)
        return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return PrimitiveType::TimeSpan;
    else if constexpr (std::is_same_v<T, DateTime>)
        return PrimitiveType::DateTime;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return PrimitiveType::UInt64;
    else
        return PrimitiveType::None;
}

// The fewest stream bytes one value of the type takes (Char is 1 to 3 bytes of UTF-8, Decimal a string of at
// least one digit).
constexpr std::size_t MinWireSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Decimal:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// Decodes one strict UTF-8 scalar (no overlong forms, no surrogates, at most U+10FFFF) starting at s[i];
// advances i. False on a malformed sequence, leaving i at the offending byte.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& codePoint);
// Index of the first byte of the first malformed sequence, or npos.
std::size_t FindInvalidUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t codePoint);
// s with every malformed sequence replaced by U+FFFD, as the .NET encoder does for unpaired surrogates.
std::string SanitizeUtf8(std::string_view s);

// The invariant-culture decimal form: optional '-', digits, optionally '.' and digits.
bool IsDecimalText(std::string_view s);

}  // namespace zv::nrbf::detail
