#include "platform/data/JsonReader.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace zv {
namespace {

using Json = nlohmann::json;

struct LineColumn {
    int line = 1;
    int column = 1;
};

LineColumn LineColumnAt(const std::string& text, std::size_t byte) {
    LineColumn at;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// Where the first bracket nested deeper than `limit` opens (the text up to it is known to be well formed).
std::size_t OffsetBeyondDepth(const std::string& text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return text.size();
}

// Builds the document as the library's own parser would, but keeps the open arrays and objects so that a
// problem can name its place, and stops before nesting beyond the limit.
class DomBuilder final : public Json::json_sax_t {
public:
    explicit DomBuilder(Json& root) : root(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        open.back().key = std::move(k);
        return true;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        failure = {true, position, token, ex.id, ex.what()};
        return false;
    }

    struct Failure {
        bool set = false;
        std::size_t position = 0;
        std::string token;
        int id = 0;
        std::string what;
    };
    Failure failure;
    bool tooDeep = false;

    // Where the next value would go, as "objects[2].components[0].speed"; empty at the top.
    std::string Place() const {
        std::string place;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const Json& v = *open[i].value;
            if (v.is_array()) {
                // An outer array's last element is the one still open; the innermost one's next is the value.
                std::size_t index = i + 1 < open.size() ? v.size() - 1 : v.size();
                place += "[" + std::to_string(index) + "]";
            } else {
                place += (place.empty() ? "" : ".") + open[i].key;
            }
        }
        return place;
    }

private:
    struct Frame {
        Json* value;
        std::string key;
    };

    Json& Slot() {
        if (open.empty()) return root;
        Frame& top = open.back();
        if (top.value->is_array()) {
            top.value->push_back(nullptr);
            return top.value->back();
        }
        return (*top.value)[top.key];
    }
    bool Put(Json v) {
        Slot() = std::move(v);
        return true;
    }
    // Only the innermost container grows, so the frames' pointers into their parents stay valid.
    bool Open(Json v) {
        if (open.size() >= JsonReader::kMaxDepth) {
            tooDeep = true;
            return false;
        }
        Json& slot = Slot();
        slot = std::move(v);
        open.push_back({&slot, {}});
        return true;
    }

    Json& root;
    std::vector<Frame> open;
};

// The library's reason without its prefixes: "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string Reason(std::string what) {
    if (std::size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    if (what.rfind("parse error", 0) == 0)
        if (std::size_t p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
    return what;
}

}  // namespace

bool JsonReader::Parse(const std::string& text, const std::string& label, Json& out, std::string& error) {
    out = Json();
    DomBuilder builder(out);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        // The handler takes the library's problems as calls; this is only a guard for what it might still throw.
        error = label + ": cannot be read as JSON: " + Reason(e.what());
        return false;
    }
    if (ok) return true;
    if (builder.tooDeep) {
        const LineColumn at = LineColumnAt(text, OffsetBeyondDepth(text, kMaxDepth));
        error = label + ": nested too deep at line " + std::to_string(at.line) + ", column " +
                std::to_string(at.column) + ": more than " + std::to_string(kMaxDepth) +
                " arrays and objects inside one another; flatten the data (a scene nests two per object)";
        return false;
    }
    const DomBuilder::Failure& f = builder.failure;
    if (f.set && f.id == 406) {
        // The position is just past the number; its first digit is where the designer looks.
        const std::size_t start = f.position >= f.token.size() ? f.position - f.token.size() : 0;
        const LineColumn at = LineColumnAt(text, start);
        const std::string place = builder.Place();
        error = label + ": number out of range at line " + std::to_string(at.line) + ", column " +
                std::to_string(at.column) + (place.empty() ? "" : " (" + place + ")") + ": " + f.token +
                " does not fit in a double; write a number between -1.7e308 and 1.7e308";
        return false;
    }
    const std::size_t byte = f.position == 0 ? 0 : f.position - 1;
    const LineColumn at = LineColumnAt(text, byte);
    error = label + ": malformed JSON at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
            ": " + (f.set ? Reason(f.what) : "the text ends early");
    return false;
}

}  // namespace zv
