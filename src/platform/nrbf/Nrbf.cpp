/*
 * Compares decoded values and looks up class members by name. SameValue and the equality operators
 * call each other down through nested objects and arrays, so floating-point numbers are compared
 * by their bits at every depth. The typed getters all rest on Find, a linear search in member
 * order.
 */
#include "platform/nrbf/Nrbf.h"

#include <type_traits>

namespace zv::nrbf {
namespace {

template <class T>
bool SameScalar(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return BitsAs<std::uint32_t>(a) == BitsAs<std::uint32_t>(b);
    } else if constexpr (std::is_same_v<T, double>) {
        return BitsAs<std::uint64_t>(a) == BitsAs<std::uint64_t>(b);
    } else {
        return a == b;
    }
}

template <class T>
struct IsFloatVector : std::false_type {};
template <>
struct IsFloatVector<std::vector<float>> : std::true_type {};
template <>
struct IsFloatVector<std::vector<double>> : std::true_type {};

}  // namespace

bool SameValue(const Value& a, const Value& b) {
    // Types must match before std::get, which throws otherwise. An Int32 5 therefore differs from
    // an Int64 5.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            // A vector's own == would compare floats by value, making a NaN unequal to itself, so
            // these go element by element.
            if constexpr (IsFloatVector<T>::value) {
                if (x.size() != y.size()) return false;
                for (std::size_t i = 0; i < x.size(); ++i) {
                    if (!SameScalar(x[i], y[i])) return false;
                }
                return true;
            } else {
                return SameScalar(x, y);
            }
        },
        a);
}

bool operator==(const ClassObject& a, const ClassObject& b) {
    return a.className == b.className && a.libraryName == b.libraryName && a.members == b.members;
}

bool operator==(const ObjectArray& a, const ObjectArray& b) {
    if (a.elements.size() != b.elements.size()) return false;
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        if (!SameValue(a.elements[i], b.elements[i])) return false;
    }
    return true;
}

const Value* ClassObject::Find(std::string_view name) const {
    for (const Member& m : members) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

std::optional<bool> ClassObject::GetBool(std::string_view name) const {
    const bool* v = Get<bool>(name);
    return v ? std::optional<bool>(*v) : std::nullopt;
}

// No conversion is made: a member holding an Int64 gives nullopt, just like a missing one.
std::optional<std::int32_t> ClassObject::GetInt32(std::string_view name) const {
    const std::int32_t* v = Get<std::int32_t>(name);
    return v ? std::optional<std::int32_t>(*v) : std::nullopt;
}

const std::string* ClassObject::GetString(std::string_view name) const { return Get<std::string>(name); }

// A missing member gives false.
bool ClassObject::IsNull(std::string_view name) const { return Get<Null>(name) != nullptr; }

// Names aren't checked for duplicates; Find returns the one added first. Returning the object
// allows chained calls.
ClassObject& ClassObject::Add(std::string name, Value value) {
    members.push_back({std::move(name), std::move(value)});
    return *this;
}

}  // namespace zv::nrbf
