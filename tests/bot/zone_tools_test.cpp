#include "Autoplay.h"
#include "BotGameFixture.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"
#include "tools/Gun.h"
#include "tools/LazerScript.h"
#include "tools/Scanner.h"
#include "ui/SkinManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace zv;

namespace {

using SkinType = SkinManager::SkinType;

// Which scanner is chosen for the later levels of the present day: the one its third level offers, or the one
// its bonus level's key unlocks.
enum class ScannerPick { ZoneOffer, KeySkin };

// City Park alone, played with the gun the present day offers and each scanner a player may choose for its
// later levels: the tools in the hand are those skins, the gun's beam is drawn, and the level is won in full.
class ZoneTools : public ::testing::WithParamInterface<ScannerPick>, public test::BotGameFixture {
protected:
    ZoneTools() : BotGameFixture(3) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"content/scenes/present_day_5.json"});
    }

    // The skin the first funnel offers of that type, or -1.
    static int Offered(const LevelManager& catalogue, SkinType type) {
        for (const Int3& offer : catalogue.levelFunnels.at(0).offerSkinLevels)
            if (offer.y == static_cast<int>(type)) return offer.z;
        return -1;
    }
};

TEST_P(ZoneTools, TheChosenSkinsAreTheToolsInTheHandAndTheLevelIsWon) {
    app::Autoplay::Options options;
    options.levels = 1;
    options.frameBudgetPerLevel = 60 * 60 * 3;
    bool beamDrawn = false;
    options.afterFrame = [&beamDrawn] {
        for (const LazerScript* beam : Engine::Current().FindObjectsOfType<LazerScript>())
            beamDrawn = beamDrawn || beam->firing();
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());

    // Chosen before the level runs, as the skin menu of its start screen would.
    SkinManager* skins = GameControl::skinManager.Get();
    const LevelManager* catalogue = GameControl::levelManager.Get();
    ASSERT_TRUE(skins && catalogue);
    const int gun = Offered(*catalogue, SkinType::Gun);
    int scanner = Offered(*catalogue, SkinType::Scanner);
    if (GetParam() == ScannerPick::KeySkin) {
        const auto& library = skins->skinLibrarys[static_cast<int>(SkinType::Scanner)].skins;
        scanner = -1;
        for (int i = 0; i < static_cast<int>(library.size()) && scanner < 0; ++i)
            if (library[i].keysNeededToUnlock > 0) scanner = i;
    }
    ASSERT_GT(gun, 0);
    ASSERT_GT(scanner, 0);
    for (auto [type, no] : {std::pair{SkinType::Gun, gun}, std::pair{SkinType::Scanner, scanner}}) {
        SkinManager::Skin* skin = skins->GetSkin(type, no);
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->skinTemplate && skin->unlockTemplate && skin->unlockedImage && skin->lockedImage)
            << "skin " << no << " of type " << static_cast<int>(type) << " lacks its model, display or pictures";
        skin->unlocked = skin->claimed = true;
        skins->chosenSkins[static_cast<int>(type)] = no;
    }

    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames" << app::Autoplay::PlayedSuffix(outcome);
    LevelControl* level = GameControl::CurrentLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(outcome.sections, static_cast<int>(level->sections.size()));
    ASSERT_TRUE(level->levelGun && level->levelScanner);
    EXPECT_EQ(level->levelGun->skinNo, gun);
    EXPECT_EQ(level->levelScanner->skinNo, scanner);
    EXPECT_TRUE(beamDrawn) << "the gun's zaps draw its beam";
}

INSTANTIATE_TEST_SUITE_P(PresentDay, ZoneTools, ::testing::Values(ScannerPick::ZoneOffer, ScannerPick::KeySkin),
                         [](const ::testing::TestParamInfo<ScannerPick>& info) {
                             return info.param == ScannerPick::ZoneOffer ? "ZoneScanner" : "KeyScanner";
                         });

}  // namespace
