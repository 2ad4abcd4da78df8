/*
 * Makes the game's interface known to the data layer in two steps. Component types go into the
 * shared ComponentRegistry, and the actions buttons can call go into the shared ButtonOperations
 * under text names. Both lists are written out by hand, so a new component or button action has to
 * be added here.
 */
#include "ui/GameUiTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/ui/ButtonOperations.h"
#include "ui/AlienHint.h"
#include "ui/ArrowBounce.h"
#include "ui/BouncyNumberUpdate.h"
#include "ui/DisplayReward.h"
#include "ui/KingCounter.h"
#include "ui/LevelTitle.h"
#include "ui/MapControl.h"
#include "ui/MapTileControl.h"
#include "ui/MapUFO.h"
#include "ui/PulseText.h"
#include "ui/RainbowText.h"
#include "ui/Reward.h"
#include "ui/RewardAlien.h"
#include "ui/RewardGun.h"
#include "ui/RewardScanner.h"
#include "ui/ScanningForGemsImage.h"
#include "ui/ScoreRiser.h"
#include "ui/SkinManager.h"
#include "ui/StartRescueUI.h"
#include "ui/TimeZone.h"
#include "ui/UIControl.h"
#include "ui/UINumberUpdateAndAnim.h"
#include "ui/UIProgressIndicator.h"
#include "ui/UIRiser.h"
#include "ui/UITalkText.h"
#include "ui/UITransition.h"

namespace zv {

void RegisterGameUiTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Base and derived types each get their own line. RewardGun and RewardScanner, for example,
    // are Rewards too, but DisplayReward tells them apart by their concrete type when it sets up a
    // model.
    registry.Register<UIControl>();
    registry.Register<UITransition>();
    registry.Register<UINumberUpdateAndAnim>();
    registry.Register<SkinManager>();
    registry.Register<DisplayReward>();
    registry.Register<MapControl>();
    registry.Register<UITalkText>();
    registry.Register<ScoreRiser>();
    registry.Register<UIRiser>();
    registry.Register<RainbowText>();
    registry.Register<UIProgressIndicator>();
    registry.Register<BouncyNumberUpdate>();
    registry.Register<PulseText>();
    registry.Register<ArrowBounce>();
    registry.Register<ScanningForGemsImage>();
    registry.Register<StartRescueUI>();
    registry.Register<Reward>();
    registry.Register<RewardAlien>();
    registry.Register<RewardGun>();
    registry.Register<RewardScanner>();
    registry.Register<TimeZone>();
    registry.Register<MapTileControl>();
    registry.Register<KingCounter>();
    registry.Register<MapUFO>();
    registry.Register<LevelTitle>();
    registry.Register<AlienHint>();

    // The operations are all UIControl methods, so buttons reach the rest of the interface through
    // that one class.
    ButtonOperations& ops = ButtonOperations::Instance();
    // The string is the name a button binds to and the pointer is what runs. A method can be
    // renamed freely if its string stays, but changing a string breaks the data that uses it.
    ops.Add("StartLevel", &UIControl::StartLevel);
    ops.Add("SelectTimeZoneUI", &UIControl::SelectTimeZoneUI);
    ops.Add("SelectTimeZone", &UIControl::SelectTimeZone);
    ops.Add("MakeDecision", &UIControl::MakeDecision);
    ops.Add("RewardAccepted", &UIControl::RewardAccepted);
    ops.Add("RewardRejected", &UIControl::RewardRejected);
    ops.Add("UseBuyRevealGems", &UIControl::UseBuyRevealGems);
    ops.Add("RatingButtons", &UIControl::RatingButtons);
    ops.Add("CrossPromotion", &UIControl::CrossPromotion);
    ops.Add("OpenSkinMenu", &UIControl::OpenSkinMenu);
    ops.Add("SkinSelectButton", &UIControl::SkinSelectButton);
    ops.Add("SkinMenuClaim", &UIControl::SkinMenuClaim);
    ops.Add("SkinMenuBack", &UIControl::SkinMenuBack);
}

}  // namespace zv
