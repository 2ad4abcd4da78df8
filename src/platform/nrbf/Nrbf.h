#pragma once

// Plain data for one decoded MS-NRBF stream (the .NET binary formatter's format): a root class object whose
// members hold primitives, strings, single-dimension arrays, nulls and nested objects.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zv::nrbf {

// The bits of a scalar as another scalar of the same size (std::bit_cast, which older libraries lack).
template <class To, class From>
To BitsAs(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// PrimitiveTypeEnum ([MS-NRBF] 2.1.2.3). 4 is unused by the format; Null and String never describe a value here.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryTypeEnum ([MS-NRBF] 2.1.2.2): the declared type of a class member.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// System.Char: one UTF-16 code unit (the stream holds its UTF-8 form).
struct Char {
    char16_t value = 0;
    bool operator==(const Char&) const = default;
};

// System.Decimal, kept as the invariant-culture text the stream holds ("-12.50"); the reader checks its form.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

// System.TimeSpan in 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// System.DateTime exactly as stored: ticks in the low 62 bits, the DateTimeKind in the top two.
struct DateTime {
    std::uint64_t raw = 0;
    std::int64_t Ticks() const { return static_cast<std::int64_t>(raw & 0x3FFF'FFFF'FFFF'FFFFull); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    bool operator==(const DateTime&) const = default;
};

// A null reference. It keeps the type its member is declared with, since the class record states every member's
// type and a null has no value to take it from: a null Int32 array is Null::ArrayOf(PrimitiveType::Int32).
// Meaningful declarations are String, Object, ObjectArray, StringArray and PrimitiveArray (with its element);
// the writer declares anything else as Object. Nulls inside arrays carry no type (Null{}).
struct Null {
    BinaryType declared = BinaryType::Object;
    PrimitiveType element = PrimitiveType::None;  // PrimitiveArray only

    static Null ArrayOf(PrimitiveType elementType) { return {BinaryType::PrimitiveArray, elementType}; }
    bool operator==(const Null&) const = default;
};

// One heap-held T with value semantics (deep copy, deep comparison), so that Value can nest ClassObject.
// Moving leaves the source empty, like a unique_ptr: it may then be assigned, copied, compared or destroyed, but
// not dereferenced or written (moves stay noexcept, so vectors of Value move rather than deep-copy when they grow).
template <class T>
class Box {
public:
    Box() : p_(std::make_unique<T>()) {}
    Box(T value) : p_(std::make_unique<T>(std::move(value))) {}  // NOLINT: implicit on purpose, like the variant
    Box(const Box& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) p_ = other.p_ ? std::make_unique<T>(*other.p_) : nullptr;
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }

    friend bool operator==(const Box& a, const Box& b) { return a.p_ && b.p_ ? *a.p_ == *b.p_ : a.p_ == b.p_; }

private:
    std::unique_ptr<T> p_;
};

struct ClassObject;
struct ObjectArray;

// string[]: an element may be null.
using StringArray = std::vector<std::optional<std::string>>;

using Value =
    std::variant<Null, bool, std::uint8_t, std::int8_t, Char, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                 float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t, std::string, std::vector<bool>,
                 std::vector<std::uint8_t>, std::vector<std::int8_t>, std::vector<Char>, std::vector<Decimal>,
                 std::vector<double>, std::vector<std::int16_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                 std::vector<float>, std::vector<TimeSpan>, std::vector<DateTime>, std::vector<std::uint16_t>,
                 std::vector<std::uint32_t>, std::vector<std::uint64_t>, StringArray, Box<ObjectArray>,
                 Box<ClassObject>>;

// Equality that treats floating-point values as their bits (NaN equals the same NaN, 0.0 differs from -0.0), so
// that "decodes to the same thing" is a true equivalence. ClassObject's and ObjectArray's == use it.
bool SameValue(const Value& a, const Value& b);

struct Member {
    std::string name;
    Value value;

    friend bool operator==(const Member& a, const Member& b) { return a.name == b.name && SameValue(a.value, b.value); }
};

struct ClassObject {
    std::string className;
    std::string libraryName;  // the assembly; empty for a system class (written without a library record)
    std::vector<Member> members;

    // The first member of that name, or null.
    const Value* Find(std::string_view name) const;
    // The member's value if it holds a T, else null (also when missing).
    template <class T>
    const T* Get(std::string_view name) const {
        const Value* v = Find(name);
        return v ? std::get_if<T>(v) : nullptr;
    }
    std::optional<bool> GetBool(std::string_view name) const;
    std::optional<std::int32_t> GetInt32(std::string_view name) const;
    const std::string* GetString(std::string_view name) const;
    // Present and null.
    bool IsNull(std::string_view name) const;

    ClassObject& Add(std::string name, Value value);

    friend bool operator==(const ClassObject& a, const ClassObject& b);
};

// object[] (or an array of a class type, which decodes the same way).
struct ObjectArray {
    std::vector<Value> elements;

    friend bool operator==(const ObjectArray& a, const ObjectArray& b);
};

}  // namespace zv::nrbf
