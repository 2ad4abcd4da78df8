/*
 * Turns designer-written JSON into typed field values and back, and words the messages for values
 * that do not fit. Each Read here checks the shape and range of the JSON, reports the first
 * problem it meets through the ReadContext and returns false. It assigns its target only once the
 * whole value has been accepted, so a failed read leaves the old value in place. The vector,
 * colour, rotation, curve and gradient readers share the number helpers, which fill a local array
 * first. The last two functions serve the object references, which Fields.h resolves after
 * reading.
 */
#include "platform/data/Fields.h"

#include <cmath>

namespace zv {

namespace {
// These strings only word the messages. The checks compare with std::numeric_limits, so the two
// must agree.
constexpr const char* kIntRange = "-2147483648..2147483647";
constexpr const char* kFloatRange = "about -3.4e38 to 3.4e38";

// Levenshtein distance, for suggesting the name a designer meant.
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: before round i, row[j] holds the cost of turning
    // the first i - 1 characters of a into the first j of b. It starts as 0..b.size(), the cost of
    // inserting j characters.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs the previous round's
            // value as its diagonal.
            size_t above = row[j];
            // The candidates are dropping a character of a, adding one of b, and keeping or
            // replacing one. "sped" against "speed" ends at 1, a single insertion.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// Scalars are quoted with their value so the designer can find them in the file; arrays give only
// their length and objects only their kind, which keeps the message short.
std::string DescribeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + j.dump();
        case Json::value_t::string: {
            std::string s = j.get<std::string>();
            if (s.size() > 40) {
                // Cut on a character boundary: the message stays valid UTF-8.
                size_t cut = 40;
                while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
                // The limit counts bytes. If a two-byte character fills bytes 39 and 40, s[40] is
                // its second half, so the cut moves back to 39 and the character is dropped whole.
                s = s.substr(0, cut) + "...";
            }
            return "the string \"" + s + "\"";
        }
        case Json::value_t::array:
            return "an array of " + std::to_string(j.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

// The phrase is inserted as it stands, so it has to carry its own article: "a number" with the
// value true gives "expected a number, got true".
std::string ExpectedGot(std::string_view expected, const Json& j) {
    return "expected " + std::string(expected) + ", got " + DescribeJson(j);
}

// " (did you mean 'speed'?)" for the closest known name, or, with none close, the names themselves when few.
std::string NameHint(std::string_view unknown, const std::vector<std::string>& known) {
    // No designer mistypes a name this long; comparing it would only cost time.
    if (unknown.size() > 64) return "";
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const auto& k : known) {
        size_t d = EditDistance(unknown, k);
        // The strict comparison keeps the first of several equally close names, so the order of
        // the known names settles ties.
        if (!best || d < bestDistance) {
            best = &k;
            bestDistance = d;
        }
    }
    // Two edits are allowed for short names and a quarter of the length for longer ones: 2 for 8
    // characters, 5 for 20. Beyond that the closest name is treated as unrelated.
    if (best && bestDistance <= std::max<size_t>(2, unknown.size() / 4)) return " (did you mean '" + *best + "'?)";
    if (known.empty() || known.size() > 24) return "";
    std::string list;
    for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
    return " (known: " + list + ")";
}

bool FieldCodec<int>::Read(int& v, const Json& j, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Compared as unsigned before the conversion below: 18446744073709551615 would become -1
        // as an int64_t and then pass the signed check.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            ctx.Error("value " + j.dump() + " is outside the whole-number range " + kIntRange);
            return false;
        }
        int64_t n = j.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            ctx.Error("value " + j.dump() + " is outside the whole-number range " + kIntRange);
            return false;
        }
        v = static_cast<int>(n);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A float without a fraction counts as whole: 3.0 gives 3, while 3.5 falls through to the
        // error. The size test has to come before the cast, since converting a double outside
        // int's range is undefined.
        if (std::floor(d) == d && std::fabs(d) < 2147483647.0) {
            v = static_cast<int>(d);
            return true;
        }
    }
    ctx.Error(ExpectedGot("a whole number", j));
    return false;
}

bool FieldCodec<float>::Read(float& v, const Json& j, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error(ExpectedGot("a number", j));
        return false;
    }
    double d = j.get<double>();
    // Checked while still a double, because narrowing would lose the evidence: 1e39 is an ordinary
    // double but lies beyond the largest float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.Error("value " + j.dump() + " is outside the range of a float (" + kFloatRange +
                  "); write a smaller number");
        return false;
    }
    v = static_cast<float>(d);
    return true;
}

namespace {

// The caller's array must have room for maxCount values. Items the JSON leaves out keep what the
// caller put there, which is how optional alpha and tangents get their defaults. On failure the
// array may be partly filled, so callers pass a local one and not the field itself.
bool ReadNumbers(const Json& j, ReadContext& ctx, float* out, size_t minCount, size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error(ExpectedGot(what, j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(ExpectedGot(what, j) + " (item " + std::to_string(i) + " is " + DescribeJson(j[i]) + ")");
            return false;
        }
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            ctx.Error("item " + std::to_string(i) + " (" + j[i].dump() + ") is outside the range of a float (" +
                      kFloatRange + "); write a smaller number");
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Takes exactly count items. A float such as 2.0 is refused here, although FieldCodec<int> accepts
// it.
bool ReadInts(const Json& j, ReadContext& ctx, int* out, size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) {
        ctx.Error(ExpectedGot(what, j));
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number_integer()) {
            ctx.Error(ExpectedGot(what, j) + " (item " + std::to_string(i) + " is " + DescribeJson(j[i]) + ")");
            return false;
        }
        // Stored unsigned values get their own comparison, since one of 2^63 or more would turn
        // negative when read as int64_t.
        const bool fits = j[i].is_number_unsigned()
                              ? j[i].get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : j[i].get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    j[i].get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            ctx.Error("item " + std::to_string(i) + " (" + j[i].dump() + ") is outside the whole-number range " +
                      kIntRange);
            return false;
        }
        out[i] = j[i].get<int>();
    }
    return true;
}

// Returns -1 for anything but a hex digit, so callers must test the result before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value that is not a string matches none of the names and ends in the same error as a misspelt
// one. The mode is left alone in that case.
bool ReadWrap(const Json& j, AnimationCurve::WrapMode& mode, ReadContext& ctx) {
    std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "clamp")
        mode = AnimationCurve::WrapMode::Clamp;
    else if (s == "loop")
        mode = AnimationCurve::WrapMode::Loop;
    else if (s == "pingpong")
        mode = AnimationCurve::WrapMode::PingPong;
    else {
        ctx.Error(ExpectedGot("\"clamp\", \"loop\" or \"pingpong\"", j));
        return false;
    }
    return true;
}

// The reverse of ReadWrap; a mode other than loop or pingpong is written as clamp.
const char* WrapName(AnimationCurve::WrapMode m) {
    switch (m) {
        case AnimationCurve::WrapMode::Loop:
            return "loop";
        case AnimationCurve::WrapMode::PingPong:
            return "pingpong";
        default:
            return "clamp";
    }
}

}  // namespace

bool FieldCodec<Vec2>::Read(Vec2& v, const Json& j, ReadContext& ctx) {
    float f[2];
    if (!ReadNumbers(j, ctx, f, 2, 2, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}
Json FieldCodec<Vec2>::Write(const Vec2& v) { return Json::array({v.x, v.y}); }

bool FieldCodec<Vec3>::Read(Vec3& v, const Json& j, ReadContext& ctx) {
    float f[3];
    if (!ReadNumbers(j, ctx, f, 3, 3, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}
Json FieldCodec<Vec3>::Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

bool FieldCodec<Vec4>::Read(Vec4& v, const Json& j, ReadContext& ctx) {
    float f[4];
    if (!ReadNumbers(j, ctx, f, 4, 4, "[x, y, z, w]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldCodec<Vec4>::Write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }

bool FieldCodec<Int2>::Read(Int2& v, const Json& j, ReadContext& ctx) {
    int n[2];
    if (!ReadInts(j, ctx, n, 2, "[x, y] of whole numbers")) return false;
    v = {n[0], n[1]};
    return true;
}
Json FieldCodec<Int2>::Write(const Int2& v) { return Json::array({v.x, v.y}); }

bool FieldCodec<Int3>::Read(Int3& v, const Json& j, ReadContext& ctx) {
    int n[3];
    if (!ReadInts(j, ctx, n, 3, "[x, y, z] of whole numbers")) return false;
    v = {n[0], n[1], n[2]};
    return true;
}
Json FieldCodec<Int3>::Write(const Int3& v) { return Json::array({v.x, v.y, v.z}); }

bool FieldCodec<Int4>::Read(Int4& v, const Json& j, ReadContext& ctx) {
    int n[4];
    if (!ReadInts(j, ctx, n, 4, "[x, y, z, w] of whole numbers")) return false;
    v = {n[0], n[1], n[2], n[3]};
    return true;
}
Json FieldCodec<Int4>::Write(const Int4& v) { return Json::array({v.x, v.y, v.z, v.w}); }

bool FieldCodec<Quat>::Read(Quat& v, const Json& j, ReadContext& ctx) {
    float f[4];
    if (!ReadNumbers(j, ctx, f, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]")) return false;
    // With three numbers f[3] was never set, so this branch has to return before the quaternion
    // code reads it.
    if (j.size() == 3) {
        v = math::Euler(f[0], f[1], f[2]);
        return true;
    }
    // The constructor takes w first while the data has it last, hence f[3] in front.
    Quat q(f[3], f[0], f[1], f[2]);
    float len = glm::length(q);
    if (len < 1e-6f) {
        ctx.Error(
            "a quaternion of (nearly) zero length is no rotation; write [0, 0, 0, 1] for none, or Euler degrees [x, y, "
            "z]");
        return false;
    }
    // Scaled to unit length so hand-typed numbers need not be exact: [0, 0, 0, 2] becomes [0, 0,
    // 0, 1]. The length test above keeps this from dividing by almost nothing.
    v = q / len;
    return true;
}
// Writes the three-number form, which Read takes back as Euler angles, so a rotation given as a
// quaternion comes out as angles.
Json FieldCodec<Quat>::Write(const Quat& q) {
    Vec3 e = math::EulerAngles(q);
    return Json::array({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Read(Color& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" gives 1, 128/255
            // (about 0.502), 0 and alpha 1.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {ch[0], ch[1], ch[2], ch[3]};
                return true;
            }
        }
        ctx.Error("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
        return false;
    }
    // The preset fourth value again makes a three-number colour opaque.
    float f[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, ctx, f, 3, 4, "a colour [r, g, b] or [r, g, b, a]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        // A database supplied by the context takes precedence over the shared instance.
        AssetDatabase* db = ctx.Assets() ? ctx.Assets() : &AssetDatabase::Instance();
        // An asset that is not a CurveAsset becomes null in the cast and is reported as unknown
        // too.
        auto asset = std::dynamic_pointer_cast<CurveAsset>(db->Find(CurveAsset::kAssetKind, name));
        if (!asset) {
            ctx.Error("unknown curve asset '" + name +
                      "' (a curve asset is a file in curves/, named by its file name)");
            return false;
        }
        // The field receives the curve and not the asset's name, so Write later puts out keys.
        v = asset->curve;
        return true;
    }
    // Points at the bare array or at the object's "keys" member, so both forms go through one
    // loop. Everything is collected in a local curve until the end.
    const Json* keys = &j;
    AnimationCurve out;
    if (j.is_object()) {
        // All members are looked at, so a misspelt one is an error instead of being ignored;
        // "keys" is only passed over here and read after the loop.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "pre") {
                if (!ReadWrap(it.value(), out.preWrapMode, ctx)) return false;
            } else if (k == "post") {
                if (!ReadWrap(it.value(), out.postWrapMode, ctx)) return false;
            } else if (k != "keys") {
                ctx.Error("unknown curve field '" + k + "' (keys, pre, post)");
                return false;
            }
        }
        if (!j.contains("keys")) {
            ctx.Error("a curve object needs \"keys\": [[time, value], ...]");
            return false;
        }
        keys = &j["keys"];
    }
    if (!keys->is_array()) {
        ctx.Error(ExpectedGot("curve keys [[time, value, inTangent, outTangent], ...]", *keys));
        return false;
    }
    // Stays true only while each key has exactly two numbers. A single key with tangents switches
    // the slope step off for the whole curve, and its two-number keys then keep tangents of 0.
    bool straight = true;
    for (size_t i = 0; i < keys->size(); ++i) {
        float f[4] = {0, 0, 0, 0};
        FieldPathScope at(ctx, "[" + std::to_string(i) + "]");
        if (!ReadNumbers((*keys)[i], ctx, f, 2, 4, "a key [time, value] or [time, value, inTangent, outTangent]"))
            return false;
        straight = straight && (*keys)[i].size() == 2;
        out.keys.push_back({f[0], f[1], f[2], f[3]});
    }
    // Has to come before the slopes, which are taken between neighbours after sorting, not in file
    // order.
    out.SortKeys();
    if (straight) {
        // Two-number keys make straight segments: each tangent is the slope to its neighbour.
        auto& k = out.keys;
        for (size_t i = 0; i + 1 < k.size(); ++i) {
            float dt = k[i + 1].time - k[i].time;
            // Keys [0, 0] and [2, 10] give a slope of 5. Two keys at the same time would divide by
            // zero, so they get 0. The first key's inTangent and the last key's outTangent stay 0.
            float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
            k[i].outTangent = slope;
            k[i + 1].inTangent = slope;
        }
    }
    v = std::move(out);
    return true;
}
// Writes four numbers per key, so reading the result back keeps the tangents and does not derive
// them again.
Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& c) {
    Json keys = Json::array();
    for (const auto& k : c.keys) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", keys}, {"pre", WrapName(c.preWrapMode)}, {"post", WrapName(c.postWrapMode)}};
}

// Members may be left out; the new gradient then keeps its default for them. Unknown members are
// errors.
bool FieldCodec<Gradient>::Read(Gradient& v, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(ExpectedGot("a gradient {\"colors\": [...], \"alphas\": [...]}", j));
        return false;
    }
    Gradient out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const Json& val = it.value();
        if (k == "colors" || k == "alphas") {
            bool colours = k == "colors";
            if (!val.is_array()) {
                ctx.Error(ExpectedGot("an array of keys", val));
                return false;
            }
            for (size_t i = 0; i < val.size(); ++i) {
                float f[4] = {0, 1, 1, 1};
                FieldPathScope at(ctx, k + "[" + std::to_string(i) + "]");
                if (!ReadNumbers(val[i], ctx, f, colours ? 4 : 2, colours ? 4 : 2,
                                 colours ? "[time, r, g, b]" : "[time, alpha]"))
                    return false;
                // Colour keys get a fixed alpha of 1, since opacity has its own list of keys with
                // its own times.
                if (colours)
                    out.colorKeys.push_back({f[0], Color{f[1], f[2], f[3], 1}});
                else
                    out.alphaKeys.push_back({f[0], f[1]});
            }
        } else if (k == "mode") {
            std::string m = val.is_string() ? val.get<std::string>() : "";
            if (m == "blend")
                out.mode = Gradient::Mode::Blend;
            else if (m == "fixed")
                out.mode = Gradient::Mode::Fixed;
            else {
                ctx.Error(ExpectedGot("\"blend\" or \"fixed\"", val));
                return false;
            }
        } else {
            ctx.Error("unknown gradient field '" + k + "' (colors, alphas, mode)");
            return false;
        }
    }
    // Lets the file list its keys in any order.
    out.SortKeys();
    v = std::move(out);
    return true;
}
// A colour key's alpha is not written, matching the four numbers that Read expects.
Json FieldCodec<Gradient>::Write(const Gradient& g) {
    Json colors = Json::array(), alphas = Json::array();
    for (const auto& k : g.colorKeys) colors.push_back(Json::array({k.time, k.color.r, k.color.g, k.color.b}));
    for (const auto& k : g.alphaKeys) alphas.push_back(Json::array({k.time, k.alpha}));
    return Json{{"colors", colors}, {"alphas", alphas}, {"mode", g.mode == Gradient::Mode::Fixed ? "fixed" : "blend"}};
}

// Sets problem only when it returns null. The empty path is refused before the lookup, which also
// catches a reference such as "#Door" that has nothing before the '#'.
SceneObject* ResolveObjectPath(const ReadScope& scope, std::string_view path, std::string& problem) {
    if (path.empty()) {
        problem = "empty object path; write the object's path from the scene root, or null for none";
        return nullptr;
    }
    SceneObject* o = scope.Find(path);
    if (!o) problem = "no object at path '" + std::string(path) + "'";
    return o;
}

// The object must not be null. The result keeps the object's component order, on which numbered
// references depend, and its pointers do not own the components.
std::vector<Component*> ComponentsAt(SceneObject* o, std::string_view selector) {
    std::vector<Component*> out;
    for (const auto& c : o->Components())
        if (selector.empty() || selector == c->TypeName()) out.push_back(c.get());
    return out;
}

}  // namespace zv
