// The bot's dealings with what a zone offers besides its levels: it accepts every skin offer, visits the
// skin menu once per zone to choose the newest gun and scanner it owns (the ones the zone itself offered, once
// won), tries a skin that keys unlocked at the next level start before a zone's fourth level, and at a zone's
// end picks the next zone by tapping its tile on the map.
#include "Autoplay.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerSystem.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/MapTileControl.h"
#include "ui/TimeZone.h"
#include "ui/UIControl.h"

#include <string_view>

namespace zv::app {
namespace {

using GameMode = GameControl::GameMode;

// The skin menu is visited at the start of the zone's fourth level, once the zone's offers are in.
constexpr int kSkinMenuPlace = 3;
// Frames a screen is given to come up (or go) before the bot gives up on it.
constexpr int kScreenFrames = 60 * 8;
constexpr int kLoadFrames = 60 * 60;
// A player's reaction: a screen is read for a moment before its button is pressed.
constexpr int kButtonLookFrames = 12;

// The button on top of the screen bound to this operation (and argument, when one is given), or null.
Button* ButtonFor(std::string_view method, std::optional<int> intArg = std::nullopt) {
    for (Button* b : Engine::Current().FindObjectsOfType<Button>()) {
        if (!b->IsInteractable()) continue;
        bool bound = false;
        for (const Button::Call& call : b->onClick)
            if (call.method == method && (!intArg || call.intArg == *intArg)) bound = true;
        if (!bound) continue;
        auto* rect = b->Owner()->GetComponent<RectTransform>();
        if (rect && UiPointerSystem::ButtonAt(rect->ScreenRect().Center()) == b) return b;
    }
    return nullptr;
}

// Up, or on its way up.
bool Shown(const Ref<UITransition>& element) {
    return element && element->Owner()->ActiveInHierarchy() && element->show;
}

// A start screen that waits for the player: the level is ready and no menu sequence runs.
bool StartScreenUp() {
    UIControl* ui = UIControl::inst.Get();
    return ui && !ui->UIManagerBusy() && GameControl::CurrentMode() == GameMode::StopControls &&
           Shown(ui->levelStartUI) && LevelManager::SceneLoaded();
}

}  // namespace

bool Autoplay::TapButton(std::string_view method, std::optional<int> intArg, int waitFrames) {
    if (!WaitFor([&] { return ButtonFor(method, intArg) != nullptr; }, waitFrames)) return false;
    // A player looks at the screen for a moment before pressing.
    Step(kButtonLookFrames);
    Button* b = ButtonFor(method, intArg);
    if (!b) return false;
    Tap(b->Owner()->GetComponent<RectTransform>()->ScreenRect().Center(), 3);
    return true;
}

bool Autoplay::WaitFor(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

bool Autoplay::ZoneChores() {
    // A skin offered after a win is always taken: the zone's tools are worth playing with.
    if (TapButton("RewardAccepted")) return true;
    if (!StartScreenUp()) return false;
    LevelManager* catalogue = GameControl::levelManager.Get();
    if (!catalogue) return false;
    const int zoneVisit = catalogue->totalLevelsCompleted / LevelManager::levelsPerZone;
    if (!zonePicked && catalogue->AllLevelsAttempted() && LevelManager::PlaceInZone(catalogue->currentLevelNo) == 0 &&
        UIControl::inst && Shown(UIControl::inst->selectTimeZoneButton)) {
        zonePicked = true;
        PickNextZone();
        return true;
    }
    if (skinMenuVisit != zoneVisit && LevelManager::PlaceInZone(catalogue->currentLevelNo) >= kSkinMenuPlace) {
        skinMenuVisit = zoneVisit;
        ChooseNewestSkin(static_cast<int>(SkinManager::SkinType::Gun));
        ChooseNewestSkin(static_cast<int>(SkinManager::SkinType::Scanner));
        return true;
    }
    return TryNewKeySkins();
}

bool Autoplay::TryNewKeySkins() {
    LevelManager* catalogue = GameControl::levelManager.Get();
    UIControl* ui = UIControl::inst.Get();
    // Levels 4 to 6 of a zone are played with its own tools; a key's skin waits for the next zone's first levels. A
    // level resumed part-way (back from its bonus level) goes on with the tools it was started with.
    if (!catalogue || !ui || LevelManager::PlaceInZone(catalogue->currentLevelNo) >= kSkinMenuPlace ||
        catalogue->levelSectionsCompleted > 0 || newSkinVisit == catalogue->totalLevelsCompleted)
        return false;
    const bool newGun = ui->newIndicatorGun && ui->newIndicatorGun->ActiveInHierarchy();
    const bool newScanner = ui->newIndicatorScanner && ui->newIndicatorScanner->ActiveInHierarchy();
    if (!newGun && !newScanner) return false;
    // Once a level start: a new skin that stays unclaimed (one not won by keys) is not opened again and again.
    newSkinVisit = catalogue->totalLevelsCompleted;
    // The menu opens on the new skin, and selecting a key's skin claims and chooses it.
    if (newGun) OpenSkinMenu(static_cast<int>(SkinManager::SkinType::Gun), false);
    if (newScanner) OpenSkinMenu(static_cast<int>(SkinManager::SkinType::Scanner), false);
    return true;
}

int Autoplay::ZoneOfferedSkin(int skinType) {
    const LevelManager* catalogue = GameControl::levelManager.Get();
    const LevelFunnel* funnel = catalogue ? catalogue->Funnel() : nullptr;
    if (!funnel) return -1;
    const int level = catalogue->currentLevelNo;
    const int zoneStart = level - LevelManager::PlaceInZone(level);
    int offeredAt = -1;
    int skin = -1;
    for (const Int3& offer : funnel->offerSkinLevels)
        if (offer.y == skinType && offer.x >= zoneStart && offer.x < level && offer.x > offeredAt) {
            offeredAt = offer.x;
            skin = offer.z;
        }
    return skin;
}

void Autoplay::ChooseNewestSkin(int skinType) { OpenSkinMenu(skinType, true); }

void Autoplay::OpenSkinMenu(int skinType, bool chooseNewest) {
    if (!WaitFor(StartScreenUp, kScreenFrames) || !TapButton("OpenSkinMenu", skinType, kScreenFrames)) return;
    UIControl* ui = UIControl::inst.Get();
    auto menuReady = [] {
        UIControl* u = UIControl::inst.Get();
        return u && !u->UIManagerBusy() && Shown(u->skinMenuUI);
    };
    if (!WaitFor(menuReady, kScreenFrames)) return;
    // The newest skin owned: the one this zone offered last, once won; else the last slot whose picture shows in
    // full colour (what is owned).
    ui = UIControl::inst.Get();
    int newest = -1;
    bool offeredOwned = false;
    const int offered = chooseNewest ? ZoneOfferedSkin(skinType) : -1;
    for (int i = 0; chooseNewest && ui && i < static_cast<int>(ui->skinMenuImages.size()); ++i) {
        const Image* picture = ui->skinMenuImages[i].Get();
        if (!picture || picture->color != Color::White()) continue;
        newest = i;
        offeredOwned = offeredOwned || i == offered;
    }
    if (offeredOwned) newest = offered;
    if (newest >= 0 && ui->currentSkinButton != newest && TapButton("SkinSelectButton", newest, kScreenFrames))
        WaitFor(menuReady, kScreenFrames);
    TapButton("SkinMenuBack", std::nullopt, kScreenFrames);
    WaitFor(StartScreenUp, kScreenFrames);
}

void Autoplay::PickNextZone() {
    if (!TapButton("SelectTimeZoneUI", std::nullopt, kScreenFrames)) return;
    if (!WaitFor([] { return GameControl::CurrentMode() == GameMode::ChoosingLevel; }, kScreenFrames)) return;
    LevelControl* here = GameControl::CurrentLevel();
    MapControl* map = here ? here->mapControl.Get() : nullptr;
    DisplayReward* display = here ? here->displayReward.Get() : nullptr;
    Camera* overlay = display ? display->overlayCamera.Get() : nullptr;
    LevelManager* catalogue = GameControl::levelManager.Get();
    if (!map || !overlay || !catalogue || map->timeZones.empty()) return;
    // The campaign has already moved on to the zone after the one just finished (the first one again after
    // the last): that zone's tile is the one to tap.
    const int zones = static_cast<int>(map->timeZones.size());
    const int next = math::FloorMod(LevelManager::ZoneOf(catalogue->currentLevelNo), zones);
    TimeZone* tile = map->timeZones[next].Get();
    if (!tile) return;
    Ref<MapTileControl> tileArt = tile->mapTileControl;
    SceneObject* art = tileArt ? tileArt->Owner() : tile->Owner();
    // Tiles scale in as the map comes up: the tap waits until the tile stands at full size.
    WaitFor([tileArt] { return !tileArt || !tileArt->tileScaling; }, kScreenFrames);
    Step(kButtonLookFrames);
    const Vec3 at = overlay->WorldToScreenPoint(art->Position());
    if (at.z <= 0) return;
    Tap(Vec2(at), 3);
    UIControl* ui = UIControl::inst.Get();
    const std::string caption = std::string(UIControl::kGoToPrefix) + tile->tileName;
    if (!ui || !ui->selectLevelText || ui->selectLevelText->GetText() != caption) return;
    const Ref<LevelControl> leaving(here);
    if (!TapButton("SelectTimeZone", std::nullopt, kScreenFrames)) return;
    WaitFor(
        [leaving] {
            return GameControl::CurrentLevel() && GameControl::CurrentLevel() != leaving.Get() &&
                   LevelManager::SceneLoaded();
        },
        kLoadFrames);
}

}  // namespace zv::app
