/*
 * Encodes a ClassObject tree as a .NET binary formatter stream. Writer appends records to one
 * buffer: WriteClass emits a class record and its member values, and a value too large to stand
 * inline becomes a MemberReference plus an entry in a queue that Run drains. SpecOf picks the
 * declared type from the value, and both the metadata and the value bytes follow that choice.
 * Objects, strings and libraries draw ids from one counter, so the order of calls decides the
 * numbers. The queue points into the caller's tree, which must stay unchanged until Run returns.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/nrbf/NrbfFormat.h"

namespace zv::nrbf {
namespace {

using detail::RecordType;
using Bytes = std::vector<std::uint8_t>;

// Selects the Value alternatives written as primitive arrays. SpecOf and WriteReferenced test
// StringArray first, so it is not taken for one whatever its underlying type.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Lengths are stored as signed 32-bit numbers, so a larger size throws here instead of wrapping to
// a negative count.
std::int32_t Count(std::size_t n, const char* what) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error(std::string("nrbf: ") + what + " longer than 2^31 - 1");
    }
    return static_cast<std::int32_t>(n);
}

void Put(Bytes& out, RecordType t) { out.push_back(static_cast<std::uint8_t>(t)); }

template <class T>
void PutFixed(Bytes& out, T value) {
    using U = std::make_unsigned_t<T>;
    // Going through the unsigned type keeps the shifts free of sign bits. The low byte goes first
    // whatever the host's byte order: 258 as an int32 becomes 02 01 00 00.
    const auto u = static_cast<U>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) out.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
}

void PutI32(Bytes& out, std::int32_t v) { PutFixed(out, v); }

void PutString(Bytes& out, std::string_view s) {
    // Declared outside the if because s may become a view of it and is read until the end of the
    // function.
    std::string clean;
    if (detail::FindInvalidUtf8(s) != std::string_view::npos) {
        clean = detail::SanitizeUtf8(s);
        s = clean;
    }
    // The prefix counts bytes, not characters, and is taken after the repair because replacing bad
    // bytes changes the size.
    auto length = static_cast<std::uint32_t>(Count(s.size(), "string"));
    // Seven bits per byte, low group first, with the top bit set while more follow: 300 gives AC
    // 02. The do-while makes an empty string still write its single zero byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        out.push_back(b);
    } while (length);
    out.insert(out.end(), s.begin(), s.end());
}

// Writes the bare sequence with no length prefix, unlike PutString.
void PutUtf8(Bytes& out, char32_t cp) {
    std::string s;
    detail::AppendUtf8(s, cp);
    out.insert(out.end(), s.begin(), s.end());
}

// Writes only the value's bytes, with no type tag; callers must have put the type in the metadata,
// the array header or a MemberPrimitiveTyped record.
template <class T>
void PutScalar(Bytes& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        out.push_back(v ? 1 : 0);
    } else if constexpr (std::is_same_v<T, Char>) {
        // A surrogate on its own has no valid UTF-8 form, so it becomes U+FFFD. Pairs are joined
        // in PutChars before they get here.
        const bool surrogate = v.value >= 0xD800 && v.value <= 0xDFFF;
        PutUtf8(out, surrogate ? 0xFFFD : v.value);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        PutString(out, v.text);
    } else if constexpr (std::is_same_v<T, float>) {
        // PutFixed shifts integers, so floating-point values are passed as their bit patterns.
        PutFixed(out, BitsAs<std::uint32_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
        PutFixed(out, BitsAs<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        PutFixed(out, v.ticks);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        PutFixed(out, v.raw);
    } else {
        PutFixed(out, v);
    }
}

// A char[] is one UTF-8 run: a high surrogate followed by a low one is a single 4-byte sequence.
void PutChars(Bytes& out, const std::vector<Char>& chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i].value;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < chars.size() && chars[i + 1].value >= 0xDC00 &&
            chars[i + 1].value <= 0xDFFF) {
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            PutUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (chars[i + 1].value - 0xDC00));
            // The low half is already written; without this step it would come out again as
            // U+FFFD.
            ++i;
        } else {
            PutScalar(out, chars[i]);
        }
    }
}

// The member type the writer declares for a value.
struct TypeSpec {
    BinaryType type = BinaryType::Object;
    // Meaningful for Primitive and PrimitiveArray only.
    PrimitiveType primitive = PrimitiveType::None;
    // Set for SystemClass and Class only; borrowed from the value, so it is valid only while the
    // tree is.
    const ClassObject* cls = nullptr;
};

// WriteClass and the object array branch of WriteReferenced both use the result to decide how the
// value is laid out.
TypeSpec SpecOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> TypeSpec {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>) {
                // A null can keep a declared type only if that type is complete without a class
                // name. Other nulls are declared as Object.
                switch (v.declared) {
                    case BinaryType::String:
                    case BinaryType::ObjectArray:
                    case BinaryType::StringArray:
                        return {v.declared};
                    case BinaryType::PrimitiveArray:
                        // A primitive array type needs a usable element type after it; if the
                        // element is not one, the null is declared as Object too.
                        if (detail::IsValuePrimitive(static_cast<std::uint8_t>(v.element)))
                            return {v.declared, v.element};
                        return {};
                    default:
                        return {};
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {BinaryType::String};
            } else if constexpr (std::is_same_v<T, StringArray>) {
                return {BinaryType::StringArray};
            } else if constexpr (std::is_same_v<T, Box<ObjectArray>>) {
                return {BinaryType::ObjectArray};
            } else if constexpr (std::is_same_v<T, Box<ClassObject>>) {
                // An empty library name is what marks a system class, here and in WriteClass.
                return {v->libraryName.empty() ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::None, &*v};
            } else if constexpr (IsVector<T>::value) {
                return {BinaryType::PrimitiveArray, detail::PrimitiveTypeOf<typename T::value_type>()};
            } else {
                return {BinaryType::Primitive, detail::PrimitiveTypeOf<T>()};
            }
        },
        value);
}

// Good for one Run: the buffer is moved out at the end, while ids and tables keep their state.
class Writer {
public:
    Bytes Run(const ClassObject& root) {
        Put(out_, RecordType::SerializedStreamHeader);
        PutI32(out_, 1);
        PutI32(out_, -1);
        PutI32(out_, 1);
        PutI32(out_, 0);
        // Must be the first use of NextId, since the header has already named id 1 as the root.
        WriteClass(root, NextId());
        // Writing a record can queue more, so this runs until nothing is left. Nesting costs queue
        // entries rather than call stack depth.
        while (!pending_.empty()) {
            // Copied out before the pop, because the entry is gone by the time WriteReferenced
            // runs.
            const auto [id, value] = pending_.front();
            pending_.pop_front();
            WriteReferenced(id, *value);
        }
        Put(out_, RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // The largest int32 is never handed out, so the increment cannot overflow.
    std::int32_t NextId() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) throw std::length_error("nrbf: too many objects");
        return nextId_++;
    }

    // The first use of a name writes its record to out_ at once, so call this only between
    // records, never in the middle of one.
    std::int32_t Library(const std::string& name) {
        const auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const std::int32_t id = NextId();
        libraries_.emplace(name, id);
        Put(out_, RecordType::BinaryLibrary);
        PutI32(out_, id);
        PutString(out_, name);
        return id;
    }

    void WriteClass(const ClassObject& obj, std::int32_t id) {
        std::vector<TypeSpec> specs;
        specs.reserve(obj.members.size());
        for (const Member& m : obj.members) specs.push_back(SpecOf(m.value));

        // Libraries come before the first record that names them, the class's own first.
        const bool system = obj.libraryName.empty();
        const std::int32_t libraryId = system ? 0 : Library(obj.libraryName);
        for (const TypeSpec& s : specs) {
            // Called for its side effect; the id is looked up again when the metadata is built.
            if (s.type == BinaryType::Class) Library(s.cls->libraryName);
        }

        // The record after its object id; equal metadata is written once and then named by ClassWithId.
        Bytes meta;
        Put(meta, system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        PutString(meta, obj.className);
        PutI32(meta, Count(obj.members.size(), "member list"));
        for (const Member& m : obj.members) PutString(meta, m.name);
        // All type bytes come first, then the extra details in the same member order. Types that
        // need no details add nothing to the second part.
        for (const TypeSpec& s : specs) meta.push_back(static_cast<std::uint8_t>(s.type));
        for (const TypeSpec& s : specs) {
            switch (s.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    meta.push_back(static_cast<std::uint8_t>(s.primitive));
                    break;
                case BinaryType::SystemClass:
                    PutString(meta, s.cls->className);
                    break;
                case BinaryType::Class:
                    PutString(meta, s.cls->className);
                    // The loop above has registered this library, so the lookup finds it.
                    PutI32(meta, libraries_.at(s.cls->libraryName));
                    break;
                default:
                    break;
            }
        }
        if (!system) PutI32(meta, libraryId);

        // Equality covers the record type, class name, member names, types and library id. Two
        // objects of one class whose members hold different types therefore get separate full
        // records.
        const auto known = metadata_.find(meta);
        if (known != metadata_.end()) {
            Put(out_, RecordType::ClassWithId);
            PutI32(out_, id);
            PutI32(out_, known->second);
        } else {
            // The object id belongs right after the record type but differs per object, so it is
            // left out of the key and spliced in here.
            out_.push_back(meta[0]);
            PutI32(out_, id);
            out_.insert(out_.end(), meta.begin() + 1, meta.end());
            // Later objects with the same metadata refer to this object's id.
            metadata_.emplace(std::move(meta), id);
        }

        // Values carry no names, so they must follow the metadata's member order exactly.
        for (std::size_t i = 0; i < obj.members.size(); ++i) {
            const Value& v = obj.members[i].value;
            if (specs[i].type == BinaryType::Primitive) {
                std::visit(
                    [this](const auto& x) {
                        using T = std::decay_t<decltype(x)>;
                        // The visitor is compiled for every alternative, so those that are not
                        // primitives must be filtered out at compile time.
                        if constexpr (detail::PrimitiveTypeOf<T>() != PrimitiveType::None) PutScalar(out_, x);
                    },
                    v);
            } else if (std::holds_alternative<Null>(v)) {
                Put(out_, RecordType::ObjectNull);
            } else {
                WriteReference(v);
            }
        }
    }

    // A string inline, anything else larger as a reference to a record written later.
    void WriteReference(const Value& v) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            Put(out_, RecordType::BinaryObjectString);
            PutI32(out_, NextId());
            PutString(out_, *s);
            return;
        }
        // The id is reserved now and reused when the queued record is written, which keeps the two
        // in step.
        const std::int32_t id = NextId();
        Put(out_, RecordType::MemberReference);
        PutI32(out_, id);
        // Stores an address, so v must be a value inside the tree. Strings returned above and are
        // never queued.
        pending_.emplace_back(id, &v);
    }

    // Writes the pending nulls in the shortest record and resets the count: 3 nulls take a
    // one-byte count, 300 an int32 count, and none writes nothing.
    void FlushNulls(std::size_t& run) {
        if (run == 1) {
            Put(out_, RecordType::ObjectNull);
        } else if (run > 1 && run < 256) {
            Put(out_, RecordType::ObjectNullMultiple256);
            out_.push_back(static_cast<std::uint8_t>(run));
        } else if (run >= 256) {
            Put(out_, RecordType::ObjectNullMultiple);
            PutI32(out_, Count(run, "null run"));
        }
        run = 0;
    }

    void WriteReferenced(std::int32_t id, const Value& value) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Box<ClassObject>>) {
                    WriteClass(*v, id);
                } else if constexpr (std::is_same_v<T, StringArray>) {
                    Put(out_, RecordType::ArraySingleString);
                    PutI32(out_, id);
                    PutI32(out_, Count(v.size(), "array"));
                    std::size_t nulls = 0;
                    for (const auto& s : v) {
                        if (!s) {
                            ++nulls;
                            continue;
                        }
                        // Nulls counted so far must go out before the next element to keep
                        // positions right.
                        FlushNulls(nulls);
                        WriteReference(*s);
                    }
                    // Trailing nulls have no element after them to trigger the flush, and without
                    // it the array would fall short of its count.
                    FlushNulls(nulls);
                } else if constexpr (std::is_same_v<T, Box<ObjectArray>>) {
                    Put(out_, RecordType::ArraySingleObject);
                    PutI32(out_, id);
                    PutI32(out_, Count(v->elements.size(), "array"));
                    std::size_t nulls = 0;
                    for (const Value& e : v->elements) {
                        if (std::holds_alternative<Null>(e)) {
                            ++nulls;
                            continue;
                        }
                        FlushNulls(nulls);
                        const TypeSpec declared = SpecOf(e);
                        // Object array elements have no declared type, so each primitive carries
                        // its own type byte.
                        if (declared.type == BinaryType::Primitive) {
                            Put(out_, RecordType::MemberPrimitiveTyped);
                            out_.push_back(static_cast<std::uint8_t>(declared.primitive));
                            std::visit(
                                [this](const auto& x) {
                                    using X = std::decay_t<decltype(x)>;
                                    if constexpr (detail::PrimitiveTypeOf<X>() != PrimitiveType::None)
                                        PutScalar(out_, x);
                                },
                                e);
                        } else {
                            WriteReference(e);
                        }
                    }
                    FlushNulls(nulls);
                } else if constexpr (IsVector<T>::value) {
                    using E = typename T::value_type;
                    Put(out_, RecordType::ArraySinglePrimitive);
                    PutI32(out_, id);
                    // For a char[] this counts UTF-16 units, so a surrogate pair counts as two
                    // though it is written as one sequence.
                    PutI32(out_, Count(v.size(), "array"));
                    out_.push_back(static_cast<std::uint8_t>(detail::PrimitiveTypeOf<E>()));
                    if constexpr (std::is_same_v<E, Char>) {
                        PutChars(out_, v);
                    } else {
                        for (const auto& x : v) PutScalar<E>(out_, x);
                    }
                }
            },
            value);
    }

    Bytes out_;
    std::int32_t nextId_ = 1;
    // Library name to the id of its BinaryLibrary record.
    std::map<std::string, std::int32_t> libraries_;
    // Metadata bytes, without the object id, to the id of the first object written with them.
    std::map<Bytes, std::int32_t> metadata_;
    // Reserved ids with the values still to be written, oldest first.
    std::deque<std::pair<std::int32_t, const Value*>> pending_;
};

}  // namespace

// A fresh Writer per call restarts the ids at 1 and shares no metadata between streams.
std::vector<std::uint8_t> Write(const ClassObject& root) { return Writer().Run(root); }

}  // namespace zv::nrbf
