/*
 * Drives the skin menu through opening, selecting, claiming and going back, and checks the slots,
 * the shown model and the skin data along the way. The fixture builds a six-slot menu by hand over
 * a gun library whose skins are in different states, and a reward display that the menu reaches
 * through the level. A press that is accepted starts work lasting several frames, during which the
 * menu is busy and ignores other presses. Tests therefore call a button handler, let Settle step
 * until the menu is free again, and only then look at the result.
 */
#include "core/CatalogueFixture.h"

#include "core/GameTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/DisplayReward.h"
#include "ui/UIControl.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using namespace zv;
using namespace zv::test;

namespace {

// Tints for the slot pictures: black leaves just the shape of a skin that is not yet claimed,
// white shows the picture as it is.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr int kSlots = 6;

}  // namespace

class SkinMenuTest : public CatalogueFixture {
protected:
    using SkinType = SkinManager::SkinType;

    void SetUp() override {
        CatalogueFixture::SetUp();
        RegisterGameTypes();
        // The test of the back button sets the highest completed level to this same 12 to have
        // every level played.
        catalogue->levelFunnels = {Funnel(12)};
        SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<RectTransform>();
        ui = canvas->AddComponent<UIControl>();
        ui->levelStartUI = Element("Level Start", true);
        ui->selectTimeZoneButton = Element("Time Zones", false);
        ui->skinMenuUI = Element("Skin Menu", false);
        ui->skinMenuClaimButton = Element("Claim", false, ui->skinMenuUI->Owner());
        // The five lists are parallel and share the slot number as index, so each pass has to add
        // one entry to each of them.
        for (int i = 0; i < kSlots; ++i) {
            SceneObject* slot = Make("Slot " + std::to_string(i), ui->skinMenuUI->Owner());
            slot->AddComponent<RectTransform>();
            ui->skinMenuColors.emplace_back(slot->AddComponent<Image>());
            ui->skinMenuImages.emplace_back(Make("Picture", slot)->AddComponent<Image>());
            ui->skinMenuSelection.emplace_back(Element("Selected", false, slot));
            ui->skinMenuKeys.emplace_back(Make("Key", slot)->AddComponent<Image>());
            ui->skinMenuKeyAmounts.emplace_back(Make("Amount", slot)->AddComponent<Text>());
        }
        ui->collectedKeys = Make("Keys", canvas)->AddComponent<Text>();
        // Each picture is its own object, so the tests can compare sprites by pointer.
        missing = Picture("missing");
        keyLocked = Picture("key locked");
        ui->missingSkinImage = AssetRef<Sprite>(missing);
        ui->lockedWithKeysSkinImage = AssetRef<Sprite>(keyLocked);

        display = Make("Display")->AddComponent<DisplayReward>();
        display->menuSkinStand = Make("Menu Stand", display->Owner());
        SceneObject* cameraObject = Make("Overlay", display->Owner());
        // Off at first, so a camera found active later was switched on by opening the menu.
        cameraObject->SetActive(false);
        display->overlayCamera = cameraObject->AddComponent<Camera>();
        level->displayReward = display;

        std::string error;
        model = SceneLoader::TemplateFromText("Test_Model", R"({"components": [{"type": "Reward"}]})", "model", error);
        ASSERT_TRUE(model) << error;
        // Guns 0 and 2 claimed (2 chosen), 4 unlocked but not claimed, 5 a key skin needing 3 keys.
        auto& guns = skins->skinLibrarys[static_cast<size_t>(SkinType::Gun)].skins;
        guns.resize(kSlots - 1 + 1);
        for (int i = 0; i < kSlots; ++i) {
            guns[i].unlockTemplate = AssetRef<TemplateAsset>(model);
            unlockedPictures.push_back(Picture("gun " + std::to_string(i)));
            lockedPictures.push_back(Picture("gun " + std::to_string(i) + " locked"));
            guns[i].unlockedImage = AssetRef<Sprite>(unlockedPictures.back());
            guns[i].lockedImage = AssetRef<Sprite>(lockedPictures.back());
        }
        guns[0].unlocked = guns[0].claimed = true;
        guns[2].unlocked = guns[2].claimed = true;
        guns[4].unlocked = true;
        guns[5].keysNeededToUnlock = 3;
        // Indexed by skin type: entry 1 is the chosen gun, skin 2, and entry 2 the chosen scanner.
        skins->chosenSkins = {0, 2, 0};
        // Neither scanner skin is unlocked, so the scanner menu has nothing to select unless a
        // test changes that.
        skins->skinLibrarys[static_cast<size_t>(SkinType::Scanner)].skins.resize(2);
        // The step comes last, so no frame of this setup runs on a half-filled menu.
        Step();
    }
    void TearDown() override {
        CatalogueFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }

    // Builds the element while it is inactive and activates it only once its fields are set, so it
    // cannot start with the default time or without showOnStart. Without a parent it goes under
    // the canvas, so ui must be set before the first call.
    UITransition* Element(const std::string& name, bool shown, SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent ? parent : ui->Owner());
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* e = o->AddComponent<UITransition>();
        e->transitionTime = 0.1f;
        if (shown) {
            e->showOnStart = true;
            o->SetActive(true);
        }
        return e;
    }
    static std::shared_ptr<Sprite> Picture(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->texture = name;
        return s;
    }
    // Returns a reference into the library, so a test changes the live skin through it.
    SkinManager::Skin& Gun(int i) { return skins->skinLibrarys[static_cast<size_t>(SkinType::Gun)].skins[i]; }
    // Steps until the menu is no longer busy and returns false if it still is when the frames run
    // out. A smaller count also limits how long an action may take.
    bool Settle(int frames = Frames(3.0f)) {
        return StepUntil([this] { return !ui->UIManagerBusy(); }, frames);
    }
    bool Open(SkinType type) {
        ui->OpenSkinMenu(static_cast<int>(type));
        return Settle();
    }
    bool Selected(int slot) const { return ui->skinMenuSelection[slot]->Owner()->ActiveSelf(); }
    // Both conditions are needed: an element on its way out can still be active while show is
    // already false.
    bool Shown(const Ref<UITransition>& e) const { return e->Owner()->ActiveSelf() && e->show; }
    const Sprite* SlotPicture(int slot) const { return ui->skinMenuImages[slot]->sprite.Get(); }
    // Called before an action, so that a save file found afterwards must have been written by it.
    // It does no harm when there is no file.
    void RemoveSave() { std::filesystem::remove(SavePath()); }

    UIControl* ui = nullptr;
    DisplayReward* display = nullptr;
    std::shared_ptr<TemplateAsset> model;
    std::shared_ptr<Sprite> missing, keyLocked;
    std::vector<std::shared_ptr<Sprite>> unlockedPictures, lockedPictures;
};

TEST_F(SkinMenuTest, OpeningPicksTheNewSkinAndClaimingMakesItTheChosenOne) {
    ASSERT_TRUE(Open(SkinType::Gun));
    EXPECT_FALSE(Shown(ui->levelStartUI));
    EXPECT_TRUE(Shown(ui->skinMenuUI));
    EXPECT_TRUE(display->overlayCamera->Owner()->ActiveSelf());
    // Gun 4 is the only skin unlocked but not claimed, so it is picked ahead of gun 2, the chosen
    // one.
    EXPECT_EQ(ui->currentSkinButton, 4);
    for (int i = 0; i < kSlots; ++i) EXPECT_EQ(Selected(i), i == 4) << i;
    EXPECT_EQ(ui->skinMenuColors[4]->color, ui->unlockedColor);
    EXPECT_TRUE(Shown(ui->skinMenuClaimButton));
    ASSERT_TRUE(display->displayedReward);
    EXPECT_EQ(display->displayedReward->Parent(), display->menuSkinStand.Get());
    EXPECT_EQ(ui->currentDisplayedSkin, 4);
    // The slots as drawn: claimed in full, unclaimed dark with its locked picture, missing, key-locked.
    EXPECT_EQ(SlotPicture(0), unlockedPictures[0].get());
    EXPECT_EQ(ui->skinMenuImages[0]->color, kWhite);
    EXPECT_EQ(SlotPicture(1), missing.get());
    EXPECT_EQ(ui->skinMenuImages[1]->color, kBlack);
    EXPECT_EQ(SlotPicture(4), lockedPictures[4].get());
    EXPECT_EQ(ui->skinMenuImages[4]->color, kBlack);
    EXPECT_EQ(SlotPicture(5), keyLocked.get());
    EXPECT_TRUE(ui->skinMenuKeyAmounts[5]->Owner()->ActiveSelf());
    EXPECT_EQ(ui->skinMenuKeyAmounts[5]->GetText(), "3");
    EXPECT_FALSE(ui->skinMenuKeyAmounts[4]->Owner()->ActiveSelf());
    EXPECT_EQ(ui->collectedKeys->GetText(), "0");
    EXPECT_EQ(skins->chosenSkins[1], 2) << "an unclaimed skin is only shown";

    RemoveSave();
    ui->SkinMenuClaim();
    // Claiming makes the menu busy within the call, so a second press in the same frame is already
    // ignored.
    EXPECT_TRUE(ui->UIManagerBusy());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Gun(4).claimed);
    EXPECT_EQ(skins->chosenSkins[1], 4);
    EXPECT_EQ(ui->skinMenuColors[4]->color, ui->claimedColor);
    EXPECT_EQ(SlotPicture(4), unlockedPictures[4].get());
    EXPECT_EQ(ui->skinMenuImages[4]->color, kWhite);
    EXPECT_FALSE(Shown(ui->skinMenuClaimButton));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(SkinMenuTest, SelectingAClaimedSkinChoosesItAndMissingOnesCannotBeSelected) {
    // Takes away the only new skin, so the opening has to fall back on the chosen one.
    Gun(4).unlocked = false;
    ASSERT_TRUE(Open(SkinType::Gun));
    EXPECT_EQ(ui->currentSkinButton, 2) << "with nothing new the chosen skin is selected";
    EXPECT_EQ(ui->skinMenuColors[2]->color, ui->claimedColor);
    EXPECT_FALSE(Shown(ui->skinMenuClaimButton));
    // Held as a Ref, which turns null once the model is destroyed.
    Ref<SceneObject> firstModel = display->displayedReward;

    ui->SkinSelectButton(2);
    EXPECT_FALSE(ui->UIManagerBusy()) << "the selected slot again does nothing";

    ui->SkinSelectButton(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(skins->chosenSkins[1], 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(2));
    EXPECT_FALSE(firstModel) << "the earlier model is hidden and gone";
    EXPECT_TRUE(display->displayedReward);

    ui->SkinSelectButton(1);
    // Two frames are enough because a refused selection starts no transition and swaps no model.
    ASSERT_TRUE(Settle(2));
    EXPECT_EQ(ui->currentSkinButton, 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(skins->chosenSkins[1], 0);
}

TEST_F(SkinMenuTest, AKeySkinOpensWithEnoughKeysAndIsClaimedBySelectingIt) {
    // Two keys of the three that gun 5 needs, so it stays locked and shows the key picture.
    catalogue->collectedKeys = {0, 1};
    Gun(4).unlocked = false;
    ASSERT_TRUE(Open(SkinType::Gun));
    EXPECT_EQ(SlotPicture(5), keyLocked.get());
    EXPECT_EQ(ui->collectedKeys->GetText(), "2");
    ui->SkinSelectButton(5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->currentSkinButton, 2) << "a locked key skin cannot be selected";
    ui->SkinMenuBack();
    ASSERT_TRUE(Settle());

    catalogue->collectedKeys = {0, 1, 2};
    Gun(5).unlocked = true;  // as the third key unlocks it
    ASSERT_TRUE(Open(SkinType::Gun));
    EXPECT_EQ(ui->currentSkinButton, 5) << "unlocked and unclaimed: picked at the opening";
    EXPECT_EQ(SlotPicture(5), unlockedPictures[5].get());
    EXPECT_FALSE(ui->skinMenuKeyAmounts[5]->Owner()->ActiveSelf());
    // Nobody pressed claim: a key skin is claimed by the selection itself, and here the opening
    // made that selection.
    EXPECT_TRUE(Gun(5).claimed);
    EXPECT_EQ(skins->chosenSkins[1], 5) << "claimed by selecting it, so also chosen";
    EXPECT_EQ(ui->skinMenuColors[5]->color, ui->claimedColor);
    EXPECT_FALSE(Shown(ui->skinMenuClaimButton));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(SkinMenuTest, BackReturnsToTheStartScreenAndOffersTheMapOnlyOnceEveryLevelIsPlayed) {
    ASSERT_TRUE(Open(SkinType::Gun));
    Ref<SceneObject> shown = display->displayedReward;
    ui->SkinMenuBack();
    ASSERT_TRUE(Settle());
    // The model's shrinking can outlast the menu's busy time, so a little more time passes before
    // it is expected to be gone.
    Step(Frames(0.3f));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Shown(ui->skinMenuUI));
    EXPECT_TRUE(Shown(ui->levelStartUI));
    EXPECT_FALSE(Shown(ui->selectTimeZoneButton));
    EXPECT_FALSE(display->overlayCamera->Owner()->ActiveSelf());
    // With -1 no skin counts as displayed, so the next opening does not take the removed model for
    // one still on show.
    EXPECT_EQ(ui->currentDisplayedSkin, -1);

    catalogue->highestLevelCompleted = 12;
    ASSERT_TRUE(Open(SkinType::Gun));
    ui->SkinMenuBack();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(ui->selectTimeZoneButton));
}

TEST_F(SkinMenuTest, ReopeningStartsWithoutTheLastMenusSlot) {
    ASSERT_TRUE(Open(SkinType::Gun));
    ASSERT_EQ(ui->currentSkinButton, 4);
    ui->SkinMenuBack();
    ASSERT_TRUE(Settle());
    // The scanner library has no skin to select at all: nothing may be claimed on the gun menu's slot.
    skins->chosenSkins[2] = 1;
    ASSERT_TRUE(Open(SkinType::Scanner));
    EXPECT_EQ(ui->currentSkinButton, -1);
    // With no slot selected the claim must do nothing: neither the chosen but locked scanner 1 nor
    // gun 4, selected in the menu before, may become claimed.
    ui->SkinMenuClaim();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(skins->skinLibrarys[static_cast<size_t>(SkinType::Scanner)].skins[1].claimed);
    EXPECT_FALSE(Gun(4).claimed);
}

TEST_F(SkinMenuTest, TheOtherLibrarysSelectionLeavesNoColourBehind) {
    const Color designed{0.3f, 0.3f, 0.4f, 1};
    // Set before the first opening, so this is the colour the menu has to give back.
    for (const Ref<Image>& colour : ui->skinMenuColors) colour->color = designed;
    ASSERT_TRUE(Open(SkinType::Gun));
    ASSERT_EQ(ui->skinMenuColors[4]->color, ui->unlockedColor);
    ui->SkinMenuBack();
    ASSERT_TRUE(Settle());
    auto& scanners = skins->skinLibrarys[static_cast<size_t>(SkinType::Scanner)].skins;
    // Scanner 0 is both claimed and the chosen one, so the second opening selects slot 0.
    scanners[0].unlocked = scanners[0].claimed = true;
    scanners[0].unlockTemplate = AssetRef<TemplateAsset>(model);
    ASSERT_TRUE(Open(SkinType::Scanner));
    EXPECT_EQ(ui->currentSkinButton, 0);
    EXPECT_EQ(ui->skinMenuColors[0]->color, ui->claimedColor);
    // The scanner library has only two skins, so slot 4 holds none now and must not keep the gun
    // menu's highlight.
    EXPECT_EQ(ui->skinMenuColors[4]->color, designed);
}

TEST_F(SkinMenuTest, PressesWhileBusyAreIgnored) {
    ui->OpenSkinMenu(static_cast<int>(SkinType::Gun));
    EXPECT_TRUE(ui->UIManagerBusy());
    ui->SkinMenuBack();
    // A second opening during the first must not change the type either; the request that came
    // first stands.
    ui->OpenSkinMenu(static_cast<int>(SkinType::Scanner));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->skinMenuType, SkinType::Gun);
    EXPECT_TRUE(Shown(ui->skinMenuUI)) << "the back press during the opening was ignored";
}

TEST_F(SkinMenuTest, WithoutARewardDisplayTheMenuStaysShut) {
    level->displayReward = nullptr;
    ui->OpenSkinMenu(static_cast<int>(SkinType::Gun));
    EXPECT_FALSE(ui->UIManagerBusy());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "displayReward Missing in scene"));
    // Well beyond the 0.1 seconds of a transition, so a menu that opened late would be seen here.
    Step(Frames(0.5f));
    EXPECT_TRUE(Shown(ui->levelStartUI));
    EXPECT_FALSE(ui->skinMenuUI->Owner()->ActiveSelf());
}
