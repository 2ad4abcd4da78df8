/*
 * Tests which part of a picture its fill covers, and how sprites are read and found by name. The
 * fill tests call the static Image::FillCovers with points given as fractions of the rectangle.
 * The canvas tests then start from screen points, which go through the rectangle to the same kind
 * of question. Sprite tests parse JSON text, add the result to the shared AssetDatabase and let
 * images look it up by name, so a sprite must be registered before the interface that uses it is
 * built.
 */
#include "UiFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/ui/Sprite.h"

#include <gmock/gmock.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace zv;
using namespace zv::test;
using ::testing::HasSubstr;

namespace {

// The four diagonal points of the rectangle, one per quadrant.
struct Quadrant {
    char name;
    // Measured from the lower left corner, so (0.5, 0.5) is the centre round which the radial fill
    // turns.
    Vec2 at;
};
const Quadrant kQuadrants[] = {
    {'a', {0.25f, 0.25f}}, {'b', {0.25f, 0.75f}}, {'c', {0.75f, 0.75f}}, {'d', {0.75f, 0.25f}}};
// a = lower left, b = upper left, c = upper right, d = lower right.

struct SweepCase {
    Image::Origin360 origin;
    bool clockwise;
    const char* order;  // the quadrants in the order the sweep reaches them
};

// Clockwise on the screen from the bottom runs through the left side first.
const SweepCase kSweeps[] = {
    {Image::Origin360::Bottom, true, "abcd"},  {Image::Origin360::Right, true, "dabc"},
    {Image::Origin360::Top, true, "cdab"},     {Image::Origin360::Left, true, "bcda"},
    {Image::Origin360::Bottom, false, "dcba"}, {Image::Origin360::Right, false, "cbad"},
    {Image::Origin360::Top, false, "badc"},    {Image::Origin360::Left, false, "adcb"},
};

}  // namespace

TEST(RadialFill, EachOriginAndDirectionCoversItsQuadrantsInOrder) {
    const float amounts[] = {0, 0.25f, 0.5f, 1};
    for (const auto& s : kSweeps)
        for (float amount : amounts) {
            const std::string order = s.order;
            // Each quarter of the amount covers one quadrant: 0.25 gives 1, 0.5 gives 2 and 1
            // gives 4. These amounts are exact in binary, so the cast loses nothing.
            const size_t covered = static_cast<size_t>(amount * 4);
            for (const auto& q : kQuadrants) {
                // A quadrant is covered when its place in the order is below the count. From the
                // bottom, clockwise, at 0.5 the count is 2: a at place 0 and b at place 1 are
                // covered, c and d are not. The sample points lie on the diagonals, 45 degrees
                // from the edges of the sweep, so rounding cannot tip them.
                const bool want = order.find(q.name) < covered;
                EXPECT_EQ(Image::FillCovers(Image::FillMethod::Radial360, static_cast<int>(s.origin), s.clockwise,
                                            amount, q.at),
                          want)
                    << "origin " << static_cast<int>(s.origin) << (s.clockwise ? " clockwise" : " anticlockwise")
                    << " amount " << amount << " quadrant " << q.name;
            }
        }
}

TEST(RadialFill, SweepEdgeFollowsTheAmountWithinAQuadrant) {
    // From the bottom, clockwise: 10 degrees past the origin is covered by 0.05, 30 degrees is not.
    const float r = 0.4f;
    // Gives the point at a clockwise angle from the bottom, 0.4 from the centre. 0 degrees is
    // (0.5, 0.1) and 90 degrees is (0.1, 0.5), on the left side.
    auto at = [&](float degrees) {
        float rad = degrees * math::kDeg2Rad;
        return Vec2(0.5f - r * std::sin(rad), 0.5f - r * std::cos(rad));
    };
    const int bottom = static_cast<int>(Image::Origin360::Bottom);
    // 0.05 of a turn is 18 degrees, which puts 10 inside and 30 outside.
    EXPECT_TRUE(Image::FillCovers(Image::FillMethod::Radial360, bottom, true, 0.05f, at(10)));
    EXPECT_FALSE(Image::FillCovers(Image::FillMethod::Radial360, bottom, true, 0.05f, at(30)));
    // 0.99 of a turn is 356.4 degrees, so 350 is still inside although the sweep has nearly
    // closed.
    EXPECT_TRUE(Image::FillCovers(Image::FillMethod::Radial360, bottom, true, 0.99f, at(350)));
    EXPECT_FALSE(Image::FillCovers(Image::FillMethod::Radial360, bottom, false, 0.05f, at(30)));
    // 355 degrees clockwise is 5 degrees anticlockwise, inside the 18; the 30 of the line above is
    // 330 the other way round.
    EXPECT_TRUE(Image::FillCovers(Image::FillMethod::Radial360, bottom, false, 0.05f, at(355)));
    EXPECT_FALSE(Image::FillCovers(Image::FillMethod::Radial360, bottom, true, 1, {1.2f, 0.5f})) << "outside the rect";
}

TEST(LinearFill, BarsGrowFromTheirOriginEdge) {
    struct Case {
        Image::FillMethod method;
        // 0 is the left or bottom edge, 1 the right or top edge.
        int origin;
        float amount;
        Vec2 at;
        bool covered;
    };
    using M = Image::FillMethod;
    // With origin 1 and an amount of 0.25 a horizontal bar starts at 0.75, so 0.8 is covered and
    // 0.7 is not. The last two rows pin the ends: nothing is covered at 0, not even the origin
    // corner, and at 1 a bar from the top reaches the bottom.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {0.2f, 0.9f}, true}, {M::Horizontal, 0, 0.25f, {0.3f, 0.1f}, false},
        {M::Horizontal, 1, 0.25f, {0.8f, 0.5f}, true}, {M::Horizontal, 1, 0.25f, {0.7f, 0.5f}, false},
        {M::Vertical, 0, 0.5f, {0.9f, 0.45f}, true},   {M::Vertical, 0, 0.5f, {0.9f, 0.55f}, false},
        {M::Vertical, 1, 0.5f, {0.1f, 0.55f}, true},   {M::Vertical, 1, 0.5f, {0.1f, 0.45f}, false},
        {M::Horizontal, 0, 0, {0, 0}, false},          {M::Vertical, 1, 1, {0, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Image::FillCovers(c.method, c.origin, true, c.amount, c.at), c.covered)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount << " at "
            << c.at.x << ", " << c.at.y;
}

class ImageOnCanvas : public UiFixture {};

TEST_F(ImageOnCanvas, ScreenPointsGoThroughTheRectToTheFill) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* gauge = MakeImage("Gauge", canvas->Owner(), {100, 100}, {200, 100});
    // Until the type is set to Filled, the whole rectangle counts as filled.
    EXPECT_TRUE(gauge->IsFilledAtScreenPoint({150, 125}));
    gauge->imageType = Image::Type::Filled;
    gauge->fillMethod = Image::FillMethod::Horizontal;
    // The rectangle runs from 100 to 300 across, so a quarter ends at 150: 140 is inside and 160
    // is not.
    gauge->SetFillAmount(0.25f);
    EXPECT_TRUE(gauge->IsFilledAtScreenPoint({140, 125}));
    EXPECT_FALSE(gauge->IsFilledAtScreenPoint({160, 125}));
    // The setter limits the amount to 0..1, so 3 becomes a full bar.
    gauge->SetFillAmount(3);
    EXPECT_EQ(gauge->fillAmount, 1);
    // One unit left of the rectangle: even a full fill does not reach beyond its edge.
    EXPECT_FALSE(gauge->IsFilledAtScreenPoint({99, 125}));
    EXPECT_EQ(&gauge->SpriteOrWhite(), Sprite::White().get()) << "no sprite draws white";
}

TEST_F(ImageOnCanvas, DataWithAnImpossibleFillIsCorrectedWithAWarning) {
    SceneObject* root = Build(R"({"name": "Hud", "components": [{"type": "Canvas"}],
        "children": [{"name": "Badge", "components": [
            {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 3, "fillAmount": -0.5}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(errors);
    auto* badge = root->Find("Badge")->GetComponent<Image>();
    // Horizontal fills know only origins 0 and 1. An unknown one falls back to 0 and is not
    // limited to the nearest valid value, which would be 1. The amount, by contrast, is brought to
    // the nearest end of its range.
    EXPECT_EQ(badge->fillOrigin, 0);
    EXPECT_EQ(badge->fillAmount, 0);
    EXPECT_TRUE(
        log.Contains(Log::Level::Warning, "Image Hud/Badge: fillOrigin 3 does not exist for Horizontal fills (0..1)"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Image Hud/Badge: fillAmount -0.5 is outside 0..1"));
    // The template gives Badge nothing but an Image, so the rectangle was added along with it.
    EXPECT_TRUE(badge->GetComponent<RectTransform>()) << "a graphic brings its rectangle";
}

class SpriteAssets : public UiFixture {};

TEST_F(SpriteAssets, ReadsTextureRectAndBorderAndImagesNameThem) {
    std::string error;
    auto gem = Sprite::FromText("gem", R"({"texture": "hud", "rect": [64, 0, 32, 48], "border": [4, 6, 4, 6]})",
                                "sprites/gem.json", error);
    ASSERT_TRUE(gem) << error;
    EXPECT_EQ(gem->texture, "hud");
    EXPECT_EQ(gem->PixelRect(), (UiRect{64, 0, 32, 48}));
    EXPECT_TRUE(gem->HasBorder());
    // Has to come before Build, because the sprite name in the template is looked up there.
    AssetDatabase::Instance().Add(Sprite::kAssetKind, gem);

    SceneObject* root = Build(R"({"name": "Hud", "components": [{"type": "Canvas"}],
        "children": [{"name": "Gem", "components": [{"type": "Image", "sprite": "gem", "imageType": "Sliced"}]},
                     {"name": "Plain", "components": [{"type": "Image", "sprite": "white"}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(errors);
    EXPECT_EQ(root->Find("Gem")->GetComponent<Image>()->sprite.Get(), gem.get());
    // The name white resolves to the built-in sprite without any asset being added for it.
    EXPECT_EQ(root->Find("Plain")->GetComponent<Image>()->sprite.Get(), Sprite::White().get());

    // An unknown sprite name makes the whole build fail and return null, unlike the impossible
    // fill above, which is corrected with a warning.
    EXPECT_FALSE(Build(R"({"name": "Hud", "components": [{"type": "Image", "sprite": "gemm"}]})"));
    EXPECT_THAT(::testing::PrintToString(errors), HasSubstr("unknown sprite asset 'gemm'"));
}

TEST_F(SpriteAssets, BadFilesNameTheFileAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In the border row the two opposite borders of 5 need 10 pixels, more than the 8 the
    // rectangle has. An unknown field is an error too, so a misspelled key cannot pass unnoticed.
    const Case cases[] = {
        {R"({"rect": [0, 0, 8, 8]})", "sprites/bad.json: texture: missing"},
        {R"({"texture": "hud"})", "sprites/bad.json: rect: missing"},
        {R"({"texture": "hud", "rect": [0, 0, 0, 8]})", "sprites/bad.json: rect: [0, 0, 0, 8] needs"},
        {R"({"texture": "hud", "rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]})",
         "border: [5, 0, 5, 0] must be 0 or more and fit the 8 x 8 rect"},
        {R"({"texture": "hud", "rect": [0, 0, 8, 8], "pivot": [0, 0]})", "unknown field 'pivot'"},
        {R"({"texture": 7, "rect": [0, 0, 8, 8]})", "texture"},
        {R"({"texture": "hud", "rect": [0, 0, 8})", "malformed JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Sprite::FromText("bad", c.json, "sprites/bad.json", error)) << c.json;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.json;
    }
}

TEST_F(SpriteAssets, ContentFolderLoadsThroughTheRegisteredLoader) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time from sharing a folder.
    fs::path root = fs::temp_directory_path() / ("zv_ui_sprites_" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "star.json") << R"({"texture": "hud", "rect": [0, 0, 16, 16]})";
    std::ofstream(root / "sprites" / "broken.json") << R"({"texture": "hud", "rect": [0, 0, -1, 16]})";
    std::vector<std::string> problems;
    // One broken file makes the result false, but the rest of the folder is still loaded: star is
    // found further down.
    EXPECT_FALSE(AssetDatabase::Instance().LoadFolder(root.string(), problems));
    // Removed before the assertions, because a failed ASSERT returns at once and would leave the
    // folder behind. What follows needs only the problems and sprites already in memory.
    fs::remove_all(root);
    // Stops the test unless there is exactly one problem, so the index below is valid.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("broken.json: rect:"));
    auto star = AssetDatabase::Instance().Find<Sprite>("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->PixelRect().width, 16);
}
