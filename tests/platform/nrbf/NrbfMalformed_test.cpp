/*
 * Checks that Read refuses malformed streams with a message naming the problem, and that damage
 * which still decodes gives an object Write can encode again. StreamBuilder assembles the streams;
 * the small class helpers stop where a member value is due, so a case appends its bad record and
 * the expected offset follows from the fixed prefix. The table drives one parameterized test,
 * while separate tests cover the memory budget, the nesting limit and exact wording. The last
 * tests start from valid streams and cut them at each length or alter one byte at a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "NrbfTestUtil.h"
#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace zv::nrbf {
namespace {

using test::Bytes;
using test::StreamBuilder;

// Header, library 2 "L" and class 1 "C" with one String member "s"; its value record starts at offset 42.
StreamBuilder StringClass() {
    // The header takes 17 bytes (0 to 16), the library 7 (17 to 23) and the class record 18 (24 to
    // 41). Callers append the member's value and then End, unless a missing end is the point of
    // the case.
    StreamBuilder b;
    b.Header().Library(2, "L");
    // Within this record the type byte is at 24, the id at 25, the name at 29, the member count at
    // 31, the member's name at 35, its type at 37 and the library id at 38. Table entries that
    // spell the record out themselves rely on the same layout.
    b.U8(5).I32(1).Str("C").I32(1).Str("s").U8(1).I32(2);
    return b;
}

// The same with one member "a" of type Int32[]; its value record starts at offset 43.
StreamBuilder Int32ArrayClass() {
    StreamBuilder b;
    b.Header().Library(2, "L");
    // Member type 7 is followed by an element type, here 8, which is the one extra byte that moves
    // the value from 42 to 43.
    b.U8(5).I32(1).Str("C").I32(1).Str("a").U8(7).U8(8).I32(2);
    return b;
}

// The same with one member "o" of type Object (value at 42), or two, "o" and "p" (values at 45).
StreamBuilder ObjectClass(int members = 1) {
    // Pass 1 or 2 only: the count is written as given, but there are names for no more than two
    // members.
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(members).Str("o");
    // Names come before all type bytes, so a second member adds two bytes of name and one of type:
    // 42 + 3 = 45.
    if (members == 2) b.Str("p");
    for (int i = 0; i < members; ++i) b.U8(2);
    b.I32(2);
    return b;
}

// Writes a chain of classes, each the inline value of the one before it, with a null in the
// innermost. Ids run from 1 to depth, so the root that Header names by default, object 1, is the
// outermost class. The root counts as level 0, which puts the innermost class at level depth - 1.
Bytes Nested(int depth) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    // Each pass ends where the value of its one Object member is due, so the next class record
    // lands there as that value. The last pass leaves the slot that the null after the loop fills.
    for (int i = 0; i < depth; ++i) b.U8(5).I32(i + 1).Str("N").I32(1).Str("next").U8(2).I32(2);
    b.U8(10);
    return b.End().bytes;
}

// One malformed stream and the message it must produce. The message is searched for as a
// substring, so an entry may leave out the offset or the tail of the text.
struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Bytes bytes;
    const char* error;  // a part of the message
};

// Offsets count from the first byte of the stream. In NegativeArrayLength the value starts at 43,
// the reference takes 5 bytes, the array's type byte is at 48 and its id at 49, which puts the
// length at 53. The "1 bytes left" in several messages is the closing MessageEnd. In
// HugeStringLength the length bytes FF FF FF FF 07 give 2^31 - 1, the largest allowed; a fifth
// byte of 0F sets bit 31 as well and is the overflow case.
const BadCase kBadCases[] = {
    {"Empty", {}, "empty stream"},
    {"MissingHeader", StreamBuilder().Library(2, "L").Int32Class(1, "C", {"a"}).I32(5).End().bytes,
     "does not start with a SerializationHeader record (record type 0x0c) at offset 0"},
    {"TruncatedHeader", StreamBuilder().U8(0).I32(1).bytes,
     "stream truncated: header id needs 4 bytes, 0 left at offset 5"},
    {"BadVersion", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
     "unsupported format version 2.0 (expected 1.0) at offset 9"},
    {"SecondHeader", StreamBuilder().Header().Header().End().bytes,
     "record SerializedStreamHeader is not allowed at top level at offset 17"},
    {"UnknownTopLevelRecord", StreamBuilder().Header().U8(0x22).End().bytes, "unknown record type 0x22 at offset 17"},
    {"UnknownValueRecord", StringClass().U8(0x22).End().bytes, "unknown record type 0x22 at offset 42"},
    {"UnknownArrayElementRecord", ObjectClass().U8(16).I32(3).I32(1).U8(0xF0).End().bytes,
     "unknown record type 0xf0 at offset 51"},
    {"UnsupportedClassWithMembers", StreamBuilder().Header().U8(3).End().bytes,
     "unsupported record ClassWithMembers (type 3) at offset 17"},
    {"UnsupportedSystemClassWithMembers", StringClass().U8(2).End().bytes,
     "unsupported record SystemClassWithMembers (type 2) at offset 42"},
    {"UnsupportedMethodCall", StreamBuilder().Header().U8(21).End().bytes, "unsupported record MethodCall (type 21)"},
    {"ReferenceAtTopLevel", StreamBuilder().Header().U8(9).I32(1).End().bytes,
     "record MemberReference is not allowed at top level at offset 17"},
    {"NullAtTopLevel", StreamBuilder().Header().U8(10).End().bytes, "record ObjectNull is not allowed at top level"},
    {"MissingMessageEnd", StringClass().U8(6).I32(3).Str("x").bytes,
     "stream ends without a MessageEnd record at offset 49"},
    {"TrailingBytes", StringClass().U8(10).End().U8(0).bytes,
     "1 bytes of trailing data after the MessageEnd record at offset 44"},
    {"DanglingReference", StringClass().U8(9).I32(7).End().bytes,
     "reference to object id 7, which the stream never defines at offset 42"},
    {"ReferenceToIdZero", StringClass().U8(9).I32(0).End().bytes, "reference to object id 0 at offset 43"},
    {"DanglingLibrary", StreamBuilder().Header().Int32Class(1, "C", {"a"}, 9).I32(5).End().bytes,
     "reference to library id 9, which the stream never defines at offset 32"},
    {"DanglingClassTypeLibrary",
     StreamBuilder()
         .Header()
         .Library(2, "L")
         .U8(5)
         .I32(1)
         .Str("C")
         .I32(1)
         .Str("o")
         .U8(4)
         .Str("T")
         .I32(8)
         .I32(2)
         .U8(10)
         .End()
         .bytes,
     "reference to library id 8"},
    {"DuplicateObjectId", StringClass().U8(6).I32(1).Str("x").End().bytes, "duplicate object id 1 at offset 43"},
    {"DuplicateTopLevelId", StringClass().U8(9).I32(3).U8(6).I32(3).Str("x").U8(6).I32(3).Str("y").End().bytes,
     "duplicate object id 3 at offset 55"},
    {"DuplicateLibraryId", StreamBuilder().Header().Library(2, "L").Library(2, "M").End().bytes,
     "duplicate library id 2 at offset 24"},
    {"ObjectIdZero", StreamBuilder().Header().Library(2, "L").Int32Class(0, "C", {"a"}).I32(1).End().bytes,
     "object id 0 (ids must be non-zero) at offset 25"},
    {"RootNotDefined", StreamBuilder().Header(5).Library(2, "L").Int32Class(1, "C", {"a"}).I32(0).End().bytes,
     "root object id 5 is not defined in the stream at offset 1"},
    {"RootIsString", StreamBuilder().Header().U8(6).I32(1).Str("x").End().bytes, "root object id 1 is not a class"},
    {"NoRootObject", StreamBuilder().Header(0).End().bytes, "root object id 0 is not defined"},
    {"ClassWithIdUnknownMetadata", StreamBuilder().Header().U8(1).I32(1).I32(9).End().bytes,
     "ClassWithId refers to object id 9, which no earlier class record defines at offset 22"},
    {"ClassWithIdBeforeItsMetadata", ObjectClass().U8(1).I32(3).I32(4).U8(5).I32(4).Str("P").I32(0).I32(2).End().bytes,
     "ClassWithId refers to object id 4, which no earlier class record defines at offset 47"},
    {"NegativeArrayLength", Int32ArrayClass().U8(9).I32(3).U8(15).I32(3).I32(-1).U8(8).End().bytes,
     "negative array length -1 at offset 53"},
    {"HugeArrayLength", Int32ArrayClass().U8(9).I32(3).U8(15).I32(3).I32(0x7FFFFFFF).U8(8).End().bytes,
     "array length 2147483647 of Int32 exceeds what the 1 bytes left can hold at offset 53"},
    {"HugeBoolArrayLength", Int32ArrayClass().U8(9).I32(3).U8(15).I32(3).I32(1 << 30).U8(1).U8(1).End().bytes,
     "array length 1073741824 of Boolean exceeds"},
    {"HugeObjectArrayLength", ObjectClass().U8(16).I32(3).I32(0x7FFFFFFF).U8(10).End().bytes,
     "record MessageEnd is not allowed as an array element at offset 52"},
    {"HugeStringLength", StringClass().U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End().bytes,
     "length 2147483647 of string value exceeds the 1 bytes left at offset 47"},
    {"StringLengthOverflow", StringClass().U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).End().bytes,
     "length of string value overflows 31 bits at offset 47"},
    {"HugeMemberCount", StreamBuilder().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(0x7FFFFFFF).End().bytes,
     "member count 2147483647 exceeds what the 1 bytes left can hold at offset 31"},
    {"NegativeMemberCount", StreamBuilder().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(-1).End().bytes,
     "negative member count -1 at offset 31"},
    {"ClassWithIdMoreMembersThanBytes",
     StreamBuilder()
         .Header()
         .Library(2, "L")
         .Int32Class(1, "C", {"a", "b", "c"})
         .I32(1)
         .I32(2)
         .I32(3)
         .U8(1)
         .I32(5)
         .I32(1)
         .End()
         .bytes,
     "class 'C' needs 3 member values but only 1 bytes are left"},
    {"InvalidPrimitiveType",
     StreamBuilder().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(1).Str("a").U8(0).U8(17).I32(2).End().bytes,
     "invalid primitive type 17 for member type at offset 38"},
    {"InvalidBinaryType",
     StreamBuilder().Header().Library(2, "L").U8(5).I32(1).Str("C").I32(1).Str("a").U8(8).I32(2).End().bytes,
     "invalid BinaryTypeEnum 8 for member 'a' at offset 37"},
    {"MemberPrimitiveTypedString", ObjectClass().U8(8).U8(18).Str("x").End().bytes,
     "invalid primitive type 18 for MemberPrimitiveTyped at offset 43"},
    {"NullMultipleAsMember", StringClass().U8(13).U8(2).End().bytes,
     "record ObjectNullMultiple256 is not allowed as a member value at offset 42"},
    {"NullRunOverflowsArray", ObjectClass().U8(16).I32(3).I32(2).U8(13).U8(3).End().bytes,
     "null run of 3 overflows the array's 2 remaining elements at offset 51"},
    {"NullRunZero", ObjectClass().U8(16).I32(3).I32(2).U8(13).U8(0).End().bytes, "null run of 0 at offset 51"},
    {"NullRunNegative", ObjectClass().U8(16).I32(3).I32(2).U8(14).I32(-4).End().bytes, "null run of -4"},
    {"SharedObject", ObjectClass(2).U8(9).I32(3).U8(9).I32(3).U8(4).I32(3).Str("E").I32(0).End().bytes,
     "object id 3 is referenced more than once (shared or cyclic object graphs are not supported) at offset 50"},
    {"SharedObjectArray", ObjectClass(2).U8(9).I32(3).U8(9).I32(3).U8(16).I32(3).I32(0).End().bytes,
     "object id 3 is referenced more than once"},
    {"CycleToRoot", ObjectClass().U8(9).I32(1).End().bytes,
     "object id 1 is referenced more than once (shared or cyclic object graphs are not supported) at offset 42"},
    {"DeepInlineNesting", Nested(70), "objects nested deeper than 64 levels"},
    {"StringMemberHoldsArray", StringClass().U8(9).I32(3).U8(15).I32(3).I32(1).U8(8).I32(5).End().bytes,
     "member 's' of class 'C' is declared String but holds an Int32 array at offset 42"},
    {"Int32ArrayMemberHoldsBoolArray", Int32ArrayClass().U8(9).I32(3).U8(15).I32(3).I32(1).U8(1).U8(1).End().bytes,
     "member 'a' of class 'C' is declared Int32[] but holds a Boolean array at offset 43"},
    {"StringArrayHoldsInt", ObjectClass().U8(17).I32(3).I32(1).U8(8).U8(8).I32(4).End().bytes,
     "element of string array id 3 is an Int32, not a string at offset 51"},
    {"InvalidUtf8", StringClass().U8(6).I32(3).Str("a\xC0\x80").End().bytes,
     "invalid UTF-8 in string value at offset 49"},
    {"Utf8Surrogate", StringClass().U8(6).I32(3).Str("\xED\xA0\x80").End().bytes, "invalid UTF-8 in string value"},
    {"InvalidUtf8ClassName",
     StreamBuilder().Header().Library(2, "L").U8(5).I32(1).Str("\xFF").I32(0).I32(2).End().bytes,
     "invalid UTF-8 in class name at offset 30"},
    {"BadDecimal",
     StreamBuilder()
         .Header()
         .Library(2, "L")
         .U8(5)
         .I32(1)
         .Str("C")
         .I32(1)
         .Str("d")
         .U8(0)
         .U8(5)
         .I32(2)
         .Str("1e5")
         .End()
         .bytes,
     "member value '1e5' is not a decimal number at offset 43"},
    {"CharOutsideBmp",
     StreamBuilder()
         .Header()
         .Library(2, "L")
         .U8(5)
         .I32(1)
         .Str("C")
         .I32(1)
         .Str("c")
         .U8(0)
         .U8(3)
         .I32(2)
         .U8(0xF0)
         .U8(0x9F)
         .U8(0x91)
         .U8(0xBD)
         .End()
         .bytes,
     "member value is outside the Basic Multilingual Plane at offset 43"},
    {"CharInvalidUtf8",
     StreamBuilder()
         .Header()
         .Library(2, "L")
         .U8(5)
         .I32(1)
         .Str("C")
         .I32(1)
         .Str("c")
         .U8(0)
         .U8(3)
         .I32(2)
         .U8(0x80)
         .End()
         .bytes,
     "invalid UTF-8 in member value at offset 43"},
    {"RectangularArray", ObjectClass().U8(7).I32(3).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(1).End().bytes,
     "unsupported record BinaryArray of rank 2 (only single-dimension arrays are supported) at offset 42"},
    {"ArrayWithLowerBound", ObjectClass().U8(7).I32(3).U8(3).I32(1).I32(1).I32(5).U8(0).U8(8).I32(1).End().bytes,
     "unsupported record BinaryArray with lower bound 5"},
    {"InvalidBinaryArrayType", ObjectClass().U8(7).I32(3).U8(6).End().bytes,
     "invalid BinaryArrayTypeEnum 6 at offset 47"},
    {"InvalidArrayRank", ObjectClass().U8(7).I32(3).U8(0).I32(-1).End().bytes, "invalid array rank -1 at offset 48"},
    {"NullRunBudget", ObjectClass().U8(16).I32(3).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes,
     "decoded value exceeds the memory limit"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Failures then show the case name instead of a dump of the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class NrbfMalformed : public testing::TestWithParam<BadCase> {};

// Runs once for each table entry. If a stream decodes, the ASSERT ends that run, since there is no
// error text to compare.
TEST_P(NrbfMalformed, IsRefusedWithAClearError) {
    const ReadResult r = Read(GetParam().bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << "error: " << r.error;
}

// The lambda names each run after its case, as in
// Table/NrbfMalformed.IsRefusedWithAClearError/Empty, where GoogleTest would otherwise append an
// index that shifts whenever an entry is inserted.
INSTANTIATE_TEST_SUITE_P(Table, NrbfMalformed, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Compares the whole message, since the substring search of the table would let extra text before
// or after it pass.
TEST(NrbfMalformedExact, MessageNamesTheRecordAndOffset) {
    EXPECT_EQ(Read(StringClass().U8(0x22).End().bytes).error, "unknown record type 0x22 at offset 42");
}

TEST(NrbfMalformedExact, SharedStringsCannotExpandWithoutBound) {
    // One 100 kB string referenced 2000 times from a string array: 200 MB if copied out.
    StreamBuilder b = ObjectClass();
    // The first element defines string 4, and the 2000 references after it complete the declared
    // 2001 elements, so the array is well formed and only its decoded size can be refused.
    b.U8(17).I32(3).I32(2001).U8(6).I32(4).Str(std::string(100000, 'x'));
    // Each reference costs 5 bytes of stream but stands for 100,000 characters. The stream stays
    // near 110 kB, for which the formula checked in DefaultBudgetSaturatesForHugeInputs gives a
    // budget of about 4.6 MB.
    for (int i = 0; i < 2000; ++i) b.U8(9).I32(4);
    const ReadResult r = Read(b.End().bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("memory limit"), std::string::npos) << r.error;
}

// The budget check in a 32-bit size type, as a 32-bit phone or the browser has it: 2^29 + 1 nulls of 8 bytes
// make 8 bytes once the product wraps, so multiplying first let a huge run through.
TEST(NrbfMalformedExact, BudgetCheckDoesNotWrapInA32BitSize) {
    using detail::FitsBudget;
    const std::uint32_t budget = 1u << 20, count = (1u << 29) + 1, each = 8;
    // Makes sure these numbers really wrap to something within the budget; otherwise the next
    // check would also pass for a plain multiplication.
    ASSERT_LE(static_cast<std::uint32_t>(count * each), budget);  // what the wrapped product looked like
    EXPECT_FALSE(FitsBudget<std::uint32_t>(0, budget, count, each));
    EXPECT_FALSE(FitsBudget<std::uint32_t>(0, budget, 0xFFFFFFFFu, 2));
    // Only 8 bytes are left and 16 are asked for, so what is already used has to count.
    EXPECT_FALSE(FitsBudget<std::uint32_t>(budget - 8, budget, 2, each));
    // With the budget already exceeded even zero elements are refused. A bare budget minus used
    // would wrap to 0xFFFFFFFF here and let them through.
    EXPECT_FALSE(FitsBudget<std::uint32_t>(budget + 1, budget, 0, each));
    // Filling the budget exactly is allowed: 16 bytes left, 2 * 8 asked for.
    EXPECT_TRUE(FitsBudget<std::uint32_t>(budget - 16, budget, 2, each));
    EXPECT_TRUE(FitsBudget<std::uint32_t>(0, budget, budget, 1));
    // Elements of size zero fit even a full budget, so a check that divides by the size has to
    // deal with 0 first.
    EXPECT_TRUE(FitsBudget<std::uint32_t>(budget, budget, 123, 0));
}

// The budget is 32 bytes per input byte plus 1 MiB, so 10 bytes give 320 + 1048576 = 1048896. For
// a sixteenth of the size type's range, 32 times the input no longer fits, and the result must
// stop at the largest value instead of wrapping to a smaller one.
TEST(NrbfMalformedExact, DefaultBudgetSaturatesForHugeInputs) {
    const std::size_t most = static_cast<std::size_t>(-1);
    EXPECT_EQ(DefaultDecodedBudget(most / 16), most);
    EXPECT_EQ(DefaultDecodedBudget(10), 10 * 32 + (std::size_t{1} << 20));
}

TEST(NrbfMalformedExact, DeepReferenceChainIsBounded) {
    ClassObject obj{"Node", "Lib", {{"leaf", std::int32_t{0}}}};
    // The new parent is built from the current object before the assignment replaces it, so each
    // pass adds one level on the outside. After 80 passes there are 81 objects, at levels 0 to 80.
    for (int i = 0; i < 80; ++i) obj = ClassObject{"Node", "Lib", {{"next", Box<ClassObject>(obj)}}};
    const ReadResult r = Read(Write(obj));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("nested deeper than 64 levels"), std::string::npos) << r.error;
    // The same object decodes once the limit is 100, which shows that depth alone caused the
    // refusal and not something else in the stream Write made.
    ReadLimits deeper;
    deeper.maxDepth = 100;
    EXPECT_TRUE(Read(Write(obj), deeper));
}

// Level 256 is accepted and level 257 refused although the caller asked for 100000. The message
// has to name the limit in force, not the one requested.
TEST(NrbfMalformedExact, DepthLimitIsClampedTo256) {
    ReadLimits limits;
    limits.maxDepth = 100000;                              // more would risk the stack
    const ReadResult deepest = Read(Nested(257), limits);  // levels 0 to 256
    EXPECT_TRUE(deepest) << deepest.error;
    const ReadResult tooDeep = Read(Nested(258), limits);
    ASSERT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error.find("nested deeper than 256 levels"), std::string::npos) << tooDeep.error;
}

// Mixes text, numbers, booleans, arrays, a null array, a null element and a nested class, so that
// the cuts and changes made by the tests below fall into many kinds of data.
ClassObject SmallSave() {
    ClassObject obj{"SaveFile", "Zorvane", {}};
    obj.Add("versionOnSave", std::string("1.0"))
        .Add("lastFunnelNo", std::int32_t{2})
        .Add("scanningForGems", true)
        .Add("alienSkinsUnlocked", std::vector<bool>{true, false})
        .Add("chosenSkins", Null::ArrayOf(PrimitiveType::Int32))
        .Add("tags", StringArray{std::string("a"), std::nullopt})
        .Add("nested", Box<ClassObject>(ClassObject{"Inner", "", {{"x", 1.5}}}))
        .Add("collectedKeys", std::vector<std::int32_t>{7});
    return obj;
}

// Tries each length from 0 to one byte short of the whole. Even the longest prefix lacks the
// closing MessageEnd, so none may decode, and each refusal must carry a message.
TEST(NrbfTruncation, EveryPrefixOfAValidStreamIsRefused) {
    for (const Bytes& full :
         {Write(SmallSave()), test::LoadVector("pointf-0-624.b64"), test::LoadVector("object-array-empty.b64")}) {
        // The full stream has to decode first; otherwise its prefixes could be refused for a
        // reason unrelated to their length.
        ASSERT_TRUE(Read(full)) << Read(full).error;
        for (std::size_t n = 0; n < full.size(); ++n) {
            // The rest of the stream still lies in memory behind the span, so a reader that
            // ignored the given length could decode it, and the check below would show that.
            const ReadResult r = Read(std::span(full.data(), n));
            EXPECT_FALSE(r) << "prefix of " << n << " bytes decoded";
            EXPECT_FALSE(r.error.empty());
        }
    }
}

// Whatever a corrupted stream decodes to must survive our own round trip.
void ExpectSafe(const Bytes& bytes, std::size_t& decoded) {
    // Both outcomes are accepted, a refusal or an object. What fails is a refusal without a
    // message, or an object that changes when it is written and read again.
    const ReadResult r = Read(bytes);
    if (!r) {
        EXPECT_FALSE(r.error.empty());
        return;
    }
    // Counted before the round trip, so the caller learns how many damaged streams decoded,
    // whatever happens next.
    ++decoded;
    const ReadResult again = Read(Write(*r.object));
    // A failed ASSERT leaves only this function: the caller's loop goes on to the next stream, and
    // the comparison below never dereferences a missing object.
    ASSERT_TRUE(again) << again.error;
    // The equality has to count NaN as equal to itself: flipping the top exponent bit of the 1.5
    // in SmallSave turns it into one.
    EXPECT_EQ(*again.object, *r.object);
}

TEST(NrbfCorruption, EveryBitFlipIsHandled) {
    for (const Bytes& valid : {Write(SmallSave()), test::LoadVector("object-array-empty.b64")}) {
        std::size_t decoded = 0;
        for (std::size_t i = 0; i < valid.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy for each flip keeps the damage to a single bit. A stream of n bytes
                // is therefore read 8 * n times, plus one more read for each result that decodes.
                Bytes b = valid;
                b[i] ^= static_cast<std::uint8_t>(1u << bit);
                ExpectSafe(b, decoded);
            }
        }
        // Without this the test would also pass if each flipped stream were refused and the round
        // trip never ran.
        EXPECT_GT(decoded, 0u);  // flips in values still decode
    }
}

TEST(NrbfCorruption, EveryByteSetToSpecialValuesIsHandled) {
    const Bytes valid = Write(SmallSave());
    std::size_t decoded = 0;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        // As a string length byte, 0x7F is the longest length that fits in one byte and 0x80 says
        // that more bytes follow. Where the chosen value equals the byte already there, the stream
        // stays valid, which ExpectSafe accepts too.
        for (const std::uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes b = valid;
            b[i] = v;
            ExpectSafe(b, decoded);
        }
    }
}

}  // namespace
}  // namespace zv::nrbf
