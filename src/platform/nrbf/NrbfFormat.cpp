/*
 * Supplies display names for record and primitive types, and the text rules for strings and
 * decimals. The UTF-8 functions build on DecodeUtf8, which steps an index over one code point at a
 * time: FindInvalidUtf8 reports where it first fails, and SanitizeUtf8 pairs it with AppendUtf8 to
 * rebuild the text with bad bytes replaced. Nothing here keeps state between calls.
 */
#include "platform/nrbf/NrbfFormat.h"

namespace zv::nrbf::detail {

// Returns null for a number without a name here, such as 18 to 20, so callers must test the result
// before printing it; PrimitiveTypeName returns "invalid" instead.
const char* RecordTypeName(std::uint8_t type) {
    switch (type) {
        case 0:
            return "SerializedStreamHeader";
        case 1:
            return "ClassWithId";
        case 2:
            return "SystemClassWithMembers";
        case 3:
            return "ClassWithMembers";
        case 4:
            return "SystemClassWithMembersAndTypes";
        case 5:
            return "ClassWithMembersAndTypes";
        case 6:
            return "BinaryObjectString";
        case 7:
            return "BinaryArray";
        case 8:
            return "MemberPrimitiveTyped";
        case 9:
            return "MemberReference";
        case 10:
            return "ObjectNull";
        case 11:
            return "MessageEnd";
        case 12:
            return "BinaryLibrary";
        case 13:
            return "ObjectNullMultiple256";
        case 14:
            return "ObjectNullMultiple";
        case 15:
            return "ArraySinglePrimitive";
        case 16:
            return "ArraySingleObject";
        case 17:
            return "ArraySingleString";
        case 21:
            return "MethodCall";
        case 22:
            return "MethodReturn";
        default:
            return nullptr;
    }
}

const char* PrimitiveTypeName(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
        default:
            return "invalid";
    }
}

// Decodes the code point starting at s[i] and moves i past it. The caller must ensure i <
// s.size(), since the first byte is read unchecked. On failure i and codePoint keep their old
// values, which both callers below rely on. Example: E2 82 AC starts as 2, becomes 0x82 after the
// second byte and 0x20AC after the third, and i grows by 3.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        codePoint = b0;
        ++i;
        return true;
    }
    std::size_t length;
    char32_t cp;
    char32_t min;
    // C0 and C1 could only start overlong forms of values below 0x80, and 80 to BF are
    // continuation bytes, so none of them may lead.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // Must precede the loop, which reads length - 1 further bytes; a sequence cut off by the end
    // of the text fails here.
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects what the byte patterns alone let through: overlong forms (E0 80 80 gives 0, below
    // 0x800), surrogates (ED A0 80 gives 0xD800) and values past the Unicode limit (F4 90 80 80
    // gives 0x110000).
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    i += length;
    return true;
}

std::size_t FindInvalidUtf8(std::string_view s) {
    std::size_t i = 0;
    char32_t cp;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else if (!DecodeUtf8(s, i, cp)) {
            // The failed decode left i alone, so this is the offset of the bad sequence's first
            // byte.
            return i;
        }
    }
    return std::string_view::npos;
}

// Expects a valid code point: surrogates and values above 0x10FFFF are encoded without a check.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    char32_t cp;
    while (i < s.size()) {
        if (DecodeUtf8(s, i, cp)) {
            AppendUtf8(out, cp);
        } else {
            // Skips just one byte and tries again, so a truncated E2 82 becomes two replacement
            // characters. Each takes three bytes, so the output can outgrow the reserved size.
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}

bool IsDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // Advances the shared i over a run of digits and reports whether there was at least one.
    // Needing one on both sides of the point accepts "-0.5" but refuses ".5", "5." and "-".
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (!digits()) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    // Leftover characters, such as an exponent or a trailing space, make the text invalid.
    return i == s.size();
}

}  // namespace zv::nrbf::detail
