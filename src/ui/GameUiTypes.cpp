#include "ui/GameUiTypes.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/ui/ButtonOperations.h"
#include "ui/DisplayReward.h"
#include "ui/MapControl.h"
#include "ui/RainbowText.h"
#include "ui/ScoreRiser.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"
#include "ui/UINumberUpdateAndAnim.h"
#include "ui/UIRiser.h"
#include "ui/UITalkText.h"
#include "ui/UITransition.h"

namespace zv {

void RegisterGameUiTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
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
    ButtonOperations::Instance().Add("StartLevel", &UIControl::StartLevel);
    ButtonOperations::Instance().Add("MakeDecision", &UIControl::MakeDecision);
}

}  // namespace zv
