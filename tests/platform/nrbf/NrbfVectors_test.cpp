// Streams written by the .NET serializer itself (tests/platform/nrbf/data/README.md).

#include <gtest/gtest.h>

#include "NrbfTestUtil.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace zv::nrbf {
namespace {

constexpr const char* kDrawingLibrary =
    "System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a";

struct PointCase {
    const char* file;
    float x;
    float y;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.file; }

class NrbfPointVector : public testing::TestWithParam<PointCase> {};

TEST_P(NrbfPointVector, Decodes) {
    const test::Bytes bytes = test::LoadVector(GetParam().file);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r) << r.error;
    const ClassObject& p = *r.object;
    EXPECT_EQ(p.className, "System.Drawing.PointF");
    EXPECT_EQ(p.libraryName, kDrawingLibrary);
    // The lines below index members, so a wrong count has to end the test here.
    ASSERT_EQ(p.members.size(), 2u);
    EXPECT_EQ(p.members[0].name, "x");
    EXPECT_EQ(p.members[1].name, "y");
    // Get gives a null pointer when the member is missing or has another type, so both pointers
    // are checked before they are read.
    ASSERT_NE(p.Get<float>("x"), nullptr);
    ASSERT_NE(p.Get<float>("y"), nullptr);
    // Exact comparison is right here, since 0, 553 and 624 have exact float values. One coordinate
    // is zero in each case and the other is not, so swapped members would show.
    EXPECT_EQ(*p.Get<float>("x"), GetParam().x);
    EXPECT_EQ(*p.Get<float>("y"), GetParam().y);
}

// Our writer lays out a class of primitives byte for byte as .NET does.
TEST_P(NrbfPointVector, WriterReproducesTheStream) {
    const test::Bytes bytes = test::LoadVector(GetParam().file);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r) << r.error;
    // The header, ids, class description and floats must all match what was read, so this checks
    // the writer against an outside source and not just against our own reader.
    EXPECT_EQ(Write(*r.object), bytes);
}

// The order in each PointCase is file, x, y, and the numbers must agree with what the recorded
// file holds.
INSTANTIATE_TEST_SUITE_P(Real, NrbfPointVector,
                         testing::Values(PointCase{"pointf-0-624.b64", 0.0f, 624.0f},
                                         PointCase{"pointf-553-0.b64", 553.0f, 0.0f}));

TEST(NrbfVector, EmptyClassTypedArrayDecodesAsEmptyObjectArray) {
    const test::Bytes bytes = test::LoadVector("object-array-empty.b64");
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r) << r.error;
    const ClassObject& obj = *r.object;
    EXPECT_EQ(obj.className, "MapSyncData");
    EXPECT_EQ(obj.libraryName, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    ASSERT_EQ(obj.members.size(), 1u);
    const auto* array = obj.Get<Box<ObjectArray>>("mapObjects");
    ASSERT_NE(array, nullptr);
    // An empty array must stay distinct from a null one, which would have failed the pointer check
    // above.
    EXPECT_TRUE((*array)->elements.empty());

    // Written back as object[]: the element class name is not kept, the value is.
    const ReadResult again = Read(Write(obj));
    ASSERT_TRUE(again) << again.error;
    // This holds because ClassObject doesn't record the array's element class, so nothing that
    // equality looks at is lost. The bytes are not compared here.
    EXPECT_EQ(*again.object, obj);
}

}  // namespace
}  // namespace zv::nrbf
