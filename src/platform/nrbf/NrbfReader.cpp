#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <map>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

namespace zv::nrbf {
namespace {

using detail::RecordType;

// Upper bound on whatever maxDepth a caller asks for. Reading and building both recurse once or
// more per nesting level, so this is what bounds native stack use.
constexpr int kDepthCeiling = 256;

// The records that begin an object, which ReadObject reads wherever one may stand.
bool StartsObject(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Carries the finished message, offset included, from any depth of the parser up to Read. It does
// not derive from std::exception, so it needs its own handler there.
struct Failure {
    std::string message;
};

// Two lower-case hex digits, high nibble first: 42 gives 0x2a.
std::string Hex(std::uint8_t b) {
    constexpr char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Puts text from the stream in quotes for a message, keeping at most 60 bytes so that a huge
// string cannot produce a huge error.
std::string Quote(std::string_view s) {
    constexpr std::size_t kMax = 60;
    std::string q = "'";
    q += s.substr(0, kMax);
    if (s.size() > kMax) q += "...";
    return q + "'";
}

// Tells the variant visitors below whether an alternative is a std::vector, and so has an element
// type they can look up.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Only capital vowels count, so Int32 becomes "an Int32" and Boolean becomes "a Boolean".
std::string WithArticle(std::string_view word) {
    const bool vowel = !word.empty() && std::string_view("AEIOU").find(word[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

// What a value is, for error messages.
std::string KindName(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "a string";
            } else if constexpr (std::is_same_v<T, StringArray>) {
                return "a string array";
            } else if constexpr (std::is_same_v<T, Box<ObjectArray>>) {
                return "an object array";
            } else if constexpr (std::is_same_v<T, Box<ClassObject>>) {
                return "a class object";
            } else if constexpr (IsVector<T>::value) {
                return WithArticle(detail::PrimitiveTypeName(detail::PrimitiveTypeOf<typename T::value_type>())) +
                       " array";
            } else {
                return WithArticle(detail::PrimitiveTypeName(detail::PrimitiveTypeOf<T>()));
            }
        },
        v);
}

// The element type of a primitive array value, None for anything else.
PrimitiveType ArrayElementType(const Value& v) {
    return std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (IsVector<T>::value) {
                // PrimitiveTypeOf gives None for an element type that is no primitive, so a
                // non-None result always means a primitive array.
                return detail::PrimitiveTypeOf<typename T::value_type>();
            } else {
                return PrimitiveType::None;
            }
        },
        v);
}

// String and object arrays have no primitive element type, so ArrayElementType reports None for
// them and they must be tested by name.
bool IsArray(const Value& v) {
    return ArrayElementType(v) != PrimitiveType::None || std::holds_alternative<StringArray>(v) ||
           std::holds_alternative<Box<ObjectArray>>(v);
}

// The type a class record declares for a member, or an array record for its elements. TypeInfo
// fills it and BuildClass checks the resolved member values against it.
struct DeclaredType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
};

std::string DeclaredName(DeclaredType t) {
    switch (t.type) {
        case BinaryType::Primitive:
            return detail::PrimitiveTypeName(t.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "a system class";
        case BinaryType::Class:
            return "a class";
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(detail::PrimitiveTypeName(t.primitive)) + "[]";
    }
    // Reached only when the value matches no case above. Both callers of TypeInfo reject type
    // bytes beyond PrimitiveArray before a DeclaredType is made from them.
    return "?";
}

// A null record carries no type, so the null of a string or array member takes its type from the
// declaration. Object and class members get the plain Null.
Null NullFor(DeclaredType t) {
    switch (t.type) {
        case BinaryType::String:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return Null{t.type, PrimitiveType::None};
        case BinaryType::PrimitiveArray:
            return Null::ArrayOf(t.primitive);
        default:
            return Null{};
    }
}

// Decides whether a resolved member value agrees with its declaration. Nulls do not get here,
// because BuildClass replaces them through NullFor first.
bool Fits(DeclaredType t, const Value& v) {
    switch (t.type) {
        case BinaryType::String:
            return std::holds_alternative<std::string>(v);
        case BinaryType::PrimitiveArray:
            return ArrayElementType(v) == t.primitive;
        case BinaryType::StringArray:
            return std::holds_alternative<StringArray>(v);
        case BinaryType::ObjectArray:
            // Any array passes for a member declared Object[], including primitive and string
            // arrays.
            return IsArray(v);
        default:
            return true;  // Object and class types hold anything; primitives are read raw
    }
}

// A value position of the stream (a member value or array element) before references are resolved.
struct Slot {
    // Stays a default Null for null records too, which is how the build pass recognises them when
    // ref is 0.
    Value value;                // the inline primitive, or Null, when ref is 0
    std::int32_t ref = 0;       // the object id it refers to (also for objects written inline there)
    std::uint32_t nullRun = 0;  // inside arrays: this many nulls
    std::size_t offset = 0;     // of the record or value, for messages
};

// A class object as read: an index into metadata_ and one slot per member, in the order of that
// metadata's member lists.
struct ClassNode {
    std::size_t metadata = 0;
    std::vector<Slot> members;
};
struct StringNode {
    std::string text;
};
// Already decoded, since primitive elements cannot refer to other objects. The byte count is kept
// so that Resolve can charge for each copy without measuring the values again.
struct PrimitiveArrayNode {
    Value values;
    std::size_t bytes = 0;
};
// An array whose elements are records: object[], string[], and BinaryArray of non-primitive elements.
struct RecordArrayNode {
    // Selects the build path: true gives a StringArray, which may be copied for several
    // references, false an ObjectArray, which may be used once.
    bool strings = false;
    std::vector<Slot> elements;
};

struct Node {
    // Holds monostate from the moment NewObject registers the id until the whole record, nested
    // objects included, has been read.
    std::variant<std::monostate, ClassNode, StringNode, PrimitiveArrayNode, RecordArrayNode> body;
    std::size_t offset = 0;
    int uses = 0;  // class objects and object arrays may be used once, so the result is a tree
};

// The layout of a class, shared by its first object and by later ClassWithId records. memberNames
// and memberTypes run in parallel and have the same length.
struct ClassMetadata {
    std::string name;
    bool system = true;
    // Meaningful only when system is false; BuildClass looks up the library name only in that
    // case.
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<DeclaredType> memberTypes;
};

class Parser {
public:
    Parser(std::span<const std::uint8_t> in, const ReadLimits& limits)
        : in_(in),
          maxDepth_(std::clamp(limits.maxDepth, 0, kDepthCeiling)),
          budget_(limits.maxDecodedBytes ? limits.maxDecodedBytes : DefaultDecodedBudget(in.size())) {}

    ClassObject Run();

private:
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw Failure{what + " at offset " + std::to_string(offset)};
    }
    [[noreturn]] static void FailRecord(std::uint8_t type, std::size_t offset, const char* where);

    // The position never passes the end, because each advance follows a check against the bytes
    // left, so this subtraction cannot wrap.
    std::size_t Left() const { return in_.size() - pos_; }
    // Compares against the bytes left instead of adding n to the position, so a large n cannot
    // overflow.
    void Need(std::size_t n, const char* what) {
        if (Left() < n) {
            Fail(pos_, std::string("stream truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                           std::to_string(Left()) + " left");
        }
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return in_[pos_++];
    }
    // Assembles a little-endian integer byte by byte, so the host's byte order and alignment do
    // not matter: 01 02 00 00 read as Int32 gives 0x0201, or 513. The byte is widened to U before
    // the shift because a shift of up to 56 bits would be undefined on the int it otherwise
    // promotes to.
    template <class T>
    T Fixed(const char* what) {
        using U = std::make_unsigned_t<T>;
        Need(sizeof(T), what);
        U v = 0;
        for (std::size_t k = 0; k < sizeof(T); ++k) v |= static_cast<U>(static_cast<U>(in_[pos_ + k]) << (8 * k));
        pos_ += sizeof(T);
        return static_cast<T>(v);
    }
    std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }
    std::string String(const char* what);
    template <class T>
    T Scalar(const char* what);
    Value ScalarValue(PrimitiveType p, const char* what);
    PrimitiveType ValuePrimitive(const char* what);
    DeclaredType TypeInfo(std::uint8_t binaryType, const char* what);
    std::int32_t Length(const char* what);

    void ReadLibrary(std::size_t offset);
    std::int32_t NewObject(std::size_t recordOffset);
    void CheckDepth(int depth, std::size_t offset) const;
    std::int32_t ReadObject(std::uint8_t type, std::size_t offset, int depth);
    void ReadClass(std::uint8_t type, std::int32_t id, int depth);
    void ReadMemberValues(std::int32_t id, std::size_t metadata, int depth);
    Slot ReadValueRecord(int depth, bool inArray);
    void ReadPrimitiveArray(std::int32_t id, PrimitiveType p, std::int32_t length, std::size_t lengthOffset);
    void ReadRecordArray(std::int32_t id, bool strings, std::int32_t length, int depth);
    void ReadBinaryArray(std::int32_t id, std::size_t offset, int depth);

    void Charge(std::size_t bytes, std::size_t offset) { Charge(1, bytes, offset); }
    void Charge(std::uint64_t count, std::size_t each, std::size_t offset);
    void Claim(Node& node, const Slot& from, std::int32_t id);
    ClassObject BuildClass(Node& node, int depth);
    Value Resolve(const Slot& slot, int depth);
    StringArray BuildStringArray(const RecordArrayNode& array, std::int32_t id);
    ObjectArray BuildObjectArray(const RecordArrayNode& array, std::size_t offset, int depth);

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    int maxDepth_;
    std::size_t budget_;
    std::size_t used_ = 0;

    std::int32_t rootId_ = 0;
    // Node references stay valid while further objects are inserted, as std::map does not move its
    // elements.
    std::map<std::int32_t, Node> objects_;
    std::map<std::int32_t, std::string> libraries_;
    std::vector<ClassMetadata> metadata_;
    // Maps an object id to an index into metadata_. An index survives the vector growing, where a
    // pointer or reference would not.
    std::map<std::int32_t, std::size_t> metadataByObject_;
    // References may come before the object they name, so they are collected here and checked by
    // Run once the end record has been read.
    std::vector<std::pair<std::int32_t, std::size_t>> objectRefs_;   // id, offset of the reference
    std::vector<std::pair<std::int32_t, std::size_t>> libraryRefs_;  // id, offset of the reference
};

// Separates three cases: a byte that is no record type, a real record type this reader does not
// support, and a supported one in the wrong place. Only the last message uses where.
void Parser::FailRecord(std::uint8_t type, std::size_t offset, const char* where) {
    const char* name = detail::RecordTypeName(type);
    if (!name) Fail(offset, "unknown record type " + Hex(type));
    switch (static_cast<RecordType>(type)) {
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            Fail(offset, std::string("unsupported record ") + name + " (type " + std::to_string(type) + ")");
        default:
            Fail(offset, std::string("record ") + name + " is not allowed " + where);
    }
}

// Reads a length in groups of seven bits, lowest first, with the high bit of each byte meaning
// that another follows, then that many bytes of UTF-8. For example, 80 01 is 0 + (1 << 7) = 128
// bytes.
std::string Parser::String(const char* what) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int k = 0;; ++k) {
        const std::uint8_t b = U8(what);
        // Four bytes supply 28 bits, so a fifth may add only three. The test also rejects a fifth
        // byte with its continuation bit set, which ends the loop after five bytes at the latest.
        if (k == 4 && b > 0x07) Fail(start, std::string("length of ") + what + " overflows 31 bits");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
        if (!(b & 0x80)) break;
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    if (length > Left()) {
        Fail(start, std::string("length ") + std::to_string(length) + " of " + what + " exceeds the " +
                        std::to_string(Left()) + " bytes left");
    }
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
    const std::size_t bad = detail::FindInvalidUtf8(s);
    // The position still stands at the first text byte here, so adding the index within the string
    // gives the offset in the stream.
    if (bad != std::string::npos) Fail(pos_ + bad, std::string("invalid UTF-8 in ") + what);
    pos_ += length;
    return s;
}

template <class T>
T Parser::Scalar(const char* what) {
    if constexpr (std::is_same_v<T, bool>) {
        return U8(what) != 0;  // as .NET reads it
    } else if constexpr (std::is_same_v<T, Char>) {
        const std::size_t start = pos_;
        const std::uint8_t b0 = U8(what);
        const std::size_t length = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
        Need(length - 1, what);
        const std::string_view bytes(reinterpret_cast<const char*>(in_.data() + start), length);
        std::size_t i = 0;
        char32_t cp = 0;
        if (!detail::DecodeUtf8(bytes, i, cp)) Fail(start, std::string("invalid UTF-8 in ") + what);
        if (cp > 0xFFFF) Fail(start, std::string(what) + " is outside the Basic Multilingual Plane");
        pos_ = start + length;
        return Char{static_cast<char16_t>(cp)};
    } else if constexpr (std::is_same_v<T, Decimal>) {
        const std::size_t start = pos_;
        std::string text = String(what);
        if (!detail::IsDecimalText(text))
            Fail(start, std::string(what) + " " + Quote(text) + " is not a decimal number");
        return Decimal{std::move(text)};
    } else if constexpr (std::is_same_v<T, float>) {
        return BitsAs<float>(Fixed<std::uint32_t>(what));
    } else if constexpr (std::is_same_v<T, double>) {
        return BitsAs<double>(Fixed<std::uint64_t>(what));
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return TimeSpan{Fixed<std::int64_t>(what)};
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return DateTime{Fixed<std::uint64_t>(what)};
    } else {
        return Fixed<T>(what);
    }
}

// Turns the run-time type byte into a compile-time type and calls the matching Scalar. The type
// must have passed ValuePrimitive; for any other, nothing would be read and a default Value
// returned.
Value Parser::ScalarValue(PrimitiveType p, const char* what) {
    Value v;
    detail::VisitPrimitive(p, [&](auto tag) { v = Scalar<typename decltype(tag)::type>(what); });
    return v;
}

// Accepts exactly the types VisitPrimitive can dispatch, so code that uses the result may ignore
// the return value of VisitPrimitive.
PrimitiveType Parser::ValuePrimitive(const char* what) {
    const std::size_t start = pos_;
    const std::uint8_t p = U8(what);
    if (!detail::IsValuePrimitive(p)) Fail(start, "invalid primitive type " + std::to_string(p) + " for " + what);
    return static_cast<PrimitiveType>(p);
}

// The additional type information that follows a BinaryTypeEnum.
DeclaredType Parser::TypeInfo(std::uint8_t binaryType, const char* what) {
    DeclaredType t{static_cast<BinaryType>(binaryType)};
    switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = ValuePrimitive(what);
            break;
        case BinaryType::SystemClass:
            // The name is not kept, but it has to be read to reach the next field, and its length
            // and UTF-8 are checked on the way.
            String("class type name");
            break;
        case BinaryType::Class: {
            String("class type name");
            const std::size_t at = pos_;
            libraryRefs_.emplace_back(I32("library id of class type"), at);
            break;
        }
        default:
            break;
    }
    return t;
}

// Reads a count that must not be negative, so callers can convert it to size_t without it turning
// into a huge number.
std::int32_t Parser::Length(const char* what) {
    const std::size_t start = pos_;
    const std::int32_t n = I32(what);
    if (n < 0) Fail(start, std::string("negative ") + what + " " + std::to_string(n));
    return n;
}

void Parser::ReadLibrary(std::size_t offset) {
    const std::int32_t id = I32("library id");
    std::string name = String("library name");
    if (!libraries_.emplace(id, std::move(name)).second) Fail(offset, "duplicate library id " + std::to_string(id));
}

// Registers the id before the object's contents are read, so an object nested inside cannot take
// the same id. Zero is refused because a Slot uses ref 0 for "no object"; negative ids are
// allowed.
std::int32_t Parser::NewObject(std::size_t recordOffset) {
    const std::size_t start = pos_;
    const std::int32_t id = I32("object id");
    if (id == 0) Fail(start, "object id 0 (ids must be non-zero)");
    const auto [it, added] = objects_.try_emplace(id);
    if (!added) Fail(start, "duplicate object id " + std::to_string(id));
    it->second.offset = recordOffset;
    return id;
}

// The outermost object is at depth 0, so a limit of 2 admits an object inside an object inside the
// root, and no more.
void Parser::CheckDepth(int depth, std::size_t offset) const {
    if (depth > maxDepth_) Fail(offset, "objects nested deeper than " + std::to_string(maxDepth_) + " levels");
}

// Reads a record that defines an object (the type byte already consumed) and returns its id.
std::int32_t Parser::ReadObject(std::uint8_t type, std::size_t offset, int depth) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            CheckDepth(depth, offset);
            const std::int32_t id = NewObject(offset);
            ReadClass(type, id, depth);
            return id;
        }
        case RecordType::BinaryObjectString: {
            const std::int32_t id = NewObject(offset);
            objects_[id].body = StringNode{String("string value")};
            return id;
        }
        // No depth check is needed for strings and primitive arrays, as reading them does not
        // recurse.
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t id = NewObject(offset);
            const std::size_t lengthOffset = pos_;
            const std::int32_t length = Length("array length");
            const PrimitiveType p = ValuePrimitive("array element type");
            ReadPrimitiveArray(id, p, length, lengthOffset);
            return id;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            CheckDepth(depth, offset);
            const std::int32_t id = NewObject(offset);
            const std::int32_t length = Length("array length");
            ReadRecordArray(id, type == static_cast<std::uint8_t>(RecordType::ArraySingleString), length, depth);
            return id;
        }
        case RecordType::BinaryArray: {
            const std::int32_t id = NewObject(offset);
            ReadBinaryArray(id, offset, depth);
            return id;
        }
        default:
            FailRecord(type, offset, "here");
    }
}

void Parser::ReadClass(std::uint8_t type, std::int32_t id, int depth) {
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        const std::size_t at = pos_;
        const std::int32_t metadataId = I32("metadata id");
        // The metadata must already be known, unlike the target of an ordinary reference: without
        // the member types, the bytes that follow cannot be split into values.
        const auto it = metadataByObject_.find(metadataId);
        if (it == metadataByObject_.end()) {
            Fail(at, "ClassWithId refers to object id " + std::to_string(metadataId) +
                         ", which no earlier class record defines");
        }
        // The new object's id also leads to the shared layout, so a later ClassWithId may name
        // this object instead of the first one.
        metadataByObject_[id] = it->second;
        ReadMemberValues(id, it->second, depth);
        return;
    }

    ClassMetadata meta;
    meta.name = String("class name");
    const std::size_t countOffset = pos_;
    const std::int32_t count = Length("member count");
    // Each member takes at least a name byte and a type byte.
    if (static_cast<std::size_t>(count) > Left() / 2) {
        Fail(countOffset, "member count " + std::to_string(count) + " exceeds what the " + std::to_string(Left()) +
                              " bytes left can hold");
    }
    meta.memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) meta.memberNames.push_back(String("member name"));
    // The stream holds all type bytes first and then the additional information of all members, so
    // the bytes are set aside and a second loop calls TypeInfo in the same order.
    std::vector<std::uint8_t> binaryTypes;
    binaryTypes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = pos_;
        const std::uint8_t b = U8("member type");
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail(at, "invalid BinaryTypeEnum " + std::to_string(b) + " for member " + Quote(meta.memberNames[i]));
        }
        binaryTypes.push_back(b);
    }
    meta.memberTypes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) meta.memberTypes.push_back(TypeInfo(binaryTypes[i], "member type"));
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
        meta.system = false;
        const std::size_t at = pos_;
        meta.libraryId = I32("library id");
        libraryRefs_.emplace_back(meta.libraryId, at);
    }
    metadata_.push_back(std::move(meta));
    // Recorded before the member values are read, because a member may itself be an object of this
    // class, written as a ClassWithId that names the enclosing object.
    metadataByObject_[id] = metadata_.size() - 1;
    ReadMemberValues(id, metadata_.size() - 1, depth);
}

void Parser::ReadMemberValues(std::int32_t id, std::size_t metadata, int depth) {
    const std::size_t count = metadata_[metadata].memberTypes.size();
    // Each member value takes at least one byte, be it a raw primitive or a record's type byte, so
    // more members than bytes cannot be satisfied.
    if (count > Left()) {
        Fail(pos_, "class " + Quote(metadata_[metadata].name) + " needs " + std::to_string(count) +
                       " member values but only " + std::to_string(Left()) + " bytes are left");
    }
    std::vector<Slot> slots;
    slots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // By value: reading nested class records can grow metadata_.
        const DeclaredType t = metadata_[metadata].memberTypes[i];
        // Primitive members are written as bare values without a record type byte, so the declared
        // type alone decides how many bytes to take.
        if (t.type == BinaryType::Primitive) {
            Slot s;
            s.offset = pos_;
            s.value = ScalarValue(t.primitive, "member value");
            slots.push_back(std::move(s));
        } else {
            slots.push_back(ReadValueRecord(depth, false));
        }
    }
    // Stored only after the values are complete. The node is looked up by id again, since reading
    // the values may have added other objects.
    objects_[id].body = ClassNode{metadata, std::move(slots)};
}

// One member value or array element given as a record.
Slot Parser::ReadValueRecord(int depth, bool inArray) {
    for (;;) {
        Slot s;
        s.offset = pos_;
        const std::uint8_t type = U8("value record");
        if (StartsObject(type)) {
            s.ref = ReadObject(type, s.offset, depth + 1);
            return s;
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary(s.offset);
                // A library record may stand in front of the value that needs it. It fills no
                // position, so the loop goes round with a fresh slot whose offset is that of the
                // real value.
                continue;
            case RecordType::ObjectNull:
                return s;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A run stands for several positions, which makes sense in an array but not for a
                // single member.
                if (!inArray) FailRecord(type, s.offset, "as a member value");
                const std::int64_t n = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                           ? U8("null count")
                                           : I32("null count");
                // The wider type holds both the one-byte and the four-byte count, so zero and
                // negative runs are caught here. ReadRecordArray depends on that, since it takes
                // nullRun 0 to mean an ordinary element.
                if (n <= 0) Fail(s.offset, "null run of " + std::to_string(n));
                s.nullRun = static_cast<std::uint32_t>(n);
                return s;
            }
            case RecordType::MemberReference: {
                const std::size_t at = pos_;
                s.ref = I32("referenced id");
                if (s.ref == 0) Fail(at, "reference to object id 0");
                // Only explicit references need the later check. An object written inline was
                // registered by NewObject while it was read.
                objectRefs_.emplace_back(s.ref, s.offset);
                return s;
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType p = ValuePrimitive("MemberPrimitiveTyped");
                s.value = ScalarValue(p, "MemberPrimitiveTyped value");
                return s;
            }
            default:
                FailRecord(type, s.offset, inArray ? "as an array element" : "as a member value");
        }
    }
}

void Parser::ReadPrimitiveArray(std::int32_t id, PrimitiveType p, std::int32_t length, std::size_t lengthOffset) {
    const auto n = static_cast<std::size_t>(length);
    // Divides the bytes left instead of multiplying the length, which avoids overflow. With 10
    // bytes left, at most 10 / 4 = 2 Int32 elements are accepted, and only then is memory
    // reserved.
    if (n > Left() / detail::MinWireSize(p)) {
        Fail(lengthOffset, "array length " + std::to_string(n) + " of " + detail::PrimitiveTypeName(p) +
                               " exceeds what the " + std::to_string(Left()) + " bytes left can hold");
    }
    PrimitiveArrayNode node;
    detail::VisitPrimitive(p, [&](auto tag) {
        using T = typename decltype(tag)::type;
        std::vector<T> values;
        values.reserve(n);
        if constexpr (std::is_same_v<T, Char>) {
            // .NET writes a char[] as one UTF-8 run, so a surrogate pair is one 4-byte sequence.
            while (values.size() < n) {
                const std::size_t start = pos_;
                const std::uint8_t b0 = U8("Char array element");
                const std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
                Need(len - 1, "Char array element");
                const std::string_view bytes(reinterpret_cast<const char*>(in_.data() + start), len);
                std::size_t i = 0;
                char32_t cp = 0;
                if (!detail::DecodeUtf8(bytes, i, cp)) Fail(start, "invalid UTF-8 in Char array element");
                pos_ = start + len;
                if (cp <= 0xFFFF) {
                    values.push_back(Char{static_cast<char16_t>(cp)});
                } else {
                    // The length counts UTF-16 units, not code points, so a pair needs two free
                    // elements.
                    if (n - values.size() < 2) Fail(start, "surrogate pair overflows the Char array's last element");
                    // Splits the code point into a surrogate pair. U+1F600 minus 0x10000 is
                    // 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give
                    // 0xDE00.
                    cp -= 0x10000;
                    values.push_back(Char{static_cast<char16_t>(0xD800 + (cp >> 10))});
                    values.push_back(Char{static_cast<char16_t>(0xDC00 + (cp & 0x3FF))});
                }
            }
            node.bytes = n * sizeof(T);
        } else if constexpr (std::is_same_v<T, Decimal>) {
            for (std::size_t i = 0; i < n; ++i) {
                values.push_back(Scalar<T>("Decimal array element"));
                // Decimals are kept as text, so their size varies and is summed per element, not
                // computed from the count.
                node.bytes += sizeof(T) + values.back().text.size();
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) values.push_back(Scalar<T>("array element"));
            node.bytes = n * sizeof(T);
        }
        node.values = std::move(values);
    });
    objects_[id].body = std::move(node);
}

void Parser::ReadRecordArray(std::int32_t id, bool strings, std::int32_t length, int depth) {
    const auto n = static_cast<std::size_t>(length);
    RecordArrayNode node;
    node.strings = strings;
    // Runs of nulls stay one slot each, so the slots never outnumber the input bytes.
    node.elements.reserve(std::min(n, Left()));
    std::size_t filled = 0;
    while (filled < n) {
        Slot s = ReadValueRecord(depth, true);
        // An ordinary element fills one position and a null run fills as many as it counts, so
        // filled counts array positions, not slots.
        const std::size_t count = s.nullRun ? s.nullRun : 1;
        // With a length of 5 and 3 positions filled, a run of 3 is refused because only 2 remain.
        // Comparing with the remainder also keeps filled from passing n.
        if (count > n - filled) {
            Fail(s.offset, "null run of " + std::to_string(count) + " overflows the array's " +
                               std::to_string(n - filled) + " remaining elements");
        }
        filled += count;
        node.elements.push_back(std::move(s));
    }
    objects_[id].body = std::move(node);
}

void Parser::ReadBinaryArray(std::int32_t id, std::size_t offset, int depth) {
    const std::size_t kindOffset = pos_;
    const std::uint8_t kind = U8("BinaryArrayTypeEnum");
    if (kind > 5) Fail(kindOffset, "invalid BinaryArrayTypeEnum " + std::to_string(kind));
    const std::size_t rankOffset = pos_;
    const std::int32_t rank = I32("array rank");
    if (rank < 1 || rank > 32) Fail(rankOffset, "invalid array rank " + std::to_string(rank));
    std::int32_t length = 0;
    // All dimensions are read to keep the position right, but only the last length is kept. That
    // is enough because a rank other than 1 is refused below.
    for (std::int32_t r = 0; r < rank; ++r) length = Length("array length");
    const bool hasLowerBounds = kind >= 3;  // SingleOffset, JaggedOffset, RectangularOffset
    std::int32_t lowerBound = 0;
    for (std::int32_t r = 0; hasLowerBounds && r < rank; ++r) lowerBound = I32("array lower bound");
    const std::size_t typeOffset = pos_;
    const std::uint8_t elementType = U8("array element type");
    if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(typeOffset, "invalid BinaryTypeEnum " + std::to_string(elementType) + " for array elements");
    }
    const DeclaredType t = TypeInfo(elementType, "array element type");
    // Rank and lower bound are judged only after the type information has been read, so a header
    // that is malformed further on is reported as such and not as unsupported.
    if (rank != 1) {
        Fail(offset, "unsupported record BinaryArray of rank " + std::to_string(rank) +
                         " (only single-dimension arrays are supported)");
    }
    if (lowerBound != 0) {
        Fail(offset, "unsupported record BinaryArray with lower bound " + std::to_string(lowerBound));
    }
    // Primitive elements are stored raw and the rest as records. Of those, only String elements
    // make a string array; all other element types become an object array.
    if (t.type == BinaryType::Primitive) {
        ReadPrimitiveArray(id, t.primitive, length, offset);
    } else {
        CheckDepth(depth, offset);
        ReadRecordArray(id, t.type == BinaryType::String, length, depth);
    }
}

ClassObject Parser::Run() {
    if (in_.empty()) Fail(0, "empty stream: no SerializationHeader record");
    if (in_[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        Fail(0, "stream does not start with a SerializationHeader record (record type " + Hex(in_[0]) + ")");
    }
    pos_ = 1;
    const std::size_t rootOffset = pos_;
    rootId_ = I32("root id");
    // Read only to move past it; the value is not used.
    I32("header id");
    const std::size_t versionOffset = pos_;
    const std::int32_t major = I32("major version");
    const std::int32_t minor = I32("minor version");
    if (major != 1 || minor != 0) {
        Fail(versionOffset,
             "unsupported format version " + std::to_string(major) + "." + std::to_string(minor) + " (expected 1.0)");
    }

    // Reads top-level records until the end record. Objects found here are merely registered, and
    // become part of the result only if the root leads to them.
    for (bool end = false; !end;) {
        if (Left() == 0) Fail(pos_, "stream ends without a MessageEnd record");
        const std::size_t offset = pos_;
        const std::uint8_t type = in_[pos_++];
        if (StartsObject(type)) {
            ReadObject(type, offset, 0);
            continue;
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                end = true;
                break;
            case RecordType::BinaryLibrary:
                ReadLibrary(offset);
                break;
            default:
                FailRecord(type, offset, "at top level");
        }
    }
    if (Left() != 0) Fail(pos_, std::to_string(Left()) + " bytes of trailing data after the MessageEnd record");

    // Can run only now, since an object may be defined after the first reference to it. It is also
    // what lets Resolve look up ids without a failure path of its own.
    for (const auto& [id, at] : objectRefs_) {
        if (!objects_.count(id))
            Fail(at, "reference to object id " + std::to_string(id) + ", which the stream never defines");
    }
    // Covers the library ids of member and element types as well as those of classes. BuildClass
    // relies on it when it looks up a library name.
    for (const auto& [id, at] : libraryRefs_) {
        if (!libraries_.count(id))
            Fail(at, "reference to library id " + std::to_string(id) + ", which the stream never defines");
    }
    const auto root = objects_.find(rootId_);
    if (root == objects_.end()) {
        Fail(rootOffset, "root object id " + std::to_string(rootId_) + " is not defined in the stream");
    }
    if (!std::holds_alternative<ClassNode>(root->second.body)) {
        Fail(rootOffset, "root object id " + std::to_string(rootId_) + " is not a class object");
    }
    // Marks the root as used, so a member that refers back to it fails in Claim instead of
    // recursing.
    root->second.uses = 1;
    return BuildClass(root->second, 0);
}

void Parser::Charge(std::uint64_t count, std::size_t each, std::size_t offset) {
    if (!detail::FitsBudget(used_, budget_, count, each)) {
        Fail(offset, "decoded value exceeds the memory limit of " + std::to_string(budget_) +
                         " bytes (strings or arrays referenced many times, or long runs of nulls)");
    }
    used_ += static_cast<std::size_t>(count) * each;
}

// Allows one use per class object or object array. Resolve calls this before it descends, so a
// cycle is stopped when it comes back to an object already taken.
void Parser::Claim(Node& node, const Slot& from, std::int32_t id) {
    if (node.uses++ > 0) {
        Fail(from.offset, "object id " + std::to_string(id) +
                              " is referenced more than once (shared or cyclic object graphs are not supported)");
    }
}

ClassObject Parser::BuildClass(Node& node, int depth) {
    // Depth is checked again because references can nest objects that were written side by side. A
    // chain of 300 top-level objects, each referring to the next, is read at depth 0 but would be
    // built 299 levels deep.
    CheckDepth(depth, node.offset);
    // The references into objects_ and metadata_ stay valid through the recursion below, because
    // building adds nothing to either table.
    const ClassNode& cls = std::get<ClassNode>(node.body);
    const ClassMetadata& meta = metadata_[cls.metadata];
    ClassObject obj;
    obj.className = meta.name;
    if (!meta.system) obj.libraryName = libraries_.at(meta.libraryId);
    Charge(sizeof(ClassObject) + obj.className.size() + obj.libraryName.size() + cls.members.size() * sizeof(Member),
           node.offset);
    obj.members.reserve(cls.members.size());
    for (std::size_t i = 0; i < cls.members.size(); ++i) {
        const Slot& slot = cls.members[i];
        const DeclaredType t = meta.memberTypes[i];
        // sizeof(Member) covers only the fixed part of a member, so the text of its name, copied
        // for each object, is counted separately.
        Charge(meta.memberNames[i].size(), slot.offset);
        Value v = Resolve(slot, depth);
        if (std::holds_alternative<Null>(v)) {
            v = NullFor(t);
        } else if (!Fits(t, v)) {
            Fail(slot.offset, "member " + Quote(meta.memberNames[i]) + " of class " + Quote(meta.name) +
                                  " is declared " + DeclaredName(t) + " but holds " + KindName(v));
        }
        obj.members.push_back({meta.memberNames[i], std::move(v)});
    }
    return obj;
}

// Turns a slot into a finished value. Strings, primitive arrays and string arrays are copied and
// charged at each reference, while class objects and object arrays are claimed and built one level
// deeper.
Value Parser::Resolve(const Slot& slot, int depth) {
    if (slot.ref == 0) return slot.value;
    Node& node = objects_.at(slot.ref);
    if (auto* s = std::get_if<StringNode>(&node.body)) {
        Charge(sizeof(std::string) + s->text.size(), slot.offset);
        return s->text;
    }
    if (auto* a = std::get_if<PrimitiveArrayNode>(&node.body)) {
        Charge(a->bytes, slot.offset);
        return a->values;
    }
    if (std::holds_alternative<ClassNode>(node.body)) {
        Claim(node, slot, slot.ref);
        return Box<ClassObject>(BuildClass(node, depth + 1));
    }
    if (auto* a = std::get_if<RecordArrayNode>(&node.body)) {
        // A string array holds only strings, so copying it for every reference cannot recurse.
        if (a->strings) return BuildStringArray(*a, slot.ref);
        Claim(node, slot, slot.ref);
        return Box<ObjectArray>(BuildObjectArray(*a, node.offset, depth + 1));
    }
    Fail(slot.offset, "object id " + std::to_string(slot.ref) + " is used before its record is complete");
}

StringArray Parser::BuildStringArray(const RecordArrayNode& array, std::int32_t id) {
    StringArray out;
    for (const Slot& s : array.elements) {
        if (s.nullRun) {
            Charge(s.nullRun, sizeof(StringArray::value_type), s.offset);
            out.insert(out.end(), s.nullRun, std::nullopt);
            continue;
        }
        Charge(sizeof(StringArray::value_type), s.offset);
        if (s.ref == 0 && std::holds_alternative<Null>(s.value)) {
            out.emplace_back();
            continue;
        }
        const StringNode* text = s.ref ? std::get_if<StringNode>(&objects_.at(s.ref).body) : nullptr;
        if (!text) {
            const std::string kind = s.ref ? "another object" : KindName(s.value);
            Fail(s.offset, "element of string array id " + std::to_string(id) + " is " + kind + ", not a string");
        }
        Charge(text->text.size(), s.offset);
        out.emplace_back(text->text);
    }
    return out;
}

ObjectArray Parser::BuildObjectArray(const RecordArrayNode& array, std::size_t offset, int depth) {
    CheckDepth(depth, offset);
    ObjectArray out;
    for (const Slot& s : array.elements) {
        if (s.nullRun) {
            Charge(s.nullRun, sizeof(Value), s.offset);
            out.elements.insert(out.elements.end(), s.nullRun, Null{});
            continue;
        }
        Charge(sizeof(Value), s.offset);
        out.elements.push_back(Resolve(s, depth));
    }
    return out;
}

}  // namespace

// Runs one parser over the bytes and reports problems in the result instead of letting them escape
// as exceptions. The object is assigned only when Run returns, so a failed decode leaves no
// partial tree.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    ReadResult result;
    try {
        Parser parser(bytes, limits);
        result.object = parser.Run();
    } catch (const Failure& f) {
        result.error = f.message;
    } catch (const std::bad_alloc&) {
        result.error = "out of memory while decoding";
    } catch (const std::exception& e) {
        result.error = std::string("internal error while decoding: ") + e.what();
    }
    return result;
}

}  // namespace zv::nrbf
