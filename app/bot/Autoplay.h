#pragma once

#include "PlayRecord.h"
#include "ScreenView.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {
class Button;
class Camera;
class HeadlessHost;
class HeadlessAnalyticsService;
class LevelControl;
class SceneObject;
}  // namespace zv

namespace zv::app {

// A player made of code. It plays the campaign through the pointer alone, as a person would: taps
// the interface's buttons, holds to scan and sweeps the scanner over each person on the screen,
// reads the body the window reveals, taps the tool-change control, and taps the people it saw to
// be aliens (or carrying a parasite). What it knows comes from the screen (ScreenView), never from
// the characters' own records: people are followed from frame to frame as they walk, and a scanner
// window that stays dark sends it after the jammer in sight.
class Autoplay {
public:
    struct Options {
        // Level outcomes to play; 0 plays to the end of the campaign (its last level, the final containment).
        int levels = 0;
        // A level that has not ended after this many frames counts as lost.
        int frameBudgetPerLevel = 60 * 60 * 10;
        // Called after every frame the bot steps, for watching the play (the offscreen screenshot);
        // the bot's own play does not depend on it.
        std::function<void()> afterFrame;
        // Called just before each frame the bot steps (a benchmark counting what the frame allocates).
        std::function<void()> beforeFrame;
    };

    struct Outcome {
        int levelNumber = 0;
        std::string sceneName;
        bool victory = false;
        uint64_t frames = 0;
        bool timedOut = false;
        // The scanner collected this level's crystal during the play.
        bool crystalCollected = false;
        // What was played: sections scanned or shot in, the level's aliens zapped.
        int sections = 0;
        int aliensZapped = 0;
        // Aliens of a section a bonus level's return skipped (counted done by the level, never zapped).
        int aliensLeftBehind = 0;
        // A won level that held the Zozez Evur's containment: "contained" or "escaped", as the cell showed it, and
        // the crystals collected over the campaign by then. Empty for every other level.
        std::string ending;
        int crystalsHeld = 0;
    };

    Autoplay(HeadlessHost& host, Options options);

    // Starts the game from the splash scene and waits for the saved progress's level to load; false, with
    // a message, when none does.
    bool Start();
    // Starts the game and plays; one line per outcome goes to `out`.
    // 0 when every level played was won and every save reached the disk.
    int Run(std::FILE* out);
    // The game is already running: plays one level to its outcome.
    Outcome PlayLevel();
    const std::vector<Outcome>& Outcomes() const { return outcomes; }
    // The bonus levels played on the way, each once its outcome is in.
    const std::vector<Outcome>& BonusOutcomes() const { return bonusOutcomes; }
    // What the outcome line says was played, after everything else on it.
    static std::string PlayedSuffix(const Outcome& o);
    // Frames stepped and the wall time spent inside them (the game's own work, not the bot's looking).
    uint64_t LogicFrames() const { return logicFrames; }
    double LogicSeconds() const { return logicSeconds; }

private:
    enum class Kind { Unknown, Alien, Parasite, Citizen };

    struct Known {
        Ref<SceneObject> person;
        Kind kind = Kind::Unknown;
        // Frames spent trying to see this person without a verdict.
        int scanTries = 0;
        uint64_t lastTap = 0;
        int taps = 0;
    };

    // Where a person was last seen on the screen and how fast it moves there, in pixels per frame.
    struct Motion {
        Ref<SceneObject> person;
        Vec2 center{0, 0};
        Vec2 velocity{0, 0};
        uint64_t frame = 0;
    };

    // A jamming device the bot has gone for.
    struct Device {
        Ref<SceneObject> object;
        uint64_t lastTap = 0;
        int taps = 0;
    };

    // Steps one frame and watches for the level's outcome.
    void Step(int frames = 1);
    bool LevelOver() const { return outcomeSeen; }
    bool SectionChanged() const;
    void ForgetSection();
    Known& Remember(SceneObject* person);
    Known* Find(const SceneObject* person);

    Camera* ViewCamera() const;
    // What the screen shows now; people's movement since they were last seen is noted on the way.
    ScreenView See();
    void Track(const ScreenView& view);
    // A person's screen velocity, zero when not seen moving lately.
    Vec2 VelocityOf(const SceneObject* person) const;
    // Where a person's rectangle will be by the time a tap started now lands.
    ScreenView::Rect Ahead(const ScreenView::Person& person, float frames) const;
    // A jammer in the open that is still worth a tap; null when none.
    const ScreenView::Body* JammerInSight(const ScreenView& view);
    bool TapJammer(const ScreenView& view);
    // Learns what the screen shows of the people under the windows and of bodies in the open.
    void Learn(const ScreenView& view);

    // Taps the interface button a player would pick; false when none is offered.
    bool TapInterface();
    // The interface's button, or else, once a screen has sat still a while, a tap on an empty spot.
    bool TapThrough();
    void Tap(Vec2 at, int holdFrames = 2);
    bool TapToolChange();
    void ScanCrowd();
    void ShootAliens();
    // Turns the view by holding at a screen edge (scanning) or dragging (shooting).
    void LookAround();
    // Where a tap lands on the person and on nobody else nearer; false when it is covered.
    bool ClearTapPoint(const ScreenView& view, const ScreenView::Person& target, Vec2& point) const;
    // The same for any screen rectangle (a device), clear of every person.
    bool ClearTapPoint(const ScreenView& view, const ScreenView::Rect& rect, const SceneObject* self, float depth,
                       Vec2& point) const;
    // Crystals (CrystalPlay.cpp): a crystal seen through the window is held under it until it is collected.
    // True while the finger is busy with one; the caller's frame has been stepped.
    bool FollowCrystal(const ScreenView& view);
    // Once a section, before the gun comes out: the window swept across the view, looking for a crystal.
    void SweepForCrystal();
    // An enemy the gun did not reach after a few taps (another section's crowd): the scanner and the gun leave
    // it be, so it neither holds the gun out nor stops the look for the section's own.
    static bool OutOfReach(const Known& k, const ScreenView::Person& seen);
    // A far, small figure with others close around it: a tap would likely hit one of them.
    bool TooCrowdedToTap(const ScreenView& view, const ScreenView::Person& target) const;
    // Known enemies of this section that are alive but nowhere on the screen.
    bool EnemyOutOfSight(const ScreenView& view) const;
    Vec2 ScreenSize() const;
    Vec2 ClampToScreen(Vec2 p) const;
    bool OnInterface(Vec2 p) const;
    ScreenView::Rect ToolChangeRect() const;
    // The boss levels' play (BossPlay.cpp). A person not yet read who has come this close is running at
    // the player: the scanner comes out for it before anyone else.
    const ScreenView::Person* ThreatInSight(const ScreenView& view);
    // Taps through the lines of the speech panel as a reader would; false when no panel is up.
    bool ReadDialogue();
    // The ending the level's containment cell shows: "contained" (its contained sign up), "escaped" (its door broken
    // or its insufficient-power sign up), or empty when the level has no cell or it showed neither.
    static std::string ContainmentEnding();
    // After a win: the ending of the level's containment cell, waited for while the cell is still at work; empty at
    // once for a level without one.
    std::string AwaitContainmentEnding();
    // Tutorials (TutorialPlay.cpp). While the find hint is up, the person it outlines is the one to scan, held
    // under the window a while as the hint asks; null when there is none (or it has been held long enough).
    const ScreenView::Person* FollowHint(const ScreenView& view);
    // What a tutorial asks of the player while it holds the controls: the power-up pressed when its panel
    // points at it. False when nothing is asked.
    bool TutorialChores();
    // A crystal shown in the open (the power-up revealed it): the window is taken to it and held there until it
    // is collected. True when the finger was spent on one (it is up again).
    bool HuntShownCrystal(const ScreenView& view);

    // The bonus detour (BonusPlay.cpp). While scanning with the finger down: a portal the window shows is held
    // under the window until it is collected; true when the hold was spent on a portal (the finger is up).
    bool HoldOnPortal(const ScreenView& view);
    // The portal's offer: entered when its key is not won yet (the bonus level is then played and the regular
    // level picked up again), declined when the screen says the key is won. False when no offer is up.
    bool AnswerPortalOffer();
    void PlayBonusLevel();
    // A lost bonus level's revive: the advert watched to its end. False when no revive was on offer.
    bool TakeRevive();
    // The interface button whose label holds the word and that would take a press; null when none.
    Button* OfferedButton(std::string_view word) const;

    // What a zone offers besides its levels (ZonePlay.cpp): true when the bot did something on the screen.
    bool ZoneChores();
    void ChooseNewestSkin(int skinType);
    // Opens the skin menu of that type (it opens on a new skin, and selecting a key's skin chooses it), chooses the
    // newest skin owned when asked, and goes back to the start screen.
    void OpenSkinMenu(int skinType, bool chooseNewest);
    // A skin keys unlocked, shown as new at the start screen of a zone's first three levels, is tried there.
    bool TryNewKeySkins();
    // The skin of that type the funnel offered last in this zone before the current level; -1 for none.
    static int ZoneOfferedSkin(int skinType);
    void PickNextZone();
    // Taps the button on top that is bound to this operation, waiting up to waitFrames for it to come up;
    // false when none is on offer.
    bool TapButton(std::string_view method, std::optional<int> intArg = std::nullopt, int waitFrames = 0);
    bool WaitFor(const std::function<bool()>& condition, int frames);

    HeadlessHost& host;
    Options options;
    HeadlessAnalyticsService* analytics = nullptr;
    size_t analyticsSeen = 0;
    bool outcomeSeen = false;
    bool outcomeVictory = false;
    int outcomeLevel = 0;

    Ref<LevelControl> level;
    int section = -1;
    std::vector<Known> known;
    std::vector<Motion> motions;
    // Where each person is in `known` and `motions`: what the bot looks up for every person it sees.
    std::unordered_map<const SceneObject*, size_t> knownIndex, motionIndex;
    std::vector<Device> devices;
    // The scanner's window stayed dark while held: something jams it.
    bool screenDark = false;
    int searchRounds = 0;
    uint64_t levelFrames = 0;
    int lookAroundTurn = 0;
    int idleRounds = 0;
    int coveredRounds = 0;
    // This section's crystal hunt: swept for already, and frames spent holding one.
    bool crystalSwept = false;
    int crystalFrames = 0;
    // Frames spent holding the window over an outlined person this section.
    int hintFrames = 0;
    int shownCrystalFrames = 0;
    Vec2 finger{0, 0};
    // The button about to be pressed and for how many frames it has been on offer.
    Ref<Button> buttonCandidate;
    int buttonSettled = 0;
    int quietFrames = 0;
    // Frames the speech panel's current line has been up.
    int dialogueFrames = 0;
    std::string dialogueLine;
    std::vector<Outcome> outcomes;
    std::vector<Outcome> bonusOutcomes;
    std::FILE* printTo = nullptr;
    // Portals whose offer was answered in this visit of their level, and the one being held on.
    std::vector<Ref<SceneObject>> portalsAnswered;
    Ref<SceneObject> portalHeld;
    int portalHoldTries = 0;
    int offerSettled = 0;

    // The zone visit (levels completed / levels per zone) whose skin menu has been seen, and whether the
    // zone after a finished one has been picked since the last level played.
    int skinMenuVisit = -1;
    bool zonePicked = false;
    // The level start (levels completed) at which new skins were last tried.
    int newSkinVisit = -1;
    uint64_t logicFrames = 0;
    double logicSeconds = 0;
    PlayRecord record;
};

}  // namespace zv::app
