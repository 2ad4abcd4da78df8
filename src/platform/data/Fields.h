/*
 * Maps a C++ field type to the code that reads it from JSON, writes it back and names it, and
 * fills FieldTable with that code. Add and Property wrap a member or a pair of accessors in
 * functions that call the FieldCodec chosen at compile time; lists and records call the codecs of
 * their parts in turn. Errors go to the ReadContext, and a false result means the value was not
 * fully accepted. Object references are only queued while reading and looked up later through a
 * pointer to the field, so the field must stay at its address until then.
 */
#pragma once

// Value codecs for designer-set fields. Include this in the .cpp that defines a DescribeFields.

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/data/Asset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/CurveAsset.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace zv {

using Json = nlohmann::json;

// "a number", "a string", ... for messages.
std::string DescribeJson(const Json& j);
std::string ExpectedGot(std::string_view expected, const Json& j);
// " (did you mean 'speed'?)" for the known name closest to an unknown one; with none close, the known names
// themselves when there are few, else nothing.
std::string NameHint(std::string_view unknown, const std::vector<std::string>& known);

// Only declared, so a field whose type has no specialisation fails to compile. A specialisation
// supplies TypeName, Read and Write, the three functions the tables call.
template <typename V>
struct FieldCodec;

// A static DescribeFields inherited from a base takes the base's table and does not satisfy this,
// so a derived record has to declare its own and call Inherit.
template <typename T>
concept HasFieldTable = requires(FieldTable<T>& t) {
    T::DescribeFields(t);
};

// Used in messages and type names. A type without kTypeName still compiles and is simply called
// "component".
template <typename T>
std::string ReferenceTypeName() {
    if constexpr (std::is_same_v<T, SceneObject>)
        return "object";
    else if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "component";
}

// Accepts only JSON true and false; 0, 1 and "true" are errors.
template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static bool Read(bool& v, const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error(ExpectedGot("true or false", j));
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static bool Read(int& v, const Json& j, ReadContext& ctx);
    static Json Write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static std::string TypeName() { return "float"; }
    static bool Read(float& v, const Json& j, ReadContext& ctx);
    static Json Write(float v) { return v; }
};

// Shown to designers as "float", the same as the single-precision type.
template <>
struct FieldCodec<double> {
    static std::string TypeName() { return "float"; }
    static bool Read(double& v, const Json& j, ReadContext& ctx) {
        // The float codec does the type and range checks, so a double field is held to float's
        // range as well. Its narrowed result is dropped and the number read again, which keeps the
        // full precision.
        float f = 0;
        if (!FieldCodec<float>::Read(f, j, ctx)) return false;
        v = j.get<double>();
        return true;
    }
    static Json Write(double v) { return v; }
};

// Numbers and booleans are not converted to text; they are reported as errors.
template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static bool Read(std::string& v, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error(ExpectedGot("a string", j));
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

// Declares a specialisation whose Read and Write are defined in Fields.cpp. It is undefined again
// after the list below.
#define ZV_DECLARE_CODEC(T, NAME)                                \
    template <>                                                  \
    struct FieldCodec<T> {                                       \
        static std::string TypeName() { return NAME; }           \
        static bool Read(T& v, const Json& j, ReadContext& ctx); \
        static Json Write(const T& v);                           \
    }
ZV_DECLARE_CODEC(Vec2, "Vec2");
ZV_DECLARE_CODEC(Vec3, "Vec3");
ZV_DECLARE_CODEC(Vec4, "Vec4");
ZV_DECLARE_CODEC(Int2, "Int2");
ZV_DECLARE_CODEC(Int3, "Int3");
ZV_DECLARE_CODEC(Int4, "Int4");
// Three numbers are Euler degrees, four are a quaternion (x, y, z, w).
ZV_DECLARE_CODEC(Quat, "rotation");
// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
ZV_DECLARE_CODEC(Color, "colour");
// {"keys": [[time, value, inTangent, outTangent], ...], "pre": "clamp", "post": "loop"}, [[t, v], ...]
// for straight segments, or the name of a curve asset.
ZV_DECLARE_CODEC(AnimationCurve, "curve");
// {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...], "mode": "blend" | "fixed"}
ZV_DECLARE_CODEC(Gradient, "gradient");
#undef ZV_DECLARE_CODEC

// Works only for enums with a ZV_ENUM_NAMES declaration, because the general EnumNames has no
// definition. A name's position in that list is taken as the enum's value, so the values must run
// from 0 without gaps, in the same order.
template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string TypeName() { return "enum"; }
    static bool Read(E& v, const Json& j, ReadContext& ctx) {
        constexpr auto& names = EnumNames<E>::names;
        constexpr int count = static_cast<int>(std::size(names));
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The match is exact, including upper and lower case.
            for (int i = 0; i < count; ++i)
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return true;
                }
            std::string list;
            for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
            ctx.Error("unknown value '" + s + "' (one of: " + list + ")");
            return false;
        }
        if (j.is_number_integer()) {
            auto n = j.get<int64_t>();
            // With three names, 0 to 2 are accepted and 3 is an error. A number written as 1.0 is
            // not an integer in JSON terms and ends in the last error below.
            if (n >= 0 && n < count) {
                v = static_cast<E>(n);
                return true;
            }
            std::string list;
            for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
            ctx.Error("value " + std::to_string(n) + " out of range 0.." + std::to_string(count - 1) + " (" + list +
                      "); write the value's name");
            return false;
        }
        ctx.Error(ExpectedGot("a value name", j));
        return false;
    }
    static Json Write(E v) {
        constexpr auto& names = EnumNames<E>::names;
        auto i = static_cast<size_t>(v);
        // A value past the list is written as its bare number. A negative one becomes very large
        // as size_t and so takes the same way out.
        if (i < std::size(names)) return std::string(names[i]);
        return static_cast<int64_t>(v);
    }
};

// A value that is not an array leaves the old list alone. Once it is an array the old list is
// replaced, even if some elements then fail.
template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() {
        // Appended in place: gcc 12 misreads the moved temporary of `TypeName() + "[]"` as an overrun.
        std::string name = FieldCodec<T>::TypeName();
        name += "[]";
        return name;
    }
    static bool Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error(ExpectedGot("an array", j));
            return false;
        }
        // Sized before filling: deferred references keep the element addresses.
        std::vector<T> fresh(j.size());
        // Swapped in before any element is read, so each v[i] already has its final address when
        // its codec queues a reference to it.
        v.swap(fresh);
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldPathScope at(ctx, "[" + std::to_string(i) + "]");
            // The read stands to the left of &&, so it runs for every element even after a
            // failure, and one load reports the problems of the whole list.
            ok = FieldCodec<T>::Read(v[i], j[i], ctx) && ok;
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
        return out;
    }
};

// std::vector<bool> packs its elements into bits, so v[i] cannot be passed as a bool&. Each value
// is read into a local and then stored; a failed one is stored as false.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string TypeName() { return "bool[]"; }
    static bool Read(std::vector<bool>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error(ExpectedGot("an array", j));
            return false;
        }
        v.assign(j.size(), false);
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldPathScope at(ctx, "[" + std::to_string(i) + "]");
            bool b = false;
            ok = FieldCodec<bool>::Read(b, j[i], ctx) && ok;
            v[i] = b;
        }
        return ok;
    }
    static Json Write(const std::vector<bool>& v) {
        Json out = Json::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
};

// Finds the object, and for component references the component, a path names. "Path#Type" picks a
// component by its registered type name, "Path#2" the third one that fits the field's type.
SceneObject* ResolveObjectPath(const ReadScope& scope, std::string_view path, std::string& problem);
// An empty selector returns all the object's components; otherwise the registered type name must
// match exactly.
std::vector<Component*> ComponentsAt(SceneObject* o, std::string_view selector);

// Reading only checks that the value is a string or null. A true result therefore does not mean
// that the target exists.
template <typename T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "reference to " + ReferenceTypeName<T>(); }
    static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        // Cleared first, so a refused or unresolved path leaves the field null and not pointing at
        // its former target.
        v.Reset();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            ctx.Error(ExpectedGot("an object path or null", j));
            return false;
        }
        std::string path = j.get<std::string>();
        Ref<T>* target = &v;
        // The callback holds the field's address and its own copy of the path. It returns the
        // problem text, or an empty string on success.
        ctx.Defer([target, path](const ReadScope& scope) -> std::string { return Resolve(*target, path, scope); });
        return true;
    }
    // "Door" takes the first component that fits T, "Door#2" skips two fitting ones and takes the
    // third, and "Door#Name" looks only at components registered as Name. Without a '#', find
    // returns npos and substr keeps the whole string.
    static std::string Resolve(Ref<T>& v, const std::string& full, const ReadScope& scope) {
        size_t hash = full.find('#');
        std::string path = full.substr(0, hash);
        std::string problem;
        SceneObject* o = ResolveObjectPath(scope, path, problem);
        if (!o) return problem;
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (hash != std::string::npos) return "'" + full + "' names a component, the field wants an object";
            v.Reset(o);
            return {};
        } else {
            std::string selector = hash == std::string::npos ? std::string() : full.substr(hash + 1);
            // -1 means that no number was given, so the first fitting component wins.
            int index = -1;
            if (!selector.empty() &&
                std::all_of(selector.begin(), selector.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; })) {
                // No object has that many components; the cap keeps the number from overflowing.
                if (selector.size() > 6) return "'" + full + "': component index " + selector + " is far too large";
                index = std::stoi(selector);
                // Emptied so that ComponentsAt returns all components; the number is then counted
                // against those that fit T, not against the full list.
                selector.clear();
            }
            int seen = 0;
            // Tells a missing component name apart from a name that exists but has the wrong type
            // for this field.
            bool nameMatched = false;
            for (Component* c : ComponentsAt(o, selector)) {
                nameMatched = true;
                if (T* t = dynamic_cast<T*>(c)) {
                    if (index < 0 || seen == index) {
                        v.Reset(t);
                        return {};
                    }
                    ++seen;
                }
            }
            if (!selector.empty() && !nameMatched) return "object '" + path + "' has no " + selector + " component";
            // Reached with a number only when too few components fit: "Door#2" with one fitting
            // component reports "has only 1". With none at all, the last message applies.
            if (index >= 0 && seen > 0)
                return "object '" + path + "' has only " + std::to_string(seen) + " " + ReferenceTypeName<T>() +
                       " component(s)";
            return "'" + full + "' is not a " + ReferenceTypeName<T>() + " component";
        }
    }
    static Json Write(const Ref<T>& v) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return t->Path();
        } else {
            // T need not derive from Component, as Resolve finds it by dynamic_cast; this cast
            // goes the other way to reach the owner and the registered name. A component without
            // an owner has no path and is written as null.
            const Component* c = dynamic_cast<const Component*>(t);
            if (!c || !c->Owner()) return nullptr;
            return c->Owner()->Path() + "#" + c->TypeName();
        }
    }
};

// Unlike object references, assets are looked up at once, so the named asset must already be in
// the database when the field is read.
template <typename T>
struct FieldCodec<AssetRef<T>> {
    static std::string TypeName() { return std::string(T::kAssetKind) + " asset"; }
    static bool Read(AssetRef<T>& v, const Json& j, ReadContext& ctx) {
        // Emptied first, so null and a failed lookup both leave no asset in the field.
        v = {};
        if (j.is_null()) return true;
        if (!j.is_string()) {
            ctx.Error(ExpectedGot("an asset name or null", j));
            return false;
        }
        std::string name = j.get<std::string>();
        AssetDatabase* db = ctx.Assets() ? ctx.Assets() : &AssetDatabase::Instance();
        std::shared_ptr<T> a = db->Find<T>(name);
        if (!a) {
            ctx.Error("unknown " + std::string(T::kAssetKind) + " asset '" + name + "'" +
                      NameHint(name, db->Names(T::kAssetKind)));
            return false;
        }
        v = AssetRef<T>(std::move(a));
        return true;
    }
    static Json Write(const AssetRef<T>& v) { return v ? Json(v->Name()) : Json(nullptr); }
};

// Handles plain structs nested in a component or in a list. Components declare field tables too,
// but are kept out here; fields point to them through Ref.
template <HasFieldTable R>
requires(!std::is_base_of_v<Component, R>) struct FieldCodec<R> {
    // Built on first use and shared by all later reads and writes of this record type.
    static const FieldTable<R>& Table() {
        static const FieldTable<R> table = [] {
            FieldTable<R> t;
            R::DescribeFields(t);
            return t;
        }();
        return table;
    }
    static std::string TypeName() {
        if constexpr (requires { R::kTypeName; })
            return R::kTypeName;
        else
            return "record";
    }
    static bool Read(R& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error(ExpectedGot("an object of fields", j));
            return false;
        }
        const auto& table = Table();
        bool ok = true;
        // Goes through the JSON's members, not the table, so fields missing from the file keep
        // their current values. An unknown name is reported and skipped, and the rest are still
        // read.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* e = table.Find(it.key());
            if (!e) {
                std::vector<std::string> names;
                for (const auto& entry : table.Entries()) names.push_back(entry.name);
                ctx.Error("unknown field '" + it.key() + "'" + NameHint(it.key(), names));
                ok = false;
                continue;
            }
            ok = e->read(v, it.value(), ctx) && ok;
        }
        // A record that judges itself as a whole (what its references turned out to be) does so once they
        // are resolved; like the references, it relies on the record staying where it was read.
        if constexpr (requires(const R& r) {
                          { r.CheckResolved() } -> std::convertible_to<std::string>;
                      }) {
            const R* record = &v;
            // Queued after the loop, so it stands behind the references that this record's own
            // fields have queued.
            ctx.Defer([record](const ReadScope&) -> std::string { return record->CheckResolved(); });
        }
        return ok;
    }
    static Json Write(const R& v) {
        Json out = Json::object();
        for (const auto& e : Table().Entries()) out[e.name] = e.write(v);
        return out;
    }
};

// The value type V is deduced from the member pointer and picks the codec. C may be a base of
// Owner, so inherited members can be listed directly.
template <typename Owner>
template <typename V, typename C>
FieldTable<Owner>& FieldTable<Owner>::Add(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the table's type or a base of it");
    // The callbacks keep their own copy of the name, so the pointer passed in need not outlive
    // this call.
    std::string n = name;
    entries.push_back({n, FieldCodec<V>::TypeName(),
                       [member, n](Owner& o, const Json& j, ReadContext& ctx) {
                           FieldPathScope at(ctx, n);
                           return FieldCodec<V>::Read(o.*member, j, ctx);
                       },
                       [member](const Owner& o) { return Json(FieldCodec<V>::Write(o.*member)); }});
    return *this;
}

// True for Ref and for vectors of it at any depth, through the recursive case below.
template <typename T>
inline constexpr bool kIsReference = false;
template <typename T>
inline constexpr bool kIsReference<Ref<T>> = true;
template <typename T>
inline constexpr bool kIsReference<std::vector<T>> = kIsReference<T>;

template <typename Owner>
template <typename Getter, typename Setter>
FieldTable<Owner>& FieldTable<Owner>::Property(const char* name, Getter getter, Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
    // The codec reads into a local copy that is gone when the callback returns, and a queued
    // reference would still point at it.
    static_assert(!kIsReference<V>, "references need a plain field, not a property");
    std::string n = name;
    entries.push_back({n, FieldCodec<V>::TypeName(),
                       [getter, setter, n](Owner& o, const Json& j, ReadContext& ctx) {
                           FieldPathScope at(ctx, n);
                           // Starts from the current value, so a record with only some of its
                           // fields in the file keeps the others.
                           V value = std::invoke(getter, o);
                           // The setter runs once, and only after a complete read. Add differs
                           // here: it reads straight into the member, so a list with a bad element
                           // is still changed.
                           if (!FieldCodec<V>::Read(value, j, ctx)) return false;
                           std::invoke(setter, o, value);
                           return true;
                       },
                       [getter](const Owner& o) { return Json(FieldCodec<V>::Write(std::invoke(getter, o))); }});
    return *this;
}

}  // namespace zv
