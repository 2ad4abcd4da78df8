/*
 * Tests the NRBF writer and reader against each other: an object built in memory is written to
 * bytes, read back and compared by value, and some tests write it again and compare the bytes. A
 * round trip can't show a mistake made the same way on both sides, so one test also compares the
 * writer's output with a stream put together by hand. The table kMembers serves twice, once with
 * one value per object and once with all its values in a single object. Further tests cover the
 * object model alone: getters, equality and copying. The disabled test at the end writes files
 * into the source tree when it is run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "NrbfTestUtil.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace zv::nrbf {
namespace {

using test::Bytes;
using test::StreamBuilder;

// The game's save file, every member in stream order.
ClassObject SaveFileLike() {
    // The values include an empty array (gunSkinsUnlocked), null arrays that keep an element type
    // (gunSkinsClaimed, collectedKeys), negative numbers and the Int32 maximum. Two tests below
    // look up members by name and expect these exact values, so change them together.
    ClassObject save{"SaveFile", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", {}};
    save.Add("versionOnSave", std::string("1.4.2"))
        .Add("lastFunnelNo", std::int32_t{2})
        .Add("highestLevel", std::int32_t{17})
        .Add("totalLevelsCompleted", std::int32_t{16})
        .Add("levelSectionsCompleted", std::int32_t{3})
        .Add("revealGemUsesAcquired", std::int32_t{5})
        .Add("revealGemUsesUsed", std::int32_t{4})
        .Add("scanningForGems", true)
        .Add("revealingGem", false)
        .Add("alienSkinsUnlocked", std::vector<bool>{true, false, true, true, false})
        .Add("alienSkinsClaimed", std::vector<bool>{true, false, false, false, false})
        .Add("gunSkinsUnlocked", std::vector<bool>{})
        .Add("gunSkinsClaimed", Null::ArrayOf(PrimitiveType::Boolean))
        .Add("scannerSkinsUnlocked", std::vector<bool>{false, false, false, false, false, false, false, true})
        .Add("scannerSkinsClaimed", std::vector<bool>{false})
        .Add("nextReward", std::vector<std::int32_t>{0})
        .Add("progressToNextReward", std::vector<std::int32_t>{0})
        .Add("chosenSkins", std::vector<std::int32_t>{0, 3, 1})
        .Add("collectedCrystals", std::vector<std::int32_t>{101, 102, -7, std::numeric_limits<std::int32_t>::max()})
        .Add("collectedKeys", Null::ArrayOf(PrimitiveType::Int32))
        .Add("alreadyRated", true)
        .Add("rvPlacements", std::int32_t{-1})
        .Add("tutorialProgress", std::vector<std::int32_t>{1, 0, 0})
        .Add("freeRevealGemGiven", std::int32_t{1});
    return save;
}

// A failed read is reported with EXPECT because ASSERT can't be used in a function that returns a
// value. The empty object returned then keeps r.object from being dereferenced when there is none.
ClassObject RoundTrip(const ClassObject& obj) {
    const Bytes bytes = Write(obj);
    ReadResult r = Read(bytes);
    EXPECT_TRUE(r) << r.error;
    return r ? *r.object : ClassObject{};
}

TEST(NrbfRoundTrip, SaveFile) {
    const ClassObject save = SaveFileLike();
    const ClassObject back = RoundTrip(save);
    EXPECT_EQ(back, save);
    EXPECT_EQ(*back.GetString("versionOnSave"), "1.4.2");
    EXPECT_EQ(back.GetInt32("highestLevel"), 17);
    EXPECT_EQ(back.GetBool("scanningForGems"), true);
    EXPECT_TRUE(back.IsNull("collectedKeys"));
    // IsNull doesn't look at the element type, so this line checks that it survived. The null
    // record in the stream carries no type; it has to come from the type information in the class
    // record.
    EXPECT_EQ(*back.Get<Null>("collectedKeys"), Null::ArrayOf(PrimitiveType::Int32));
    EXPECT_EQ(*back.Get<std::vector<std::int32_t>>("chosenSkins"), (std::vector<std::int32_t>{0, 3, 1}));
    EXPECT_TRUE(back.Get<std::vector<bool>>("gunSkinsUnlocked")->empty());
    EXPECT_EQ(Write(back), Write(save));
}

// The exact layout .NET gives such an object, assembled by hand from [MS-NRBF].
TEST(NrbfRoundTrip, WriterLayoutIsExact) {
    ClassObject obj{"SaveFile", "Zorvane", {}};
    obj.Add("versionOnSave", std::string("1.0"))
        .Add("lastFunnelNo", std::int32_t{2})
        .Add("scanningForGems", true)
        .Add("alienSkinsUnlocked", std::vector<bool>{true, false})
        .Add("chosenSkins", Null::ArrayOf(PrimitiveType::Int32))
        .Add("collectedKeys", std::vector<std::int32_t>{7});
    // Ids are handed out in stream order: the root object is 1, the library 2, the string 3 and
    // the two arrays 4 and 5. The null array takes no id.
    StreamBuilder expected;
    expected.Header().Library(2, "Zorvane");
    // Record 5, ClassWithMembersAndTypes. Its id 1 is the root id that Header() writes by default,
    // and the count 6 must match the names that follow.
    expected.U8(5).I32(1).Str("SaveFile").I32(6);
    for (const char* name :
         {"versionOnSave", "lastFunnelNo", "scanningForGems", "alienSkinsUnlocked", "chosenSkins", "collectedKeys"}) {
        expected.Str(name);
    }
    expected.U8(1).U8(0).U8(0).U8(7).U8(7).U8(7);  // String, Primitive x2, PrimitiveArray x3
    // Primitives and primitive arrays have one more type byte each, while String has none, so six
    // members give five bytes here.
    expected.U8(8).U8(1).U8(1).U8(8).U8(8);        // Int32, Boolean, Boolean[], Int32[], Int32[]
    // The class record ends with the id of its library, which is why the library record has to
    // come first. The member values follow directly.
    expected.I32(2);
    expected.U8(6).I32(3).Str("1.0");  // BinaryObjectString
    expected.I32(2);                   // lastFunnelNo
    expected.U8(1);                    // scanningForGems
    // A string is written in its member's place, but an array leaves only a reference there. Its
    // record comes after the last member of the root object.
    expected.U8(9).I32(4);             // MemberReference to the bool array
    expected.U8(10);                   // ObjectNull
    expected.U8(9).I32(5);             // MemberReference to the int array
    // Array records follow in the order they were referenced. Each holds id, length, element type
    // and elements: id 4, length 2, Boolean (1), then true and false.
    expected.U8(15).I32(4).I32(2).U8(1).U8(1).U8(0);
    expected.U8(15).I32(5).I32(1).U8(8).I32(7);
    expected.End();
    EXPECT_EQ(Write(obj), expected.bytes);
    EXPECT_EQ(RoundTrip(obj), obj);
}

// An empty library name marks a system class, so neither a library record nor a library id is
// written for it.
TEST(NrbfRoundTrip, SystemClassHasNoLibraryRecord) {
    ClassObject obj{"System.Version", "", {}};
    obj.Add("_Major", std::int32_t{1});
    const Bytes bytes = Write(obj);
    // ASSERT stops the test before bytes[17] could read past the end. The header takes 17 bytes,
    // one for the record type and four Int32 values of 4 bytes, so index 17 is the first byte
    // after it.
    ASSERT_GT(bytes.size(), 17u);
    EXPECT_EQ(bytes[17], 4);  // SystemClassWithMembersAndTypes right after the header
    EXPECT_EQ(RoundTrip(obj), obj);
}

// The name becomes part of the gtest name and also a member name in EveryTypeInOneObject. It must
// therefore be unique in the table and hold only ASCII letters, digits and underscores.
struct MemberCase {
    const char* name;
    Value value;
};

// gtest finds this function through the namespace of MemberCase, so the two must stay together. A
// failing case is then shown by its name.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class NrbfMemberRoundTrip : public testing::TestWithParam<MemberCase> {};

TEST_P(NrbfMemberRoundTrip, ValueSurvives) {
    ClassObject obj{"Holder", "Lib", {}};
    // The members on either side catch a value that is written or read with the wrong length,
    // because "after" would then be read from the wrong place.
    obj.Add("before", std::int32_t{11}).Add("value", GetParam().value).Add("after", std::string("end"));
    const Bytes bytes = Write(obj);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(*r.object, obj);
    // Writing the result again must give the same bytes, so ids and the choice of records may
    // depend on nothing but the object's value.
    EXPECT_EQ(Write(*r.object), bytes);
}

// The inner object has a library other than the "Lib" of the objects that hold this array, so the
// stream needs a second library record. The elements have nulls both singly and as a run of two.
ObjectArray MixedObjects() {
    ObjectArray a;
    ClassObject inner{"Inner", "Other.Lib", {}};
    inner.Add("n", std::int64_t{-5}).Add("s", std::string("x"));
    a.elements = {Null{},
                  std::int32_t{3},
                  std::string("two"),
                  Null{},
                  Null{},
                  Box<ClassObject>(inner),
                  std::vector<float>{1.5f},
                  StringArray{std::string("a"), std::nullopt},
                  2.25,
                  true,
                  Char{u'Z'}};
    return a;
}

// Many values sit at the edge of a range or an encoding. The three Char cases need one, two and
// three bytes in UTF-8, and 20000 is above 16383, the largest length that fits in two groups of
// seven bits. The NaN cases can pass only because values are compared by their bits.
const MemberCase kMembers[] = {
    {"BoolFalse", false},
    {"BoolTrue", true},
    {"Byte", std::uint8_t{255}},
    {"SByte", std::int8_t{-128}},
    {"CharAscii", Char{u'a'}},
    {"CharTwoBytes", Char{u'\u00e9'}},
    {"CharThreeBytes", Char{u'\u20ac'}},
    {"Decimal", Decimal{"-79228162514264337593543950335.5"}},
    {"DoubleNaN", std::numeric_limits<double>::quiet_NaN()},
    {"DoubleNegZero", -0.0},
    {"DoubleInf", std::numeric_limits<double>::infinity()},
    {"Int16", std::int16_t{-32768}},
    {"Int32Min", std::numeric_limits<std::int32_t>::min()},
    {"Int64Max", std::numeric_limits<std::int64_t>::max()},
    {"SingleNaN", std::numeric_limits<float>::quiet_NaN()},
    {"SingleDenormal", std::numeric_limits<float>::denorm_min()},
    {"TimeSpan", TimeSpan{-864000000000}},
    {"DateTime", DateTime{(std::uint64_t{1} << 62) | 637000000000000000ull}},
    {"UInt16", std::uint16_t{65535}},
    {"UInt32", std::uint32_t{4000000000u}},
    {"UInt64", std::numeric_limits<std::uint64_t>::max()},
    {"StringEmpty", std::string()},
    {"StringUnicode", std::string("Zorv\xc3\xa1ne \xe2\x82\xac \xf0\x9f\x91\xbd")},
    {"StringLong", std::string(20000, 'q')},  // a three-byte length prefix
    {"NullString", Null{BinaryType::String}},
    {"NullObject", Null{}},
    {"NullStringArray", Null{BinaryType::StringArray}},
    {"NullObjectArray", Null{BinaryType::ObjectArray}},
    {"NullBoolArray", Null::ArrayOf(PrimitiveType::Boolean)},
    {"NullInt32Array", Null::ArrayOf(PrimitiveType::Int32)},
    {"NullDoubleArray", Null::ArrayOf(PrimitiveType::Double)},
    {"BoolArray", std::vector<bool>{true, false, true}},
    {"BoolArrayEmpty", std::vector<bool>{}},
    {"ByteArray", std::vector<std::uint8_t>{0, 1, 254, 255}},
    {"SByteArray", std::vector<std::int8_t>{-1, 0, 127}},
    {"CharArray", std::vector<Char>{{u'a'}, {u'\u00e9'}, {u'\u20ac'}, {0xD83D}, {0xDC7D}}},  // with a surrogate pair
    {"DecimalArray", std::vector<Decimal>{{"0"}, {"1.5"}, {"-0.0001"}}},
    {"DoubleArray", std::vector<double>{0.0, -0.0, 1e300, std::numeric_limits<double>::quiet_NaN()}},
    {"Int16Array", std::vector<std::int16_t>{-1, 2}},
    {"Int32Array", std::vector<std::int32_t>{1, -2, 3}},
    {"Int32ArrayEmpty", std::vector<std::int32_t>{}},
    {"Int64Array", std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min()}},
    {"SingleArray", std::vector<float>{0.5f, -1e30f}},
    {"TimeSpanArray", std::vector<TimeSpan>{{0}, {1}, {-1}}},
    {"DateTimeArray", std::vector<DateTime>{{0}, {~std::uint64_t{0}}}},
    {"UInt16Array", std::vector<std::uint16_t>{1, 65535}},
    {"UInt32Array", std::vector<std::uint32_t>{7}},
    {"UInt64Array", std::vector<std::uint64_t>{1, 2, 3}},
    {"StringArray", StringArray{std::string("a"), std::nullopt, std::string(""), std::string("\xc3\xa9")}},
    {"StringArrayEmpty", StringArray{}},
    {"StringArrayNullRuns", [] {
       // The result has 304 elements: "x", one null, "y" and 301 nulls, as those added by resize
       // join the 299 before them. That last run is longer than 255, the most a one-byte count can
       // hold.
       StringArray a(300);  // one ObjectNullMultiple
       a.insert(a.begin(), std::string("x"));
       a.insert(a.begin() + 2, std::string("y"));  // then runs of 1 and 299
       a.resize(a.size() + 2);                     // and a run of two
       return a;
     }()},
    {"ObjectArrayEmpty", Box<ObjectArray>()},
    {"ObjectArrayMixed", Box<ObjectArray>(MixedObjects())},
    {"NestedObject", Box<ClassObject>(ClassObject{"Inner", "Lib", {{"x", std::int32_t{1}}, {"y", Null{}}}})},
    {"NestedSystemObject", Box<ClassObject>(ClassObject{"System.Object", "", {}})},
};

// Without this function gtest would number the cases. With it a single one can be picked by a
// filter such as *ValueSurvives/BoolFalse.
INSTANTIATE_TEST_SUITE_P(AllTypes, NrbfMemberRoundTrip, testing::ValuesIn(kMembers),
                         [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

// With all the values in one stream, the references of many strings, arrays and objects must each
// find their own record, which the cases with a single value hardly test.
TEST(NrbfRoundTrip, EveryTypeInOneObject) {
    ClassObject obj{"Everything", "Lib", {}};
    for (const MemberCase& c : kMembers) obj.Add(c.name, c.value);
    EXPECT_EQ(RoundTrip(obj), obj);
}

TEST(NrbfRoundTrip, RepeatedClassReusesMetadata) {
    const ClassObject point{"Point", "Lib", {{"x", std::int32_t{1}}, {"y", std::int32_t{2}}}};
    ClassObject obj{"Pair", "Lib", {}};
    // The two boxes hold equal values but are separate objects with their own ids: Pair is 1, the
    // library 2 and the Points 3 and 4. Only the class description is shared.
    obj.Add("a", Box<ClassObject>(point)).Add("b", Box<ClassObject>(point));
    const Bytes bytes = Write(obj);
    // The second Point is a ClassWithId (1) naming the first one's id (3): 01 04000000 03000000.
    const Bytes classWithId{1, 4, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), classWithId.begin(), classWithId.end()), bytes.end());
    EXPECT_EQ(RoundTrip(obj), obj);
}

TEST(NrbfRoundTrip, DeepNestingWithinTheLimit) {
    ClassObject obj{"Node", "Lib", {{"leaf", std::int32_t{0}}}};
    // The old obj is copied into the box before the assignment replaces it, so each pass adds one
    // level and 61 objects result. All are named Node, but the innermost has the member "leaf"
    // instead of "next", so a class description can't be reused by name alone.
    for (int i = 0; i < 60; ++i) obj = ClassObject{"Node", "Lib", {{"next", Box<ClassObject>(obj)}}};
    EXPECT_EQ(RoundTrip(obj), obj);
}

TEST(NrbfRoundTrip, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // The byte 0xFF never occurs in UTF-8. The literal is split because b is a hex digit, and
    // "\xffb" would be read as one escape.
    ClassObject obj{"C",
                    "L",
                    {{"s", std::string("a\xff"
                                       "b")}}};
    const ClassObject back = RoundTrip(obj);
    // The bytes EF BF BD are U+FFFD in UTF-8. One bad byte becomes one such character and its
    // neighbours stay. The object as a whole no longer equals the original, so only the string is
    // compared.
    EXPECT_EQ(*back.GetString("s"),
              "a\xef\xbf\xbd"
              "b");
}

TEST(NrbfRoundTrip, LoneSurrogateCharIsWrittenAsReplacementCharacter) {
    ClassObject obj{"C", "L", {{"c", Char{0xD800}}}};
    // Half a surrogate pair has no UTF-8 form of its own, so this value changes. A full pair in a
    // Char array comes back as it was, as the CharArray case shows.
    EXPECT_EQ(RoundTrip(obj).Get<Char>("c")->value, 0xFFFD);
}

TEST(NrbfModel, Getters) {
    const ClassObject save = SaveFileLike();
    EXPECT_EQ(save.Find("missing"), nullptr);
    EXPECT_EQ(save.GetInt32("missing"), std::nullopt);
    // A wrong type gives the same answer as a missing name, and no conversion is tried.
    EXPECT_EQ(save.GetInt32("versionOnSave"), std::nullopt);  // wrong type
    EXPECT_EQ(save.GetString("lastFunnelNo"), nullptr);
    EXPECT_FALSE(save.IsNull("chosenSkins"));
    // A missing member isn't null either, so IsNull can't be used to ask whether a member exists.
    // Find does that.
    EXPECT_FALSE(save.IsNull("missing"));
    EXPECT_EQ(save.GetBool("revealingGem"), false);
}

TEST(NrbfModel, EqualityComparesFloatsByBits) {
    // The == operator would give the opposite answer here and on the next line. The round trips
    // rely on this: a NaN would never match itself, and a lost sign on zero would go unnoticed.
    EXPECT_TRUE(SameValue(std::nan(""), std::nan("")));
    EXPECT_FALSE(SameValue(0.0, -0.0));
    EXPECT_FALSE(SameValue(std::int32_t{1}, std::int64_t{1}));
    // A null carries the type its member was declared with, and two nulls of different types are
    // different values.
    EXPECT_FALSE(SameValue(Null{}, Null{BinaryType::String}));
    ClassObject a{"C", "L", {{"x", 1.0f}}};
    ClassObject b = a;
    EXPECT_EQ(a, b);
    b.members[0].name = "y";
    EXPECT_NE(a, b);
}

TEST(NrbfModel, BoxCopiesDeeply) {
    Box<ClassObject> a(ClassObject{"C", "L", {{"x", std::int32_t{1}}}});
    Box<ClassObject> b = a;
    // If the boxes shared one object, this write through b would also turn the 1 in a into 2.
    b->members[0].value = std::int32_t{2};
    EXPECT_EQ(a->GetInt32("x"), 1);
    EXPECT_NE(a, b);
}

// Regenerates the fuzzer's seed corpus from the writer:
//   ./build/h-nrbf/tests/test_platform_nrbf --gtest_also_run_disabled_tests --gtest_filter='*WriteSeedCorpus'
TEST(NrbfRoundTrip, DISABLED_WriteSeedCorpus) {
    // The path starts at the source directory given by the build, so the result doesn't depend on
    // where the test is started.
    const std::filesystem::path dir = std::filesystem::path(ZV_SOURCE_DIR) / "fuzz/corpus/nrbf_reader";
    std::filesystem::create_directories(dir);
    const auto save = [&](const std::string& name, const Bytes& bytes) {
        // Binary mode keeps Windows from writing each byte 0x0A as two. The temporary stream is
        // closed at the end of the statement, and an existing file is replaced.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    save("savefile.bin", Write(SaveFileLike()));
    ClassObject small{"SaveFile", "Zorvane", {}};
    small.Add("versionOnSave", std::string("1.0"))
        .Add("lastFunnelNo", std::int32_t{2})
        .Add("scanningForGems", true)
        .Add("alienSkinsUnlocked", std::vector<bool>{true, false})
        .Add("chosenSkins", Null::ArrayOf(PrimitiveType::Int32))
        .Add("collectedKeys", std::vector<std::int32_t>{7});
    save("small.bin", Write(small));
    ClassObject mixed{"Holder", "Lib", {}};
    mixed.Add("objects", Box<ObjectArray>(MixedObjects()))
        .Add("strings", StringArray{std::string("a"), std::nullopt, std::nullopt, std::string("b")})
        .Add("chars", std::vector<Char>{{u'a'}, {0xD83D}, {0xDC7D}})
        .Add("decimal", Decimal{"1.25"})
        .Add("when", DateTime{42})
        .Add("span", TimeSpan{-3});
    save("mixed.bin", Write(mixed));
    // These streams are taken from the recorded vectors instead of the writer. One holds an array
    // typed by a class, which the writer would put out as object[], so the corpus gets that form
    // only from here.
    for (const char* name : {"pointf-0-624", "pointf-553-0", "object-array-empty"}) {
        save(std::string(name) + ".bin", test::LoadVector(std::string(name) + ".b64"));
    }
}

}  // namespace
}  // namespace zv::nrbf
