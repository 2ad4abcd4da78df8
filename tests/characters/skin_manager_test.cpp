/*
 * Drives the skin manager through choosing, offering, claiming, saving and loading skins, and
 * checks what it returns, stores, logs and reports. Skins sit in libraries indexed by type, with
 * aliens at 0, guns at 1 and scanners at 2, and chosenSkins holds one index per library in the
 * same order. A chosen index counts only if that skin exists and is unlocked, so the tests set the
 * choice and the flags separately. The last test takes the state through the save file into a
 * newly built scene.
 */
#include "CharacterFixture.h"

#include "core/SaveManager.h"

using namespace zv;
using namespace zv::test;
using Type = SkinManager::SkinType;
using InsideType = SkinManager::InsideType;

namespace {

class SkinManagerTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        MakeSkins();
        // Five guns: 0 the default, 3 unlocked.
        skins->skinLibrarys[1].skins.resize(5);
        // Left locked, skins 1, 2 and 4 serve as refused choices and as skins still to be claimed.
        skins->skinLibrarys[1].skins[3].unlocked = true;
        skins->skinLibrarys[2].skins.resize(2);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->CustomEvents()) out.push_back(e.name);
        return out;
    }
};

TEST_F(SkinManagerTest, TheCurrentSkinIsTheChosenOneOnlyWhenItExistsAndIsUnlocked) {
    struct Case {
        int chosen;
        // Index of the skin that must come back: 3 is unlocked and stands, 2 is locked, and 99 and
        // -1 lie outside the five guns, so these last three fall back to 0.
        int expected;
    } cases[] = {{3, 3}, {2, 0}, {0, 0}, {99, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        skins->chosenSkins[1] = c.chosen;
        EXPECT_EQ(skins->GetCurrentSkin(Type::Gun), &skins->skinLibrarys[1].skins[c.expected]);
    }
    // With no skin left there is nothing to fall back to, so the result is null and an error is
    // logged.
    skins->skinLibrarys[1].skins.clear();
    EXPECT_EQ(skins->GetCurrentSkin(Type::Gun), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No Gun Skins"));
}

TEST_F(SkinManagerTest, AnOfferUnlocksAndOnlyAnAcceptedOneClaimsChoosesAndIsReported) {
    // The offer is a library and a skin within it, here gun 2; the flag says whether the player
    // accepted.
    skins->UnlockClaimSkin(Int2(1, 2), false);
    // A reference, so the checks after the second offer see the new flags. It stays valid because
    // the vector is not resized in this test.
    const SkinManager::Skin& gun = skins->skinLibrarys[1].skins[2];
    EXPECT_TRUE(gun.unlocked);
    EXPECT_FALSE(gun.claimed);
    EXPECT_EQ(skins->chosenSkins[1], 0);
    EXPECT_TRUE(Events().empty());

    skins->UnlockClaimSkin(Int2(1, 2), true);
    EXPECT_TRUE(gun.claimed);
    EXPECT_EQ(skins->chosenSkins[1], 2);
    skins->UnlockClaimSkin(Int2(2, 1), true);
    EXPECT_THAT(Events(), ::testing::ElementsAre("SkinClaimed_Gun_2", "SkinClaimed_Scanner_1"));
    ASSERT_FALSE(analytics->CustomEvents().empty());
    EXPECT_EQ(analytics->CustomEvents()[0].provider, AnalyticsService::Provider::ProductAnalytics);
}

TEST_F(SkinManagerTest, AnOfferNamingNoSkinIsRefusedWithAMessage) {
    // One past the last of the five guns, a negative skin, one past the last library and a
    // negative library.
    for (Int2 offer : {Int2(1, 5), Int2(1, -1), Int2(3, 0), Int2(-1, 0)}) {
        SCOPED_TRACE(::testing::Message() << offer.x << "," << offer.y);
        // Cleared for each offer, so an earlier message cannot satisfy the check below.
        log.Clear();
        const std::vector<int> before = skins->chosenSkins;
        skins->UnlockClaimSkin(offer, true);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "names no skin"));
        EXPECT_EQ(skins->chosenSkins, before);
    }
    EXPECT_TRUE(Events().empty());
}

TEST_F(SkinManagerTest, TheMenuChoosesAClaimedSkinOrClaimsOne) {
    skins->MenuChooseSkin(Type::Scanner, 1, false);
    EXPECT_EQ(skins->chosenSkins[2], 0) << "not claimed: nothing changes";
    skins->skinLibrarys[2].skins[1].claimed = skins->skinLibrarys[2].skins[1].unlocked = true;
    skins->MenuChooseSkin(Type::Scanner, 1, false);
    EXPECT_EQ(skins->chosenSkins[2], 1);
    // With the last argument true a locked skin is unlocked, claimed and chosen in one call.
    skins->MenuChooseSkin(Type::Gun, 4, true);
    EXPECT_EQ(skins->chosenSkins[1], 4);
    EXPECT_TRUE(skins->skinLibrarys[1].skins[4].unlocked && skins->skinLibrarys[1].skins[4].claimed);
    // Neither 9 nor -2 is an index of the five guns, so the choice stays at 4 even when claiming.
    skins->MenuChooseSkin(Type::Gun, 9, true);
    skins->MenuChooseSkin(Type::Gun, -2, true);
    EXPECT_EQ(skins->chosenSkins[1], 4);
}

TEST_F(SkinManagerTest, SavedFlagsApplyUpToTheShorterLengthAndAShortChosenArrayIsPadded) {
    skins->skinLibrarys[0].skins.resize(7);
    skins->skinLibrarys[0].skins[6].unlocked = true;
    // The arguments are the unlocked flags, the claimed flags and the chosen skins. Five alien
    // flags meet seven skins, so skins 5 and 6 keep their own values; eight gun flags meet five
    // skins, so the last three are dropped. Scanners have no list at all.
    skins->LoadRewardsFromSave({std::vector<bool>(5, true), {false, true, true, true, true, true, true, true}},
                               {std::vector<bool>(5, false)}, {1});
    const auto& aliens = skins->skinLibrarys[0].skins;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(aliens[i].unlocked) << i;
    EXPECT_FALSE(aliens[5].unlocked) << "beyond the save: its scene value";
    EXPECT_TRUE(aliens[6].unlocked);
    EXPECT_FALSE(aliens[0].claimed);
    EXPECT_TRUE(skins->skinLibrarys[1].skins[4].unlocked);
    // The save held only the alien choice, 1; the gun and scanner entries are filled with 0.
    EXPECT_EQ(skins->chosenSkins, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "chosenSkins has 1 entries"));
    // Every lookup by type stays inside the array.
    EXPECT_NE(skins->GetCurrentSkin(Type::Scanner), nullptr);
    skins->UnlockClaimSkin(Int2(2, 1), true);
    EXPECT_EQ(skins->chosenSkins[2], 1);
    // One flag for each of the seven skins in the library, not for the five that were loaded.
    EXPECT_EQ(skins->SaveUnlocks(Type::Alien, false).size(), 7u);
}

TEST_F(SkinManagerTest, GetInsideGivesTheCurrentAlienSkinOrASkeleton) {
    EXPECT_EQ(skins->GetInside(InsideType::Alien)->Name(), "Alien_Skin_0");
    skins->chosenSkins[0] = 1;
    EXPECT_EQ(skins->GetInside(InsideType::Alien)->Name(), "Alien_Skin_0") << "skin 1 is not unlocked";
    skins->skinLibrarys[0].skins[1].unlocked = true;
    EXPECT_EQ(skins->GetInside(InsideType::Alien)->Name(), "Alien_Skin_1");
    EXPECT_EQ(skins->GetInside(InsideType::Human)->Name(), "Skeleton_Citizen");
    EXPECT_EQ(skins->GetInside(InsideType::Infected_Head)->Name(), "Skeleton_Infected");
    EXPECT_FALSE(skins->GetInside(InsideType::AlienKing));

    skins->skinLibrarys[0].skins.clear();
    // Leaves only skeleton 0, the citizen's; the infected one is number 1 and now has to be
    // reported.
    skins->skeletonSkins.resize(1);
    EXPECT_FALSE(skins->GetInside(InsideType::Alien));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No Alien Skins"));
    EXPECT_FALSE(skins->GetInside(InsideType::Infected_Head));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No skeleton skin 1"));
}

// The chosen skin outlives the game: saved through the save file and loaded into a fresh skin manager.
TEST_F(SkinManagerTest, TheChosenSkinPersistsAcrossARestart) {
    UseCatalogue(0);
    MakeMain();
    skins->MenuChooseSkin(Type::Alien, 1, true);
    skins->UnlockClaimSkin(Int2(1, 3), true);
    ASSERT_TRUE(SaveManager::SaveSettings());

    // A new run: the main scene is built again from its data, with nothing chosen.
    engine.Scenes().UnloadAll();
    scene = engine.Scenes().CreateScene("Test");
    UseCatalogue(0);
    MakeSkins();
    // Has to come before MakeMain, which loads the save: flags apply only to skins that exist, so
    // gun 3 needs its place first.
    skins->skinLibrarys[1].skins.resize(5);
    // Proves that the choices checked below come from the save and not from the rebuilt scene.
    ASSERT_EQ(skins->chosenSkins, (std::vector<int>{0, 0, 0}));
    MakeMain();
    EXPECT_EQ(skins->chosenSkins, (std::vector<int>{1, 3, 0}));
    EXPECT_TRUE(skins->skinLibrarys[0].skins[1].claimed);
    // Gun 3 is not unlocked by hand this time, so finding it here shows that its unlocked flag was
    // saved too.
    EXPECT_EQ(skins->GetCurrentSkin(Type::Gun), &skins->skinLibrarys[1].skins[3]);
    EXPECT_EQ(skins->GetInside(InsideType::Alien)->Name(), "Alien_Skin_1");
}

}  // namespace
