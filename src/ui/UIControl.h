#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/UINumberUpdateAndAnim.h"
#include "ui/UITransition.h"

namespace zv {

class Text;

// The interface controller: every screen, panel and HUD element the game shows, shown and hidden only
// through ShowUIElement / HideUIElement, which report how long the transition takes. This holds the
// elements and operations the level flow uses; the menus, offers and speech panel come with the
// interface work.
class UIControl : public Component {
    ZV_COMPONENT(UIControl)
public:
    static inline Ref<UIControl> inst;
    // Subscribers store -1, wait for 0 or more; 0 declines, a positive value accepts.
    static inline Event<int> OnDecisionMade;

    static constexpr const char* kZapPrompt = "Tap to Zap Aliens";

    float popUpDuration = 2;
    Ref<UITransition> loadingMessage;
    Ref<UITransition> backgroundPanel;
    Ref<UITransition> foregroundPanel;
    Ref<UITransition> levelStartUI;
    Ref<UITransition> minLevelStartUI;
    Ref<UITransition> selectTimeZoneButton;
    Ref<UITransition> findUI;
    Ref<UITransition> zapUI;
    Ref<Text> zapTutorialText;
    Ref<UITransition> gemCountUI_Small;
    Ref<UINumberUpdateAndAnim> gemCountUIText_Small;
    Ref<UITransition> revealGemUI;
    Ref<UITransition> revealGemUnlimitedUI;
    Ref<UITransition> revealGemsInProgressUI;
    Ref<UITransition> revealGemPlusUI;
    Ref<UITransition> revealGemNumberUI;
    Ref<UINumberUpdateAndAnim> revealGemNumberUpdate;
    Ref<UITransition> findGemToast;
    Ref<UINumberUpdateAndAnim> rescueNumberUpdate;
    int targetLevel = 0;

    // What the HUD was last told; the alien icons and progress markers come with the interface work.
    int alienCounterTotal = 0;
    int alienCounterLeft = 0;
    int progressIndicator = 0;
    int progressZone = 0;

    void Awake() override;
    void OnDestroy() override;

    // A missing element logs "ui is null" and takes no time.
    static float ShowUIElement(const Ref<UITransition>& showUI);
    static float HideUIElement(const Ref<UITransition>& hideUI);
    // Shows the element for popUpTime seconds of real time (popUpDuration for 0 or less), unless it is up.
    void PopUpTransition(const Ref<UITransition>& popUpUI, float popUpTime);

    void SetAlienCounter(int aliens);
    void UpdateAlienCounter(int aliensLeft);
    void SetProgressIndicators(int progress, int zone);
    float ShowSmallGemCount(bool show);
    void UpdateChosenSkins();
    void CheckForNewSkins();

    // The start control of the level-start screen: hides the screen, then runs the level.
    void StartLevel();
    bool UIManagerBusy() const { return uiManagerIsbusy; }
    void MakeDecision(int decision);
    int TargetLevel() const { return targetLevel; }
    void TargetLevel(int zone) { targetLevel = zone; }
    // The "Miss" marker at a screen point; the pooled markers come with the audio and pool work.
    void MissRiser(Vec2 screenPoint);

    static void DescribeFields(FieldTable<UIControl>& t);

private:
    Sequence StartLevelSequence();
    Sequence PopUp(Ref<UITransition> element, float seconds);

    bool uiManagerIsbusy = false;
};

}  // namespace zv
