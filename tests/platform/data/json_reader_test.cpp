/*
 * Checks JsonReader::Parse from both sides. Accepted texts must give the same document as
 * nlohmann::json::parse, and refused ones must give a message with the file name, the line and
 * column and, inside a container, the path to the value. Nested() builds bracket runs that land
 * exactly on the depth limit or just past it.
 */
#include "platform/data/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace zv;

namespace {

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

// What the library's own parser accepts comes out the same: the reader only adds its checks.
TEST(JsonReader, ReadsWhatTheLibraryReads) {
    // 1e-400 is too small rather than too large for a double and must not be refused. The last
    // text sits exactly on the depth limit.
    for (
        const std::string& text : std::vector<std::string>{
            R"({"a": [1, -2, 3.5, 18446744073709551615, "x", null, true, {"b": [[], {}]}], "c": {"d": {"e": [[1], [2, [3]]]}}})",
            R"([{"k": 1, "k": 2}, "\u00e9\ud83d\ude00", 1e-400, -0.0, 1E+2])", R"("just a string")", " 42 ",
            Nested(JsonReader::kMaxDepth)}) {
        SCOPED_TRACE(text.substr(0, 80));
        nlohmann::json doc;
        std::string error;
        ASSERT_TRUE(JsonReader::Parse(text, "f.json", doc, error)) << error;
        EXPECT_EQ(doc, nlohmann::json::parse(text));
    }
}

TEST(JsonReader, EachProblemNamesTheFileLineColumnAndPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    for (const Case& c : {
             Case{"number too large", R"({"a": {"speed": 1e309}})",
                  "f.json: number out of range at line 1, column 17 (a.speed): 1e309 does not fit in a double"},
             Case{"negative, in an array, on a later line", "{\"a\": [1,\n  2,\n   -1e400]}",
                  "f.json: number out of range at line 3, column 4 (a[2]): -1e400 does not fit in a double"},
             Case{"inside nested arrays and objects", R"({"objects": [{"x": 1}, {"c": [{}, {"v": [0, 0, 2e308]}]}]})",
                  "(objects[1].c[1].v[2]): 2e308 does not fit"},
             Case{"at the top", "1e999", "f.json: number out of range at line 1, column 1: 1e999"},
             Case{"one level too deep", "\n " + Nested(JsonReader::kMaxDepth + 1),
                  "f.json: nested too deep at line 2, column " + std::to_string(JsonReader::kMaxDepth + 2) +
                      ": more than 1024 arrays and objects"},
             Case{"far too deep", std::string(20000, '[') + std::string(20000, ']'),
                  "f.json: nested too deep at line 1"},
             Case{"brackets inside strings do not count", "[\"[[[\\\"[[\", " + Nested(JsonReader::kMaxDepth) + "]",
                  "nested too deep at line 1, column " + std::to_string(JsonReader::kMaxDepth + 12)},
             Case{"malformed", "{\"a\": 1,\n}", "f.json: malformed JSON at line 2, column 1: syntax error"},
             Case{"empty", "", "f.json: malformed JSON at line 1, column 1"},
         }) {
        SCOPED_TRACE(c.name);
        nlohmann::json doc;
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, "f.json", doc, error));
        // A substring search, since several rows give only the part of the message they are about.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << "the library's prefix is dropped: " << error;
    }
}
