/*
 * Tests the save codec on byte buffers, without touching the disk. Records go through Write and
 * Read to show that nothing is lost, and the bytes are compared with those of HandNrbf, a separate
 * writer, so that a mistake shared by Write and Read would still show. HandNrbf also takes an
 * edited member list, which With and Without prepare, to produce streams with wrong types,
 * missing, extra or repeated members. The last test cuts and flips the bytes themselves and
 * expects an error text with each refusal.
 */
#include "core/SaveFileCodec.h"

#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace zv {
namespace {

using test::Bytes;
using test::HandNrbf;
using Members = std::vector<HandNrbf::Member>;

constexpr const char* library = SaveFileCodec::libraryName;

// The counterpart of a fresh record: the string and arrays are present but have no elements, where
// a fresh SaveFile has nulls, or three zeros in tutorialProgress.
SaveFile EmptyArrays() {
    SaveFile f;
    f.versionOnSave = "";
    f.alienSkinsUnlocked = f.alienSkinsClaimed = f.gunSkinsUnlocked = f.gunSkinsClaimed = f.scannerSkinsUnlocked =
        f.scannerSkinsClaimed = std::vector<bool>{};
    f.nextReward = f.progressToNextReward = f.chosenSkins = f.collectedCrystals = f.collectedKeys = f.tutorialProgress =
        std::vector<std::int32_t>{};
    return f;
}

// Values at the edges of what the format has to carry: both ends of Int32, text of two, three and
// four byte UTF-8 characters, and arrays long enough to expose a shortened count. A length of 300
// cut to one byte would come back as 44.
SaveFile Extremes() {
    SaveFile f = test::SampleSave();
    f.versionOnSave = "2.0 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x91\xBD";  // accents, euro sign, an alien
    f.highestLevel = std::numeric_limits<std::int32_t>::max();
    f.lastFunnelNo = std::numeric_limits<std::int32_t>::min();
    f.collectedCrystals = std::vector<std::int32_t>(300, -1);
    f.alienSkinsUnlocked = std::vector<bool>(130, true);
    // The text above is 13 bytes, so this makes 213. The prefix holds seven bits of the length per
    // byte, which is enough for 127 in one byte. The append needs the string assigned above, since
    // it reaches into the optional.
    f.versionOnSave->append(200, 'x');  // a length that needs a two-byte prefix
    return f;
}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After a
// refusal the test is already marked failed and goes on with a fresh record instead of reading an
// empty result.
SaveFile Decoded(const Bytes& bytes) {
    SaveFileCodec::DecodeResult r = SaveFileCodec::Read(bytes);
    EXPECT_TRUE(r) << r.error;
    return r ? *r.saveFile : SaveFile{};
}

// Works on a copy, so the caller's list stays as it was. A name that is not in the list removes
// nothing and raises no error, so a misspelt name would quietly test the full set.
Members Without(Members members, const std::string& name) {
    members.erase(std::remove_if(members.begin(), members.end(), [&](const auto& m) { return m.name == name; }),
                  members.end());
    return members;
}

// Replaces the value, whose type may differ from the old one, and keeps the member's place in the
// list. Names must be unique here: the value is moved into the first match, so a second match
// would get what is left of it. An unknown name changes nothing.
Members With(Members members, const std::string& name, HandNrbf::Value value) {
    for (auto& m : members) {
        if (m.name == name) m.value = std::move(value);
    }
    return members;
}

// These starting values matter to decoding too, since a member missing from a stream is left at
// its fresh value.
TEST(SaveFileCodec, FreshRecordHasThreeTutorialZerosAndNullsElsewhere) {
    const SaveFile f;
    EXPECT_EQ(f.tutorialProgress, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_FALSE(f.versionOnSave);
    EXPECT_FALSE(f.chosenSkins);
    EXPECT_EQ(f.highestLevel, 0);
    EXPECT_FALSE(f.alreadyRated);
}

TEST(SaveFileCodec, RoundTripKeepsEveryMemberIncludingNullAndEmptyArrays) {
    // The fresh case has null members and the next one has them present but empty, so both forms
    // pass through the same comparison.
    const std::vector<std::pair<const char*, SaveFile>> cases = {{"sample", test::SampleSave()},
                                                                 {"fresh", SaveFile{}},
                                                                 {"empty arrays", EmptyArrays()},
                                                                 {"extremes", Extremes()}};
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Decoded(SaveFileCodec::Write(file)), file);
    }
    // Null stays null and empty stays empty: the two must not merge.
    EXPECT_NE(Decoded(SaveFileCodec::Write(SaveFile{})), Decoded(SaveFileCodec::Write(EmptyArrays())));
}

TEST(SaveFileCodec, WritesTheMembersInTableOrderUnderTheFixedNames) {
    // Encode gives the object before it is turned into bytes, so names and order can be checked
    // without the reader.
    const nrbf::ClassObject object = SaveFileCodec::Encode(test::SampleSave());
    EXPECT_EQ(object.className, "SaveFile");
    EXPECT_EQ(object.libraryName, library);
    std::vector<std::string> names;
    for (const auto& m : object.members) names.push_back(m.name);
    std::vector<std::string> table;
    // The table comes from a fresh record and the encoded names from a filled one. Their equality
    // also shows that null members are still listed and that values do not affect the order.
    for (const auto& m : HandNrbf::Members(SaveFile{})) table.push_back(m.name);
    EXPECT_EQ(names, table);
    EXPECT_EQ(SaveFileCodec::MemberNames(), table);
}

// With the ids the reference formatter assigns (root 1, library 2, then one per string or array in member order)
// an independent writer must produce our bytes exactly: what we write is what other readers expect.
TEST(SaveFileCodec, OurBytesMatchAnIndependentWriter) {
    // Filled, null and empty members each have to match to the byte, as these forms are stored
    // differently.
    for (const SaveFile& file : {test::SampleSave(), SaveFile{}, EmptyArrays()}) {
        EXPECT_EQ(SaveFileCodec::Write(file), HandNrbf::Stream("SaveFile", library, HandNrbf::Members(file)));
    }
}

TEST(SaveFileCodec, ReadsAnIndependentWritersStreamWhateverItsIdsAndOrder) {
    const SaveFile expected = test::SampleSave();
    Members shuffled = HandNrbf::Members(expected);
    // The fixed seed keeps the order the same from run to run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // Strings and arrays get the ids 1000, 1007, 1014 and so on, and the root is neither first nor
    // 1. The reader must follow references by id and find members by name, not by position.
    const HandNrbf::Ids odd{.root = 40, .library = 9, .firstRef = 1000, .refStep = 7};

    EXPECT_EQ(Decoded(HandNrbf::Stream("SaveFile", library, HandNrbf::Members(expected), odd)), expected);
    EXPECT_EQ(Decoded(HandNrbf::Stream("SaveFile", library, shuffled, odd)), expected);
    // The library names the writer's code module; another module's name does not make the record another one.
    EXPECT_EQ(Decoded(HandNrbf::Stream("SaveFile", "Other, Version=3.1.0.0", HandNrbf::Members(expected))), expected);
    EXPECT_EQ(Decoded(HandNrbf::Stream("SaveFile", library, HandNrbf::Members(SaveFile{}))), SaveFile{});
}

TEST(SaveFileCodec, RefusesMembersOfTheWrongTypeNamingThem) {
    const Members good = HandNrbf::Members(test::SampleSave());
    // Each case changes one member of a sound list, so the message can come from that member
    // alone. An Int32 has no null form, so a null there is refused like a wrong type, while a null
    // array or string is a legal value.
    const std::vector<std::pair<Members, std::string>> cases = {
        {With(good, "highestLevel", std::string("17")), "member 'highestLevel' is a String, expected Int32"},
        {With(good, "highestLevel", HandNrbf::NullString{}), "member 'highestLevel' is null, expected Int32"},
        {With(good, "scanningForGems", 1), "member 'scanningForGems' is an Int32, expected Boolean"},
        {With(good, "chosenSkins", std::vector<bool>{true}),
         "member 'chosenSkins' is a Boolean array, expected Int32 array"},
        {With(good, "gunSkinsClaimed", std::vector<std::int32_t>{1}),
         "member 'gunSkinsClaimed' is an Int32 array, expected Boolean array"},
        {With(good, "versionOnSave", 3), "member 'versionOnSave' is an Int32, expected String"},
        {With(good, "tutorialProgress", std::string("1,2")),
         "member 'tutorialProgress' is a String, expected Int32 array"},
    };
    for (const auto& [members, message] : cases) {
        SaveFileCodec::DecodeResult r = SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, members));
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, message);
    }
    // The members are all sound here; the class name by itself is enough for a refusal, unlike the
    // library name, which may differ.
    SaveFileCodec::DecodeResult other = SaveFileCodec::Read(HandNrbf::Stream("Settings", library, good));
    EXPECT_EQ(other.error, "the root object is of class 'Settings', expected 'SaveFile'");
}

TEST(SaveFileCodec, MissingMembersDefaultButNotWhenANameLooksDamaged) {
    const Members good = HandNrbf::Members(test::SampleSave());

    // An older layout: fewer members, each missing one at its fresh value, with a warning.
    SaveFileCodec::DecodeResult older = SaveFileCodec::Read(
        HandNrbf::Stream("SaveFile", library, Without(Without(good, "chosenSkins"), "freeRevealGemGiven")));
    ASSERT_TRUE(older) << older.error;
    SaveFile expected = test::SampleSave();
    // The two removed members are set to their fresh values, null and 0; the rest must equal the
    // sample.
    expected.chosenSkins.reset();
    expected.freeRevealGemGiven = 0;
    EXPECT_EQ(*older.saveFile, expected);
    EXPECT_EQ(older.warnings, (std::vector<std::string>{"member 'chosenSkins' missing, default used",
                                                        "member 'freeRevealGemGiven' missing, default used"}));

    // A save of ours from before the rescue count was kept: no warning, no rescues, the rest as it was; a count
    // written since comes back.
    SaveFileCodec::DecodeResult beforeRescues =
        SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, Without(good, "totalRescued")));
    ASSERT_TRUE(beforeRescues) << beforeRescues.error;
    EXPECT_EQ(*beforeRescues.saveFile, test::SampleSave());
    EXPECT_TRUE(beforeRescues.warnings.empty()) << ::testing::PrintToString(beforeRescues.warnings);
    SaveFile rescued = test::SampleSave();
    rescued.totalRescued = 40;
    EXPECT_EQ(Decoded(SaveFileCodec::Write(rescued)).totalRescued, 40);
    // Nor is it taken for a damaged name beside an unknown member.
    Members renamed = Without(good, "totalRescued");
    renamed.push_back({"seasonPass", 4});
    EXPECT_TRUE(SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, renamed)));

    // A newer layout: extra members are ignored.
    Members newer = good;
    newer.push_back({"seasonPass", 4});
    SaveFileCodec::DecodeResult extra = SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, newer));
    ASSERT_TRUE(extra) << extra.error;
    EXPECT_EQ(*extra.saveFile, test::SampleSave());
    EXPECT_EQ(extra.warnings, (std::vector<std::string>{"member 'seasonPass' not recognised, ignored"}));

    // One name changed: the progress is there under a name we do not know, so defaulting would lose it.
    Members damaged = good;
    // Index 2 is highestLevel. Its value is still in the stream under the changed name, and the
    // pair of one missing and one unknown member is what turns a warning into a refusal.
    damaged[2].name = "highestLevez";
    SaveFileCodec::DecodeResult bad = SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, damaged));
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "member 'highestLevel' missing (the file has unrecognised member 'highestLevez')");

    Members twice = good;
    // The second entry has the right type but another value. The stream is refused rather than one
    // of the two being picked.
    twice.push_back({"highestLevel", 99});
    EXPECT_EQ(SaveFileCodec::Read(HandNrbf::Stream("SaveFile", library, twice)).error,
              "member 'highestLevel' appears more than once");
}

TEST(SaveFileCodec, DamagedBytesNeverCrashAndNeverPassSilently) {
    const Bytes good = SaveFileCodec::Write(test::SampleSave());
    // Goes from the empty input to one byte short of the whole; the full length is left out
    // because it is a valid save.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SaveFileCodec::DecodeResult r = SaveFileCodec::Read(std::span(good).first(n));
        EXPECT_FALSE(r) << "prefix of " << n << " bytes decoded";
        EXPECT_FALSE(r.error.empty());
    }
    // Input of the right length but all zeros must also be refused with a message.
    EXPECT_EQ(SaveFileCodec::Read(Bytes(good.size(), 0)).error.empty(), false);
    int decodedFlips = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            // A new copy for each bit, so that exactly one bit differs from the sound save and
            // damage does not add up.
            Bytes flipped = good;
            flipped[i] ^= static_cast<std::uint8_t>(1u << bit);
            SaveFileCodec::DecodeResult r = SaveFileCodec::Read(flipped);
            // For example, flipping bit 3 in the low byte of a stored 17 gives 25, which is just
            // as well formed as an Int32.
            if (r) {
                // A flip inside a value, the library name or a Boolean's nonzero byte can still be a save.
                ++decodedFlips;
            } else {
                EXPECT_FALSE(r.error.empty());
            }
        }
    }
    // Holds when at least one flip is refused. The exact number depends on how many bytes of the
    // sample are plain values, so it is not fixed here.
    EXPECT_LT(decodedFlips, static_cast<int>(good.size() * 8));
}

}  // namespace
}  // namespace zv
