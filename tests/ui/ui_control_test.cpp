/*
 * Steps a UIControl through simulated frames and checks the screens, pictures, counters and
 * control modes it changes. The base fixture puts it on a canvas, helpers build transitions and
 * buttons wired to it by method name, and two derived fixtures add the time zone menu and the
 * speech panel. A test typically assigns elements to the control's fields, calls an operation or
 * clicks a button, steps for the transition times and reads the scene back. The decision event,
 * the time scale and the riser pool are static, so a test's changes there must be undone before
 * the next one.
 */
#include "core/CatalogueFixture.h"

#include "audio/Pools.h"
#include "core/GameTypes.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/HeadlessStoreService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MapControl.h"
#include "ui/ScoreRiser.h"
#include "ui/TimeZone.h"
#include "ui/UIControl.h"

#include <string>
#include <vector>

using namespace zv;
using namespace zv::test;

namespace {

// A screen that asks yes or no, the way every offer does: store -1, subscribe, show, wait for an
// answer, hide and wait, unsubscribe.
class Asker : public Component {
public:
    Ref<UITransition> screen;
    // -2 means Ask has not started, -1 that it waits for an answer, and 0 or more is the answer
    // itself.
    int decision = -2;
    bool done = false;

    void OnDecisionMade(int inDecision) { decision = inDecision; }
    // Covers an asker that is removed while Ask still waits: the event is static and outlives the
    // component. After a finished Ask the subscription is already gone and there is nothing left
    // to remove.
    void OnDisable() override { UIControl::OnDecisionMade.Unsubscribe(this, &Asker::OnDecisionMade); }

    Sequence Ask() {
        // Reset before anything is shown, or an answer left from an earlier question would end the
        // wait below at once.
        decision = -1;
        UIControl::OnDecisionMade.Subscribe(this, &Asker::OnDecisionMade);
        // ShowUIElement starts the transition and returns its length in seconds. Waiting in real
        // time keeps the sequence moving even when the game's time scale is 0.
        co_await Wait::RealSeconds(UIControl::ShowUIElement(screen));
        // 0 is a valid answer (decline), so the wait ends at 0 or above and not just at a positive
        // number.
        co_await Wait::Until([this] { return decision >= 0; });
        co_await Wait::RealSeconds(UIControl::HideUIElement(screen));
        UIControl::OnDecisionMade.Unsubscribe(this, &Asker::OnDecisionMade);
        // Set last, so a true value also tells the test that the hide wait is over and the
        // subscription is gone.
        done = true;
    }
};

}  // namespace

// Gives each test a fresh UIControl on a canvas of its own. Elements hang below that canvas unless
// a test names another parent.
class UIControlTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        RegisterGameTypes();
        SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // Added last, so the control finds the RectTransform and Canvas already on its object.
        ui = canvas->AddComponent<UIControl>();
    }
    void TearDown() override {
        // The time scale is global. A test that pauses the game with 0 would otherwise leave the
        // clock stopped for the tests after it.
        Time::SetTimeScale(1);
        CatalogueFixture::TearDown();
        // The pool's factory captures the test's locals by reference, so the pool must not live on
        // into another test.
        Pools::missRiserPool.reset();
    }

    // Builds a screen that is hidden by default. With active set it is marked to show on start and
    // then switched on, which is how a test begins with a screen already up.
    UITransition* Element(const std::string& name, float time, bool active = false, SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent ? parent : ui->Owner());
        // Switched off before the components go on, so that the transition time and showOnStart
        // are set before the element first becomes active.
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* e = o->AddComponent<UITransition>();
        e->transitionTime = time;
        if (active) {
            e->showOnStart = true;
            o->SetActive(true);
        }
        return e;
    }
    // Makes a button whose click calls a method of the UIControl, found by its name. Both
    // arguments are stored whatever the method takes: ButtonOn(screen, "MakeDecision", 3) stores 3
    // and false.
    Button* ButtonOn(UITransition* screen, const std::string& method, int intArg = 0, bool boolArg = false) {
        SceneObject* o = Make(method + " Button", screen->Owner());
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        Button::Call call;
        call.target = ui;
        call.method = method;
        call.intArg = intArg;
        call.boolArg = boolArg;
        b->onClick.push_back(call);
        return b;
    }
    // Fully in: active along with its parents, no transition running, and the last direction was
    // in. An element still growing is therefore neither Shown nor Hidden.
    static bool Shown(const UITransition* e) { return e->Owner()->ActiveInHierarchy() && !e->inProgress && e->show; }
    // Looks at the object's own flag alone. An element that is still on its way out is not Hidden
    // yet, and one that is merely under a switched-off parent does not count either.
    static bool Hidden(const UITransition* e) { return !e->Owner()->ActiveSelf(); }

    UIControl* ui = nullptr;
};

// The first control keeps UIControl::inst. The newcomer takes its whole object with it, not just
// the component, which is why the name can no longer be found after one frame.
TEST_F(UIControlTest, ASecondControllerRemovesItself) {
    auto* second = Make("Second Canvas")->AddComponent<UIControl>();
    SceneObject* secondObject = second->Owner();
    Step();
    EXPECT_EQ(UIControl::inst.Get(), ui);
    EXPECT_EQ(scene->Find("Second Canvas"), nullptr);
    (void)secondObject;
}

struct DecisionCase {
    const char* name;
    int sent;
    // What a listener should make of the number: anything above 0 is a yes, so 3 accepts just as 1
    // does.
    bool accepted;
};

TEST_F(UIControlTest, DecisionScreenAcceptAndDecline) {
    const DecisionCase cases[] = {{"decline", 0, false}, {"accept", 1, true}, {"accept with another number", 3, true}};
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        UITransition* screen = Element("Offer", 0.25f);
        Button* no = ButtonOn(screen, "MakeDecision", 0);
        // The decline case sends 0, which is already the other button's number, so here the accept
        // button gets 1 to keep the two apart.
        Button* yes = ButtonOn(screen, "MakeDecision", c.sent == 0 ? 1 : c.sent);
        auto* asker = Make("Asker")->AddComponent<Asker>();
        asker->screen = screen;
        asker->StartSequence(asker->Ask());
        // 0.25 s is 15 frames; the extra one lets the transition finish before the check.
        Step(Frames(0.25f) + 1);
        ASSERT_TRUE(Shown(screen));
        EXPECT_EQ(asker->decision, -1) << "nothing is decided until a control is pressed";

        EXPECT_TRUE(c.accepted ? yes->Click() : no->Click());
        // Read without a step in between: the click has to reach the subscriber synchronously.
        EXPECT_EQ(asker->decision, c.sent);
        EXPECT_EQ(asker->decision > 0, c.accepted);
        // The sequence needs a frame to notice the answer, then the 15 frames of the hide, then a
        // moment to run its last lines.
        Step(Frames(0.25f) + 2);
        EXPECT_TRUE(asker->done);
        EXPECT_TRUE(Hidden(screen));
        EXPECT_EQ(UIControl::OnDecisionMade.Count(), 0) << "the screen's subscriber leaves when it closes";
        Component::Destroy(asker->Owner());
        Component::Destroy(screen->Owner());
        // Lets both objects go before the next pass makes another Offer and Asker.
        Step();
    }
    ui->MakeDecision(1);  // nobody listening: nothing happens
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// With 8 icons: 3 aliens show icons 0-2 untagged and hide the rest; 1 left ticks icons 1 and 2.
TEST_F(UIControlTest, AlienCounterShowsTheSectionsAliensAndTicksTheGoneOnes) {
    SceneObject* row = Make("Counters", ui->Owner());
    row->SetActive(false);
    ui->counterParent = row;
    for (int i = 0; i < 8; ++i) {
        UITransition* icon = Element("Alien", 0.1f, false, row);
        // The tick is a child of its icon, so hiding the icon takes the tick out of view as well.
        UITransition* tick = Element("Check", 0.1f, false, icon->Owner());
        ui->alienCounters.emplace_back(icon, tick, i);
    }
    // Draws the row as text: '-' for a hidden icon, 'o' for a visible one and 'x' for a visible
    // one with its tick. An icon that is still shrinking counts as visible until its object is
    // switched off.
    auto icons = [&] {
        std::string s;
        for (const AlienCounter& c : ui->alienCounters)
            s += !c.alien->Owner()->ActiveInHierarchy() ? '-' : (c.check->Owner()->ActiveInHierarchy() ? 'x' : 'o');
        return s;
    };
    ui->SetAlienCounter(3);
    // The row was switched off above, so the counter itself has to bring it up.
    EXPECT_TRUE(row->ActiveSelf());
    Step(10);
    EXPECT_EQ(icons(), "ooo-----");
    // The argument is how many aliens are left, not how many are gone. With 3 shown and 1 left,
    // icons 1 and 2 get ticks; no frame passes before the check, so the ticks must be switched on
    // at once.
    ui->UpdateAlienCounter(1);
    EXPECT_EQ(icons(), "oxx-----");
    ui->UpdateAlienCounter(0);
    EXPECT_EQ(icons(), "xxx-----");

    // A new section straight after clearing the row: icons still shrinking turn back.
    ui->SetAlienCounter(0);
    // Two frames into a hide of 0.1 s, or 6 frames, so the icons are caught half-way when the new
    // count arrives.
    Step(2);
    ui->SetAlienCounter(2);
    Step(10);
    // The old ticks have to be gone too: a row reading "xx------" would mean the last section's
    // ticks were carried over.
    EXPECT_EQ(icons(), "oo------");
}

TEST_F(UIControlTest, ProgressIndicatorsGlowAndZonePictures) {
    // The sprites are all blank, so the checks below compare pointers to tell which picture an
    // image got.
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int z = 0; z < 4; ++z) {
        pictures.push_back(std::make_shared<Sprite>());
        ui->zones.emplace_back(pictures.back());
    }
    auto image = [&](const std::string& name) { return Make(name, ui->Owner())->AddComponent<Image>(); };
    // Two images for the current zone, because the list may hold several and every one of them
    // must change.
    ui->currentZone = {image("Current A"), image("Current B")};
    ui->nextZone = {image("Next")};
    SceneObject* glow = Make("Glow", ui->Owner());
    ui->nextZoneGlow = {glow};
    SceneObject* markerObject = Make("Marker", ui->Owner());
    markerObject->SetActive(false);
    markerObject->AddComponent<RectTransform>();
    markerObject->AddComponent<Image>();
    auto* marker = markerObject->AddComponent<UIProgressIndicator>();
    ui->uiProgressIndicators = {marker};

    // current and next are indices into pictures. The expected next fits the given zone plus one,
    // even for an unknown zone: -1 gives 0, while 9 gives 10, which is past the four pictures and
    // falls back to 1.
    struct Case {
        int progress, zone;
        bool glow;
        int current, next;
    };
    // Past the last zone the next picture is zone 1's; an unknown zone shows zone 0.
    const Case cases[] = {
        {2, 1, false, 1, 2}, {6, 0, true, 0, 1}, {3, 3, false, 3, 1}, {0, 9, false, 0, 1}, {0, -1, false, 0, 0}};
    // The cases run on the same control in turn, so the glow lit at progress 6 must be put out
    // again by the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " in zone " << c.zone);
        ui->SetProgressIndicators(c.progress, c.zone);
        EXPECT_EQ(glow->ActiveSelf(), c.glow);
        EXPECT_EQ(marker->currentPosition, c.progress);
        for (const Ref<Image>& i : ui->currentZone) EXPECT_EQ(i->sprite.Get(), pictures[c.current].get());
        EXPECT_EQ(ui->nextZone[0]->sprite.Get(), pictures[c.next].get());
    }
}

struct GemCountCase {
    int completed, sections;
    bool revealShown;
};

// Completing two levels is enough by itself. With one level done a section of the next is needed
// as well, and sections without a completed level do not count: {0, 2} stays hidden while {1, 1}
// shows.
TEST_F(UIControlTest, RevealGemControlComesOnceTheFirstLevelIsUnderWay) {
    const GemCountCase cases[] = {{0, 0, false}, {0, 2, false}, {1, 0, false},
                                  {1, 1, true},  {2, 0, true},  {7, 0, true}};
    ui->gemCountUI_Small = Element("Gem Count", 0.2f);
    ui->revealGemUI = Element("Reveal Gem", 0.2f);
    // Both badges sit inside the reveal control, so they are visible only while it is.
    ui->revealGemUnlimitedUI = Element("Unlimited", 0.1f, false, ui->revealGemUI->Owner());
    ui->revealGemsInProgressUI = Element("In Progress", 0.1f, false, ui->revealGemUI->Owner());
    for (const GemCountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " levels, " << c.sections << " sections");
        catalogue->totalLevelsCompleted = c.completed;
        catalogue->levelSectionsCompleted = c.sections;
        // The call returns the transition time for the caller to wait on. Here that is 0.2 s, or
        // 12 frames, and the 15 stepped below cover it.
        EXPECT_FLOAT_EQ(ui->ShowSmallGemCount(true), 0.2f);
        Step(15);
        EXPECT_TRUE(Shown(ui->gemCountUI_Small.Get()));
        EXPECT_EQ(ui->revealGemUI->Owner()->ActiveSelf(), c.revealShown);
        if (c.revealShown) {
            EXPECT_TRUE(ui->revealGemUnlimitedUI->Owner()->ActiveInHierarchy());
            EXPECT_FALSE(ui->revealGemsInProgressUI->Owner()->ActiveSelf());
        }
        // Hiding also runs in the cases where the reveal control was not up, and must leave it
        // hidden.
        EXPECT_FLOAT_EQ(ui->ShowSmallGemCount(false), 0.2f);
        Step(15);
        EXPECT_TRUE(Hidden(ui->gemCountUI_Small.Get()));
        EXPECT_TRUE(Hidden(ui->revealGemUI.Get()));
    }
    // While a gem scan runs the badge says so.
    catalogue->totalLevelsCompleted = 3;
    // Set while everything is hidden, so the badge is chosen when the count is next shown.
    game->scanningForGems = true;
    ui->ShowSmallGemCount(true);
    Step(15);
    EXPECT_TRUE(ui->revealGemsInProgressUI->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(ui->revealGemUnlimitedUI->Owner()->ActiveSelf());
}

TEST_F(UIControlTest, RatingStarsAndPanelColours) {
    // Every star slot is filled first, because the rating colours all of them, those above the
    // rating included.
    for (int i = 0; i < UIControl::kStarCount; ++i) ui->stars[i] = Make("Star", ui->Owner())->AddComponent<Image>();
    ui->RatingButtons(3);
    EXPECT_EQ(ui->rated, 3);
    for (int i = 0; i < UIControl::kStarCount; ++i)
        EXPECT_EQ(ui->stars[i]->color, i < 3 ? ui->unlockedColor : ui->notRatedColor) << i;

    ui->foregroundPanel = Element("Foreground", 0.3f);
    ui->foreGroundImage = ui->foregroundPanel->Owner()->AddComponent<Image>();
    ui->backgroundPanel = Element("Background", 0.3f);
    // A static call that reaches the control through UIControl::inst. false picks the foreground
    // panel and true the background one, and the colour's alpha becomes that panel's alphaTarget.
    UIControl::SetPanelColor(false, Color{0, 0, 0, 1});
    EXPECT_EQ(ui->foreGroundImage->color, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ui->foregroundPanel->alphaTarget, 1);
    UIControl::SetPanelColor(true, Color{0.2f, 0.3f, 0.4f, 0.5f});  // no back image: only the panel's alpha
    EXPECT_FLOAT_EQ(ui->backgroundPanel->alphaTarget, 0.5f);
}

TEST_F(UIControlTest, PopUpsStayTheirTimeInRealTimeAndAreNotRestartedWhileUp) {
    // The stay used when a caller passes -1.
    ui->popUpDuration = 1;
    UITransition* toast = Element("Toast", 0.2f);
    Time::SetTimeScale(0);
    ui->PopUpTransition(toast, -1);
    Step(Frames(0.5f));
    ui->PopUpTransition(toast, 5);  // up: neither restarted nor extended
    // 30 + 29 = 59 frames since the pop-up began, one short of its 60.
    Step(Frames(0.5f) - 1);
    EXPECT_TRUE(toast->show) << "still up just before its second is over";
    Step(2);
    EXPECT_FALSE(toast->show) << "hides after popUpDuration of real time, though the game is paused";
    // Five frames into the 12 of the hide, so the object is still active but no longer meant to be
    // shown.
    Step(5);
    ASSERT_TRUE(toast->Owner()->ActiveInHierarchy()) << "half-way out";
    // On its way out the earlier pop-up is over: a new one brings it back instead of being lost.
    ui->PopUpTransition(toast, 0.5f);
    Step(Frames(0.2f));
    EXPECT_TRUE(Shown(toast));
    // Covers the half second of the second pop-up and its 0.2 s way out, with two frames to spare.
    Step(Frames(0.5f) + Frames(0.2f) + 2);
    EXPECT_TRUE(Hidden(toast));
}

TEST_F(UIControlTest, MissRiserLandsOnTheMatchingCanvasPoint) {
    // With scaling on, screen pixels and canvas units may differ, so the point has to be converted
    // and cannot just be copied.
    ui->Owner()->GetComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    ui->Owner()->GetComponent<Canvas>()->referenceResolution = {1080, 1920};
    ui->rect = ui->Owner()->GetComponent<RectTransform>();
    SceneObject* made = nullptr;
    // The factory hands its object out through made, which lets the test look at the riser the
    // control took.
    Pools::missRiserPool = std::make_unique<ObjectPool>([&]() -> SceneObject* {
        made = Make("Miss", ui->Owner());
        auto* r = made->AddComponent<RectTransform>();
        // Anchored to the canvas corner, so positions count from (0, 0) and not from the middle.
        r->anchorMin = r->anchorMax = {0, 0};
        made->AddComponent<Text>();
        made->AddComponent<ScoreRiser>();
        return made;
    });
    // The far corner of the screen must land on the far corner of the canvas, so the expected
    // point is simply the canvas size and no scale has to be worked out here.
    const Vec2 screen = Canvas::ScreenSize();
    ui->MissRiser(screen);
    ASSERT_TRUE(made);
    const Vec2 canvas = ui->rect->Size();
    EXPECT_NEAR(made->GetComponent<ScoreRiser>()->startPos.x, canvas.x, 1e-3);
    EXPECT_NEAR(made->GetComponent<ScoreRiser>()->startPos.y, canvas.y, 1e-3);
    EXPECT_EQ(made->GetComponent<Text>()->GetText(), "Miss");
    EXPECT_EQ(made->GetComponent<Text>()->fontSize, 64);

    // No pool at all: logged by the pool, and nothing else happens.
    Pools::missRiserPool.reset();
    ui->MissRiser({10, 10});
    EXPECT_TRUE(log.Contains(Log::Level::Error, "there is no pool"));
}

// Adds the start screen, the zone button, the selection, the refusal and the cover, each with a
// transition time of its own. The differing times let a test tell from the frame count which step
// it has reached.
class TimeZoneTest : public UIControlTest {
protected:
    void SetUp() override {
        UIControlTest::SetUp();
        levelStart = Element("Level Start", 0.3f, true);
        zoneButton = Element("Select Time Zone", 0.1f, true);
        selection = Element("Select Time Zone UI", 0.4f);
        selectText = Make("Go Text", selection->Owner())->AddComponent<Text>();
        warning = Element("Find Gem Warning", 0.1f);
        cover = Element("Foreground", 0.25f);
        cover->Owner()->AddComponent<Image>();
        ui->levelStartUI = levelStart;
        ui->selectTimeZoneButton = zoneButton;
        ui->selectTimeZoneUI = selection;
        ui->selectLevelText = selectText;
        ui->findGemWarning = warning;
        ui->foregroundPanel = cover;
        ui->foreGroundImage = cover->Owner()->GetComponent<Image>();
        // A known starting mode, so a later ChoosingLevel can only come from the menu.
        GameControl::SetMode(GameControl::GameMode::StopControls);
        // After this frame the two elements marked to show on start count as Shown, and tests rely
        // on that without stepping again.
        Step();
    }
    // Open the selection and wait for it to be up: start screen out (0.3 s), then the screen in (0.4 s).
    void Open() {
        ui->SelectTimeZoneUI(true);
        // 18 frames for the start screen plus 24 for the selection, and two to spare.
        Step(Frames(0.3f) + Frames(0.4f) + 2);
    }

    UITransition* levelStart = nullptr;
    UITransition* zoneButton = nullptr;
    UITransition* selection = nullptr;
    UITransition* warning = nullptr;
    UITransition* cover = nullptr;
    Text* selectText = nullptr;
};

TEST_F(TimeZoneTest, OpenAndCloseTheSelection) {
    ui->SelectTimeZoneUI(true);
    EXPECT_TRUE(ui->UIManagerBusy());
    ui->StartLevel();  // ignored while the menu sequence runs
    // The start screen's 0.3 s decides here; the zone button leaves at the same time and needs
    // just 0.1 s.
    Step(Frames(0.3f) + 1);
    EXPECT_TRUE(Hidden(levelStart));
    EXPECT_TRUE(Hidden(zoneButton));
    // Busy ends when the selection begins to come up, not when it is fully in. The controls are
    // handed over later still, once it is up.
    EXPECT_FALSE(ui->UIManagerBusy());
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::StopControls) << "not before the screen is up";
    Step(Frames(0.4f) + 1);
    EXPECT_TRUE(Shown(selection));
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::ChoosingLevel);

    ui->SelectTimeZoneUI(false);
    // Closing takes the controls back at once, before any frame has passed, so the map gets no
    // input while it leaves.
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::StopControls);
    Step(Frames(0.4f) + Frames(0.3f) + 2);
    EXPECT_TRUE(Hidden(selection));
    EXPECT_TRUE(Shown(levelStart));
    EXPECT_TRUE(Shown(zoneButton));
    EXPECT_FALSE(ui->UIManagerBusy());
}

// Closed while it is still coming up: the controls must not be handed to a map that has gone.
TEST_F(TimeZoneTest, ClosingDuringTheOpeningShowLeavesTheControlsStopped) {
    ui->SelectTimeZoneUI(true);
    // Five frames into the 24-frame show of the selection.
    Step(Frames(0.3f) + 5);
    // If the opening were still busy, the close below would test a different stage from the one
    // meant.
    ASSERT_FALSE(ui->UIManagerBusy());
    ui->SelectTimeZoneUI(false);
    Step(Frames(0.4f) + Frames(0.3f) + 5);
    EXPECT_TRUE(Hidden(selection));
    EXPECT_TRUE(Shown(levelStart));
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::StopControls);
}

TEST_F(TimeZoneTest, NoMapWhileAGemIsBeingRevealed) {
    game->revealingGem = true;
    ui->SelectTimeZoneUI(true);
    // The refusal starts no menu sequence: the warning appears at once and the start screen stays
    // where it is.
    EXPECT_FALSE(ui->UIManagerBusy());
    EXPECT_TRUE(warning->Owner()->ActiveSelf());
    EXPECT_TRUE(Shown(levelStart));
    Step(Frames(4.0f) - 2);
    EXPECT_TRUE(warning->show) << "the refusal stays up for 4 s";
    // 238 frames have passed, so these 10 take it to 248: past the 240 of the stay and the 6 of
    // the hide.
    Step(Frames(0.1f) + 4);
    EXPECT_TRUE(Hidden(warning));
}

TEST_F(TimeZoneTest, TheGoCaptionNamesTheChosenTile) {
    SceneObject* mapObject = Make("Map");
    auto* map = mapObject->AddComponent<MapControl>();
    for (const char* name : {"Stone Age", "Ancient Egypt"}) {
        auto* tile = Make(name, mapObject)->AddComponent<TimeZone>();
        tile->tileName = name;
        map->timeZones.emplace_back(tile);
    }
    level->mapControl = map;
    // With an argument TargetLevel stores the zone and writes the caption; without one it returns
    // the stored zone. Index 1 is the second tile.
    ui->TargetLevel(1);
    EXPECT_EQ(ui->TargetLevel(), 1);
    EXPECT_EQ(selectText->GetText(), "Go to Ancient Egypt");
    // Past the two tiles there is no name to add, so the caption keeps just its opening words.
    ui->TargetLevel(5);
    EXPECT_EQ(selectText->GetText(), "Go to ");
}

// Two taps on the go control start one jump: one fade, one load of the chosen zone.
TEST_F(TimeZoneTest, ADoubleTapOnGoStartsOneZoneJump) {
    catalogue->levelFunnels = {Funnel(12)};
    UseBuildList(12);
    ASSERT_TRUE(StartCatalogue());
    Open();
    ui->TargetLevel(1);
    Button* go = ButtonOn(selection, "SelectTimeZone");
    ASSERT_TRUE(go->Click());
    EXPECT_EQ(GameControl::CurrentMode(), GameControl::GameMode::StopControls);
    // Three frames on, the second tap arrives while the selection is still closing.
    Step(3);
    // The result is left unchecked on purpose: what matters is that the outcome below is that of a
    // single jump.
    go->Click();
    Step(Frames(0.4f) + 1);
    EXPECT_TRUE(Hidden(selection));
    EXPECT_TRUE(cover->Owner()->ActiveSelf()) << "the cover fades in before the jump";
    EXPECT_EQ(ui->foreGroundImage->color, (Color{0, 0, 0, 1}));
    ASSERT_TRUE(WaitLoaded());
    Step(Frames(1.0f));
    EXPECT_EQ(catalogue->currentLevelNo, 6);
    EXPECT_EQ(LoadedLevelScenes(), 1);
    // No warning means that no second load was asked for and turned down.
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "refused"));
    EXPECT_FALSE(ui->UIManagerBusy());
}

TEST_F(TimeZoneTest, WithoutACatalogueGoDoesNothing) {
    GameControl::levelManager = nullptr;
    Open();
    ui->SelectTimeZone();
    EXPECT_FALSE(ui->UIManagerBusy());
    // Longer than the 24 frames of the selection's hide, so a jump that had started would have
    // taken the screen away by now.
    Step(30);
    EXPECT_TRUE(Shown(selection));
}

class SpeechTest : public UIControlTest {
protected:
    void SetUp() override {
        UIControlTest::SetUp();
        panel = Element("Speech", 0.2f);
        ui->alienKingUI = panel;
        ui->talkNameText = Make("Name", panel->Owner())->AddComponent<Text>();
        SceneObject* typed = Make("Typed", panel->Owner());
        typed->AddComponent<RectTransform>();
        typed->AddComponent<Text>();
        ui->alienKingTalkText = typed->AddComponent<UITalkText>();
        // Asker serves here only as a component that can run a sequence; its own Ask is not used.
        speaker = Make("Speaker")->AddComponent<Asker>();
    }
    // The whole line is in the text from the moment it begins, since typing changes only the
    // letters' alpha. Typed therefore tells which line is up, not how much of it has been
    // revealed.
    std::string Typed() const { return ui->alienKingTalkText->talkText->GetText(); }

    UITransition* panel = nullptr;
    Asker* speaker = nullptr;
};

TEST_F(SpeechTest, LinesEndByTheirTimeOrATouchAndThePanelCloses) {
    std::vector<Dialogue> lines(4);
    lines[0].speech = "First";
    lines[0].maxWaitTime = 1;
    lines[2].speech = "Second";  // the empty entry before it is skipped
    lines[2].maxWaitTime = 10;
    lines[3].speech = "Third";
    lines[3].maxWaitTime = 10;
    std::vector<int> started;
    SequenceHandle speech = speaker->StartSequence(
        UIControl::SpeechSequence("Zozez Evur", lines, [&](const Dialogue&, int index) { started.push_back(index); }));
    // The name is in place before the first frame, as soon as the sequence starts.
    EXPECT_EQ(ui->talkNameText->GetText(), "Zozez Evur");
    ASSERT_TRUE(StepUntil([&] { return Typed() == "First"; }, 30));
    int frames = 0;
    // The limit of 200 frames keeps a line that does not end from hanging the test.
    while (Typed() == "First" && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Typed(), "Second") << "the first line ends at its time limit";
    // Its second of game time, then the next line on the following frame.
    EXPECT_EQ(frames, Frames(1.0f) + 1);

    // A touch within half a second only arms; the next one ends the line.
    Step(5);
    Press({5, 5});
    Step();
    Release({5, 5});
    Step(5);
    EXPECT_EQ(Typed(), "Second");
    // Only about a dozen frames into the line, still within the half second, so it is the earlier
    // touch that lets this one end it.
    Tap({5, 5});
    Step();
    EXPECT_EQ(Typed(), "Third");

    // Later than half a second, one touch is enough.
    Step(Frames(0.6f));
    Tap({5, 5});
    Step(2);
    // The numbers are places in the list as given, so the skipped entry leaves a gap at 1.
    EXPECT_EQ(started, (std::vector<int>{0, 2, 3}));
    Step(Frames(0.2f) + 2);
    EXPECT_FALSE(speech.IsRunning());
    EXPECT_TRUE(Hidden(panel));
}

TEST_F(UIControlTest, ButtonsReachTheirOperationsByName) {
    UITransition* claim = Element("Claim", 0.1f, true);
    EXPECT_TRUE(ButtonOn(claim, "RewardAccepted")->Click());
    EXPECT_TRUE(game->rewardAccepted);
    EXPECT_TRUE(ButtonOn(claim, "RewardRejected")->Click());
    EXPECT_TRUE(game->rewardRejected);
    // The 2 stored in the button has to arrive as the method's argument.
    EXPECT_TRUE(ButtonOn(claim, "RatingButtons", 2)->Click());
    EXPECT_EQ(ui->rated, 2);
    // Looked up but not run, because some of these would start a sequence or open the store.
    for (const char* name : {"StartLevel", "SelectTimeZone", "UseBuyRevealGems", "CrossPromotion"})
        EXPECT_TRUE(ButtonOperations::Instance().Find(*ui, name)) << name;
    EXPECT_TRUE(ButtonOperations::Instance().Find(*ui, "SelectTimeZoneUI"));
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(UIControlTest, CrossPromotionIsCountedTwiceThenOpensTheStore) {
    // Keeps a list of the addresses it is asked to open, which the checks below read.
    auto& store = Services::Install<HeadlessStoreService>();
    ui->CrossPromotion();
    // One tap makes two events with the same name, one for each analytics provider. They are sent
    // even when there is no address to open.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"CrossPromoTapped", "CrossPromoTapped"}));
    ASSERT_EQ(analytics->CustomEvents().size(), 2u);
    EXPECT_EQ(analytics->CustomEvents()[0].provider, AnalyticsService::Provider::ProductAnalytics);
    EXPECT_EQ(analytics->CustomEvents()[1].provider, AnalyticsService::Provider::AppAnalytics);
    EXPECT_TRUE(store.Opened().empty()) << "no promoted game set";

    ui->crossPromotionAddress = "https://games.test/next";
    ui->CrossPromotion();
    EXPECT_EQ(store.Opened(), std::vector<std::string>{"https://games.test/next"});
}

TEST_F(UIControlTest, StartScreenShowsTheChosenSkinsAndBadgesUnclaimedOnes) {
    auto picture = [] { return AssetRef<Sprite>(std::make_shared<Sprite>()); };
    for (SkinManager::SkinLibrary& library : skins->skinLibrarys) {
        library.skins.resize(3);
        // Each skin gets a sprite of its own, so the pointer comparison below can tell them apart.
        for (SkinManager::Skin& skin : library.skins) skin.unlockedImage = picture();
        library.skins[0].unlocked = library.skins[0].claimed = true;
    }
    auto& guns = skins->skinLibrarys[static_cast<size_t>(SkinManager::SkinType::Gun)].skins;
    auto& scanners = skins->skinLibrarys[static_cast<size_t>(SkinManager::SkinType::Scanner)].skins;
    guns[2].unlocked = guns[2].claimed = true;
    guns[1].unlocked = true;  // unlocked, not yet claimed
    // One chosen index per skin type: here gun 2 and scanner 0.
    skins->chosenSkins = {0, 2, 0};
    // An unclaimed alien skin carries no badge.
    skins->skinLibrarys[0].skins[1].unlocked = true;

    ui->chosenGunImage = Make("Gun Picture", ui->Owner())->AddComponent<Image>();
    ui->chosenScannerImage = Make("Scanner Picture", ui->Owner())->AddComponent<Image>();
    ui->newIndicatorGun = Make("New Gun", ui->Owner());
    ui->newIndicatorScanner = Make("New Scanner", ui->Owner());
    ui->UpdateChosenSkins();
    ui->CheckForNewSkins();
    EXPECT_EQ(ui->chosenGunImage->sprite.Get(), guns[2].unlockedImage.Get());
    EXPECT_EQ(ui->chosenScannerImage->sprite.Get(), scanners[0].unlockedImage.Get());
    // A badge means unlocked but not yet claimed. Gun 1 is in that state, while the only unlocked
    // scanner has been claimed.
    EXPECT_TRUE(ui->newIndicatorGun->ActiveSelf());
    EXPECT_FALSE(ui->newIndicatorScanner->ActiveSelf());

    guns[1].claimed = true;
    ui->CheckForNewSkins();
    EXPECT_FALSE(ui->newIndicatorGun->ActiveSelf());
}
