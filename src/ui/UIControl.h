#pragma once

#include "characters/Dialogue.h"
#include "characters/SpeechPanel.h"
#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "player/TouchFeedback.h"
#include "scripted_actions/CrystalCounterDisplay.h"
#include "session/SessionLink.h"
#include "session/Skins.h"
#include "ui/AlienCounter.h"
#include "ui/UINumberUpdateAndAnim.h"
#include "ui/UIProgressIndicator.h"
#include "ui/UITalkText.h"
#include "ui/UITransition.h"

#include <functional>
#include <string>
#include <vector>

namespace zv {

class GraphicRaycaster;
class Image;
class RectTransform;
class Sprite;
class Text;

// The interface controller: every screen, panel, pop-up and HUD element the game shows, shown and
// hidden only through ShowUIElement / HideUIElement, which report how long the transition takes (real
// seconds) so the calling sequence waits exactly that long. It also keeps the HUD counters, publishes
// the player's choice on a yes/no screen, runs the level start and the time-zone selection over the
// campaign map, and places the floating "Miss" text.
class UIControl : public TouchFeedback, public SpeechPanel, public CrystalCounterDisplay {
    ZV_COMPONENT(UIControl)
public:
    static inline SessionRef<UIControl, &GameSession::ui> inst;
    // Subscribers store -1, wait for 0 or more; 0 declines, a positive value accepts.
    static inline SessionEvent<&GameSession::OnDecisionMade> OnDecisionMade;

    static constexpr const char* kZapPrompt = "Tap to Zap Aliens";
    static constexpr const char* kGoToPrefix = "Go to ";
    static constexpr const char* kMissText = "Miss";
    static constexpr float kMissFontSize = 64;
    static constexpr const char* kCrossPromoEvent = "CrossPromoTapped";
    static constexpr float kMapRefusalTime = 4;
    static constexpr int kStarCount = 5;
    static constexpr int kZoneComplete = 6;

    // Show/hide infrastructure and full-screen panels.
    Ref<RectTransform> rect;
    Ref<GraphicRaycaster> graphicRaycaster;
    float popUpDuration = 2;
    // The store page of the promoted game; empty while there is none to promote.
    std::string crossPromotionAddress;
    Ref<UITransition> loadingMessage;
    Ref<UITransition> backgroundPanel;
    Ref<Image> backGroundImage;
    Ref<UITransition> foregroundPanel;
    Ref<Image> foreGroundImage;

    // Level-start screen and time-zone selection.
    Ref<UITransition> levelStartUI;
    Ref<UITransition> minLevelStartUI;
    Ref<UITransition> selectTimeZoneButton;
    Ref<Image> chosenGunImage;
    Ref<Image> chosenScannerImage;
    Ref<SceneObject> newIndicatorGun;
    Ref<SceneObject> newIndicatorScanner;
    Ref<UITransition> selectTimeZoneUI;
    Ref<Text> selectLevelText;
    int targetLevel = 0;
    Ref<UITransition> findGemWarning;

    // Gameplay HUD.
    Ref<UITransition> findUI;
    Ref<UITransition> zapUI;
    Ref<Text> zapTutorialText;
    Ref<SceneObject> counterParent;
    std::vector<AlienCounter> alienCounters;
    Ref<UITransition> gemCountUI_Small;
    Ref<UINumberUpdateAndAnim> gemCountUIText_Small;
    Ref<UITransition> gemCountUI_Large;
    Ref<UINumberUpdateAndAnim> gemCountUIText_Large;
    Ref<UITransition> revealGemUI;
    Ref<UITransition> revealGemUnlimitedUI;
    Ref<UITransition> revealGemsInProgressUI;
    Ref<UITransition> revealGemPlusUI;
    Ref<UITransition> revealGemNumberUI;
    Ref<UINumberUpdateAndAnim> revealGemNumberUpdate;
    Ref<UITransition> gemFoundToast;
    Ref<UITransition> noGemsToast;
    Ref<UITransition> findGemToast;
    // Shown when a save did not reach the disk.
    Ref<UITransition> saveFailedToast;
    Ref<UITransition> rescueUI;
    Ref<UINumberUpdateAndAnim> rescueNumberUpdate;
    Ref<UITransition> alienKingUI;
    Ref<Text> talkNameText;
    Ref<UITalkText> alienKingTalkText;
    Ref<UITransition> destinationUI;
    Ref<UITalkText> destinationTalkText;
    std::vector<Ref<UIProgressIndicator>> uiProgressIndicators;
    std::vector<Ref<Image>> currentZone;
    std::vector<Ref<Image>> nextZone;
    std::vector<Ref<SceneObject>> nextZoneGlow;
    std::vector<AssetRef<Sprite>> zones;

    // Outcome screens and offers; their sequences belong to the level outcome, the bonus portal, the
    // tutorials and the rating request.
    Ref<UITransition> winRewardUI_TopProgress;
    Ref<UITransition> winRewardUI_MinTopProgress;
    Ref<UITransition> winRewardUI_TopActionA;
    Ref<Text> districtNameText;
    Ref<UITransition> winRewardUI_NextLevel;
    Ref<UITransition> winRewardUI_NextLevelLow;
    Ref<UITransition> winRewardUI_Continue;
    Ref<UITransition> winRewardUI_Restart;
    Ref<UITransition> winRewardUI_ClaimDirect;
    Ref<UITransition> loseUI;
    // The failure screen's line saying why the level was lost.
    Ref<Text> loseReasonText;
    Ref<UITransition> minLoseUI;
    Ref<UITransition> bonusLoseUI;
    Ref<UITransition> bonusLevelUI;
    Ref<UITransition> bonusLevelAlreadyCollectedUI;
    Ref<UITransition> mysteriousOfferUI;
    Ref<UITransition> collectablePowerUpUI;
    Ref<UITransition> ratingUI_A;
    Ref<UITransition> ratingUI_B;
    std::vector<Ref<Image>> stars = std::vector<Ref<Image>>(kStarCount);
    int rated = 0;
    Color unlockedColor{1, 0.82f, 0.2f, 1};
    Color notRatedColor{0.4f, 0.4f, 0.45f, 1};

    // The skin menu of one library: a slot per skin with its picture, selection frame, state colour and key
    // cost, the claim control, and the selected skin's live model on the reward display's menu stand.
    Ref<UITransition> skinMenuUI;
    std::vector<Ref<UITransition>> skinMenuSelection;
    std::vector<Ref<Image>> skinMenuImages;
    std::vector<Ref<Image>> skinMenuColors;
    std::vector<Ref<Text>> skinMenuKeyAmounts;
    std::vector<Ref<Image>> skinMenuKeys;
    Ref<Text> collectedKeys;
    Ref<UITransition> skinMenuClaimButton;
    Color claimedColor{0.3f, 0.85f, 0.4f, 1};
    AssetRef<Sprite> missingSkinImage;
    AssetRef<Sprite> lockedWithKeysSkinImage;
    // Run-time: the library on show, the selected slot (-1: none yet) and the skin whose model is on the stand.
    Skins::SkinType skinMenuType = Skins::SkinType::Gun;
    int currentSkinButton = -1;
    int currentDisplayedSkin = -1;

    void Awake() override;
    void OnDestroy() override;

    // A missing element logs "ui is null" and takes no time. Both return the transition's total
    // time in real seconds, children included.
    static float ShowUIElement(const Ref<UITransition>& showUI);
    static float HideUIElement(const Ref<UITransition>& hideUI);
    // Shows the element for popUpTime seconds of real time (popUpDuration for 0 or less). An element
    // that is up stays as it is; one on its way out is brought back for the new pop-up.
    void PopUpTransition(const Ref<UITransition>& popUpUI, float popUpTime);
    // The back panel (true) or the front cover (false) takes this colour; fades use opaque black.
    static void SetPanelColor(bool backPanel, Color newColor);

    void SetAlienCounter(int aliens);
    void UpdateAlienCounter(int aliensLeft);
    void SetProgressIndicators(int progress, int zone);
    // Shows or hides the crystal count with the reveal-gem control; the count's transition time.
    float ShowSmallGemCount(bool show);
    void UpdateChosenSkins();
    void CheckForNewSkins();
    void UpdateDistrictName(const std::string& districtName);

    int TargetLevel() const { return targetLevel; }
    // Also captions the go control with the zone's tile name.
    void TargetLevel(int zone) override;
    bool UIManagerBusy() const { return uiManagerIsbusy; }

    // Operations the interface's buttons are bound to.
    void StartLevel();
    void SelectTimeZoneUI(bool show);
    void SelectTimeZone();
    void MakeDecision(int decisionNo);
    void RewardAccepted();
    void RewardRejected();
    void UseBuyRevealGems();
    void RatingButtons(int rating);
    void CrossPromotion();
    void OpenSkinMenu(int skinType);
    void SkinSelectButton(int skinNo);
    void SkinMenuClaim();
    void SkinMenuBack();
    // Draws every slot for the library's skins: missing, locked behind keys, unclaimed or claimed.
    void SetUpSkins(Skins::SkinType skinType);
    // Marks the slot selected at once; a key skin that is unlocked but not claimed becomes claimed and saved.
    void SkinSelectInstant(int skinNo);

    // The "Miss" marker at a screen point (pixels), placed at the matching canvas point.
    void MissRiser(Vec2 screenPos) override;
    // A screen point in canvas units, scaled by the canvas rectangle over the screen size.
    Vec2 ScreenToCanvas(Vec2 screenPos) const;

    // What a speaker adds as each line starts (an animation, an expression, a picture); may be empty.
    using LineStart = std::function<void(const Dialogue& line, int index)>;
    // The speech panel protocol every speaker follows: its name, its lines typed out one by one, each
    // ended by its time limit (game time) or a touch, then the panel hidden. Await it or start it on
    // the speaker, so it ends with the speaker.
    static Sequence SpeechSequence(std::string speakerName, std::vector<Dialogue> lines, LineStart onLine);

    // The speech panel and the crystal counters as the boss sequences drive them.
    void SetSpeakerName(const std::string& name) override;
    void ClearSpeech() override;
    void Speak(const std::string& speech) override;
    float ShowSpeechPanel() override;
    float HideSpeechPanel() override;
    float ShowLargeCrystalCount(bool show) override;
    void UpdateLargeCrystalCount(int count) override;
    float ShowSmallCrystalCount(bool show) override { return ShowSmallGemCount(show); }

    static void DescribeFields(FieldTable<UIControl>& t);

private:
    Sequence StartLevelSequence();
    Sequence OpenTimeZoneSequence();
    Sequence CloseTimeZoneSequence();
    Sequence ZoneJumpSequence();
    Sequence PopUp(Ref<UITransition> element, float seconds);
    Sequence OpenSkinMenuSequence();
    Sequence SkinSelect(int skinNo);
    Sequence SkinMenuClaimSequence();
    Sequence SkinMenuBackSequence();
    // Colours the selected slot and, for a claimed skin, chooses it and hides the claim control.
    void ShowSlotState(int skinNo, bool claimed);
    // Frames the slot as selected and gives every other slot its designer colour back, so a colour left by
    // the other library's menu does not mark a slot of this one.
    void MarkSelectedSlot(int skinNo);

    bool uiManagerIsbusy = false;
    // The slots' state images as designed, taken the first time the menu draws them.
    std::vector<Color> slotColours;
    // Counts closings of the selection, so an opening that was closed during its show does not then
    // hand the controls to a map that is gone.
    int timeZoneCloses = 0;
};

}  // namespace zv
