#pragma once

#include <string>
#include <string_view>

namespace zv::utf8 {

// Code points of a UTF-8 string. A byte that does not start a well-formed sequence (a stray
// continuation, a truncated, overlong or surrogate sequence) decodes to U+FFFD on its own, so
// bad text still counts one character per offending byte instead of swallowing its neighbours.
std::u32string Decode(std::string_view text);
int Count(std::string_view text);
std::string Encode(std::u32string_view codePoints);

}  // namespace zv::utf8
