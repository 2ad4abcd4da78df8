/*
 * Converts between UTF-8 and code points. Decode and Count both step through the text with
 * SequenceAt and move one byte on when it returns 0, so Count equals the length of Decode's result
 * without building it. Encode goes the other way and also puts U+FFFD in place of what it cannot
 * write.
 */
#include "platform/ui/Utf8.h"

#include <cstdint>

namespace zv::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the well-formed sequence at i and its code point; 0 when the byte at i starts none.
int SequenceAt(std::string_view s, size_t i, char32_t& out) {
    // Unsigned, as a plain char may be negative from 0x80 up and would then pass the ASCII test.
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    int length;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop reads ahead, so a sequence cut off by the end of the text is never
    // read past it.
    if (i + length > s.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point uses at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        int n = SequenceAt(text, i, cp);
        if (n == 0) {
            out.push_back(kReplacement);
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(n);
        }
    }
    return out;
}

int Count(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        char32_t cp = 0;
        int n = SequenceAt(text, i, cp);
        i += n == 0 ? 1 : static_cast<size_t>(n);
    }
    return count;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace zv::utf8
