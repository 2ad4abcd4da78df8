#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

namespace zv {

// Turns JSON text into a document without ever throwing: malformed text, a number too large for a double and
// nesting deeper than kMaxDepth each give one message naming the file, the line and column and, where the
// value has one, its place in the document ("objects[0].components[1].speed").
class JsonReader {
public:
    // Far above any real content file (a scene nests two levels per object); it keeps every later walk over
    // the document (copies, dumps, the loader) within the stack.
    static constexpr std::size_t kMaxDepth = 1024;

    // False with `error` set ("label: ..."); `out` is then unspecified.
    static bool Parse(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error);
};

}  // namespace zv
