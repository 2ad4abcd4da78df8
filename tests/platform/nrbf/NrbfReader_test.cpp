// Valid streams laid out differently from what our writer makes.

#include <gtest/gtest.h>

#include "NrbfTestUtil.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace zv::nrbf {
namespace {

using test::Bytes;
using test::StreamBuilder;

// Returns a value, so it cannot use ASSERT, which needs a void function. A refused stream is
// recorded as a failure and yields a default object.
ClassObject MustRead(const Bytes& bytes) {
    const ReadResult r = Read(bytes);
    EXPECT_TRUE(r) << r.error;
    if (!r) return {};
    // Whatever we accept, we can write and read back unchanged.
    const ReadResult again = Read(Write(*r.object));
    // This second check covers streams our writer would not produce itself: their decoded value
    // must still be one it can express.
    EXPECT_TRUE(again) << again.error;
    if (again) {
        EXPECT_EQ(*again.object, *r.object);
    }
    return *r.object;
}

TEST(NrbfReader, ReferencedArrayBeforeTheRoot) {
    StreamBuilder b;
    b.Header(7).U8(15).I32(-3).I32(2).U8(8).I32(10).I32(20);  // the array, negative id, before the class
    b.Library(40, "Game");
    // The header names id 7 as root, so the class is found by id and not by position. The
    // reference to -3 points backwards; negative ids are valid, only 0 is refused.
    b.U8(5).I32(7).Str("C").I32(1).Str("a").U8(7).U8(8).I32(40).U8(9).I32(-3);
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(obj.libraryName, "Game");
    EXPECT_EQ(*obj.Get<std::vector<std::int32_t>>("a"), (std::vector<std::int32_t>{10, 20}));
}

TEST(NrbfReader, InlineArrayAndTopLevelString) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    // Both type bytes, 7 and 1, come first; the third byte is the Boolean element type belonging
    // to the array, and the library id closes the record.
    b.U8(5).I32(1).Str("C").I32(2).Str("a").Str("s").U8(7).U8(1).U8(1).I32(2);
    b.U8(15).I32(5).I32(3).U8(1).U8(1).U8(0).U8(2);  // inline, and a Boolean byte of 2 reads as true
    b.U8(9).I32(6);
    // The string follows the complete root, so member "s" can only be filled in after the
    // reference to id 6 has been read.
    b.U8(6).I32(6).Str("later");
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(*obj.Get<std::vector<bool>>("a"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(*obj.GetString("s"), "later");
}

TEST(NrbfReader, SharedStringIsCopied) {
    // .NET writes a string instance once and references it after.
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(3).Str("a").Str("b").Str("c").U8(1).U8(1).U8(6).I32(2);
    // Strings may be referenced repeatedly, unlike classes and arrays, for which a second
    // reference is an error. Here id 3 is used by "b" and again by the array's first element.
    b.U8(6).I32(3).Str("same").U8(9).I32(3).U8(9).I32(4);
    b.U8(17).I32(4).I32(3).U8(9).I32(3).U8(10).U8(6).I32(5).Str("own");
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(*obj.GetString("a"), "same");
    EXPECT_EQ(*obj.GetString("b"), "same");
    EXPECT_EQ(*obj.Get<StringArray>("c"), (StringArray{std::string("same"), std::nullopt, std::string("own")}));
}

TEST(NrbfReader, LibraryRecordBetweenMemberValues) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    // The type information for "in" names library 3 before any record defines it, so an unknown
    // library id cannot be refused at this point.
    b.U8(5).I32(1).Str("Outer").I32(2).Str("in").Str("n").U8(4).U8(0).Str("Inner").I32(3).U8(8).I32(2);
    b.Library(3, "Other");  // before the nested class record that needs it
    // The raw bytes are little-endian 0x3FF0000000000000, which is 1.0.
    b.U8(5).I32(4).Str("Inner").I32(1).Str("x").U8(0).U8(6).I32(3).Raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    b.I32(9);
    const ClassObject obj = MustRead(b.End().bytes);
    const auto* inner = obj.Get<Box<ClassObject>>("in");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ((*inner)->libraryName, "Other");
    EXPECT_EQ(*(*inner)->Get<double>("x"), 1.0);
    EXPECT_EQ(obj.GetInt32("n"), 9);
}

TEST(NrbfReader, ClassWithIdAfterItsMetadata) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("Pair").I32(2).Str("a").Str("b").U8(4).U8(4).Str("P").I32(2).Str("P").I32(2).I32(2);
    b.U8(5).I32(10).Str("P").I32(2).Str("x").Str("y").U8(0).U8(0).U8(7).U8(7).I32(2).U8(1).U8(0).U8(2).U8(0);
    // Record type 1 gives its own id, 11, and then the id whose layout it borrows, 10. No names or
    // types follow, just the two Int16 values 3 and 4.
    b.U8(1).I32(11).I32(10).U8(3).U8(0).U8(4).U8(0);
    const ClassObject obj = MustRead(b.End().bytes);
    const auto* a = obj.Get<Box<ClassObject>>("a");
    const auto* c = obj.Get<Box<ClassObject>>("b");
    ASSERT_TRUE(a && c);
    EXPECT_EQ((*a)->className, "P");
    EXPECT_EQ((*c)->className, "P");
    EXPECT_EQ(*(*a)->Get<std::int16_t>("y"), 2);
    EXPECT_EQ(*(*c)->Get<std::int16_t>("x"), 3);
    EXPECT_EQ(*(*c)->Get<std::int16_t>("y"), 4);
}

TEST(NrbfReader, BoxedPrimitivesAndNullRunsInObjectArray) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(2).Str("o").Str("arr").U8(2).U8(5).I32(2);
    b.U8(8).U8(9).Raw({1, 0, 0, 0, 0, 0, 0, 0});  // Object member holding an Int64
    b.U8(9).I32(3);
    // The runs add up to the declared length: 2 nulls, one boxed byte, 596 nulls and a single null
    // make 600. The boxed byte therefore lands at index 2, and index 599 is filled by the last
    // record.
    b.U8(16).I32(3).I32(600).U8(13).U8(2).U8(8).U8(2).U8(0xAB).U8(14).I32(596).U8(10);
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(*obj.Get<std::int64_t>("o"), 1);
    const auto& arr = **obj.Get<Box<ObjectArray>>("arr");
    ASSERT_EQ(arr.elements.size(), 600u);
    EXPECT_TRUE(std::holds_alternative<Null>(arr.elements[0]));
    EXPECT_EQ(std::get<std::uint8_t>(arr.elements[2]), 0xAB);
    EXPECT_TRUE(std::holds_alternative<Null>(arr.elements[599]));
}

TEST(NrbfReader, BinaryArrays) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(3).Str("p").Str("s").Str("j").U8(7).U8(6).U8(2).U8(11).I32(2);
    b.U8(9).I32(3).U8(9).I32(4).U8(9).I32(5);
    // Array kind 3 carries a lower bound after its length. Zero is accepted, as the elements then
    // start where they do in an ordinary array.
    b.U8(7).I32(3).U8(3).I32(1).I32(2).I32(0).U8(0).U8(11).Raw(
        {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40});                                 // float[2], offset 0
    b.U8(7).I32(4).U8(0).I32(1).I32(2).U8(1).U8(6).I32(6).Str("s").U8(10);  // string[2]
    // The one element is a reference to array 7, which is defined only by the next record.
    b.U8(7).I32(5).U8(1).I32(1).I32(1).U8(7).U8(8).U8(9).I32(7);            // int[][1]
    b.U8(15).I32(7).I32(1).U8(8).I32(42);
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(*obj.Get<std::vector<float>>("p"), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(*obj.Get<StringArray>("s"), (StringArray{std::string("s"), std::nullopt}));
    const auto& jagged = **obj.Get<Box<ObjectArray>>("j");
    ASSERT_EQ(jagged.elements.size(), 1u);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(jagged.elements[0]), (std::vector<std::int32_t>{42}));
}

TEST(NrbfReader, NullTypesFollowTheDeclaration) {
    StreamBuilder b;
    b.Header().Library(2, "L");
    b.U8(5).I32(1).Str("C").I32(5).Str("s").Str("o").Str("sa").Str("ia").Str("k");
    // Five type bytes come first, then the extras in member order: 8 for the Int32 array and the
    // name and library for the class. The string and object types have none.
    b.U8(1).U8(2).U8(6).U8(7).U8(4).U8(8).Str("K").I32(2).I32(2);
    b.U8(10).U8(10).U8(10).U8(10).U8(10);
    const ClassObject obj = MustRead(b.End().bytes);
    // A null record holds no type, so the reader takes it from the declaration. Strings and arrays
    // keep theirs, while Object and class members both give the plain Null.
    EXPECT_EQ(*obj.Get<Null>("s"), Null{BinaryType::String});
    EXPECT_EQ(*obj.Get<Null>("o"), Null{});
    EXPECT_EQ(*obj.Get<Null>("sa"), Null{BinaryType::StringArray});
    EXPECT_EQ(*obj.Get<Null>("ia"), Null::ArrayOf(PrimitiveType::Int32));
    EXPECT_EQ(*obj.Get<Null>("k"), Null{});
}

// A definition nobody refers to is harmless, whereas a reference without a definition is an error.
// The orphan string must not show up as a member.
TEST(NrbfReader, UnreferencedTopLevelObjectsAreIgnored) {
    StreamBuilder b;
    b.Header().Library(2, "L").Int32Class(1, "C", {"a"}).I32(3);
    b.U8(6).I32(9).Str("orphan");
    const ClassObject obj = MustRead(b.End().bytes);
    EXPECT_EQ(obj.members.size(), 1u);
}

}  // namespace
}  // namespace zv::nrbf
