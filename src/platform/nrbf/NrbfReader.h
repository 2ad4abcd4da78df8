#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Nrbf.h"

namespace zv::nrbf {

struct ReadLimits {
    // Nesting of class objects and arrays below the root (the root is level 0). At most 256 is honoured.
    int maxDepth = 64;
    // Ceiling on the memory the decoded value may take, counted as it is built; 0 means DefaultDecodedBudget of
    // the input size. Copies of strings and arrays referenced more than once, and runs of nulls, are what can make
    // a value larger than its stream.
    std::size_t maxDecodedBytes = 0;
};

// 32 bytes per input byte plus 1 MiB: room for any stream our writer makes, linear in the input (and the
// whole address space for inputs too large for that).
constexpr std::size_t DefaultDecodedBudget(std::size_t inputSize) {
    constexpr std::size_t base = std::size_t{1} << 20, most = static_cast<std::size_t>(-1);
    return inputSize > (most - base) / 32 ? most : inputSize * 32 + base;
}

struct ReadResult {
    std::optional<ClassObject> object;  // set on success
    std::string error;                  // on failure: what is wrong and at which byte offset

    explicit operator bool() const { return object.has_value(); }
};

// Decodes a whole stream whose root is a class object. Records may come in any valid order (referenced strings and
// arrays before or after their use; references are resolved at the end) with any object and library ids.
// Refused, with an error naming the byte offset: unknown or unsupported records, records out of place, any length,
// count or id the rest of the input cannot hold, duplicate ids, references to ids never defined, a class object or
// object array referenced more than once (shared or cyclic graphs), values that do not fit their member's declared
// type, malformed UTF-8, a missing header or MessageEnd, and any byte after the MessageEnd (a save file is written
// whole, so trailing bytes mean corruption). Never throws.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace zv::nrbf
