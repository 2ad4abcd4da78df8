/*
 * Supplies the tests with stream bytes in two ways: LoadVector reads a base64 text file from the
 * data directory and decodes it, and StreamBuilder writes records by hand. Each StreamBuilder call
 * appends to one buffer and returns the builder, so calls chain in stream order. Nothing checks
 * that the records fit together, which is what lets tests build broken streams.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace zv::nrbf::test {

using Bytes = std::vector<std::uint8_t>;

// Gathers 6 bits per character and emits a byte once 8 are there: 'T' (19) and 'W' (22) make the
// 12-bit value 1238, whose upper 8 bits are 77, and 4 bits wait for the next character. Leftover
// bits at the end are dropped.
inline Bytes DecodeBase64(std::string_view text) {
    Bytes out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;  // padding and line breaks
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return out;
}

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string DataPath(const std::string& name) {
    // Appended in place: gcc 12 misreads the moved temporaries of a `+` chain as an overrun.
    std::string path = ZV_SOURCE_DIR "/tests/platform/nrbf/data/";
    path += name;
    return path;
}

inline Bytes LoadVector(const std::string& name) { return DecodeBase64(ReadTextFile(DataPath(name))); }

// Hand-assembles streams, little-endian as the format is.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    // A LengthPrefixedString.
    StreamBuilder& Str(std::string_view s) {
        // The length counts bytes, not characters, in groups of 7 bits, lowest first, with 0x80
        // set while more follow: 100000 becomes A0 8D 06. The do loop gives an empty string its
        // single 0 byte.
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            bytes.push_back(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    // ClassWithMembersAndTypes with Int32 members only.
    StreamBuilder& Int32Class(std::int32_t id, std::string_view name, const std::vector<std::string>& members,
                              std::int32_t libraryId = 2) {
        // The values are left to the caller, who appends 4 bytes per member right after the
        // library id.
        U8(5).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) Str(m);
        for (std::size_t i = 0; i < members.size(); ++i) U8(0);
        for (std::size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(libraryId);
    }
    StreamBuilder& End() { return U8(11); }

    // Chained calls return references to the builder, so with a temporary builder this must be
    // copied within the same expression.
    Bytes bytes;
};

}  // namespace zv::nrbf::test
