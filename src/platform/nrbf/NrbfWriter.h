#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace zv::nrbf {

// Encodes the object the way the .NET binary formatter lays it out: the header (root id 1, header id -1,
// version 1.0), a BinaryLibrary record (id 2) for the root's library, the root as ClassWithMembersAndTypes (id 1,
// or SystemClassWithMembersAndTypes for an empty library name), then its member values in order: primitives
// inline, strings as BinaryObjectString with fresh ids, nulls as ObjectNull, arrays and nested objects as a
// MemberReference to a fresh id. The referenced records follow, first come first written (ArraySinglePrimitive,
// ArraySingleString, ArraySingleObject, or a class record, reusing earlier metadata through ClassWithId), and the
// stream ends with MessageEnd. Member types are taken from the values (a Null from its declared type). Strings that
// are not valid UTF-8 get U+FFFD for each bad byte, as .NET writes unpaired surrogates. Decimal text is written as
// given and should be in invariant form. Throws std::length_error only for a string, array or member list longer
// than 2^31 - 1.
std::vector<std::uint8_t> Write(const ClassObject& root);

}  // namespace zv::nrbf
