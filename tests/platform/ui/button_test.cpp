/*
 * Drives buttons from simulated pointer input through to the operations bound to them. A
 * two-button menu is built from template JSON, Controls on its root records the calls it receives,
 * and the tests compare those records after stepping frames. Pointer actions are followed by a
 * step before their effect is checked, except where Tap is used alone. Other tests cover bindings
 * that cannot be resolved, the state colours, and a button destroyed while it is held.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerSystem.h"

#include <gmock/gmock.h>

#include <fmt/core.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A yes/no screen: "Yes" spans (100..300, 100..180), "No" (400..600, 100..180).
std::string Menu(const std::string& yesCalls, const std::string& noCalls) {
    // Doubled braces are fmt's escape for literal ones. The bindings are pasted inside the onClick
    // array, so a caller can pass several, separated by commas. Zero anchors and pivot put the
    // lower left corner at (x, 100).
    auto button = [](const char* name, int x, const std::string& calls) {
        return fmt::format(R"({{"name": "{0}", "layer": 5, "components": [
            {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [{1}, 100], "sizeDelta": [200, 80]}},
            {{"type": "Image"}}, {{"type": "Button", "onClick": [{2}]}}]}})",
                           name, x, calls);
    };
    return fmt::format(R"({{"name": "Menu", "layer": 5,
        "components": [{{"type": "Canvas"}}, {{"type": "GraphicRaycaster"}}, {{"type": "Controls"}}],
        "children": [{0}, {1}]}})",
                       button("Yes", 100, yesCalls), button("No", 400, noCalls));
}

// The centre of the Yes button: (100 + 300) / 2 = 200 across and (100 + 180) / 2 = 140 up. kNo is
// the same for the other button.
const Vec2 kYes{200, 140};
const Vec2 kNo{500, 140};

}  // namespace

class Buttons : public UiFixture {
protected:
    // The default bindings give Yes decision 2 and No decision 0, so the recorded numbers tell
    // which button was clicked. A target is written as an object path, optionally followed by #
    // and a component type.
    void BuildMenu(
        const std::string& yesCalls = R"({"target": "Menu#Controls", "method": "MakeDecision", "intArg": 2})",
        const std::string& noCalls = R"({"target": "Menu#Controls", "method": "MakeDecision", "intArg": 0})") {
        menu = Build(Menu(yesCalls, noCalls));
        ASSERT_TRUE(menu) << ::testing::PrintToString(errors);
        controls = menu->GetComponent<Controls>();
        yes = menu->Find("Yes")->GetComponent<Button>();
        no = menu->Find("No")->GetComponent<Button>();
        // One frame passes before any input, so the new objects have been through a frame when the
        // pointer reaches them.
        Step();
    }

    // These four pointers are borrowed from the built tree; a test that destroys an object must
    // not use its pointer afterwards.
    SceneObject* menu = nullptr;
    Controls* controls = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
};

TEST_F(Buttons, TapThroughThePointerInvokesTheBoundIntOperationOnce) {
    BuildMenu();
    Press(kYes);
    Step();
    EXPECT_THAT(controls->decisions, IsEmpty()) << "a press alone does not click";
    Release(kYes);
    Step();
    EXPECT_THAT(controls->decisions, ElementsAre(2));
    Step(3);
    Tap(kNo);
    EXPECT_THAT(controls->decisions, ElementsAre(2, 0));
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(Buttons, CallsRunInOrderWithTheArgumentTheirOperationTakes) {
    BuildMenu(R"({"target": "Menu", "method": "SelectTimeZoneUI", "boolArg": true},
                 {"target": "Menu#Controls", "method": "StartLevel", "intArg": 9},
                 {"target": "Menu#Controls", "method": "MakeDecision", "intArg": 7})");
    int codeListeners = 0;
    yes->clicked.Subscribe([&] { ++codeListeners; });
    Tap(kYes);
    EXPECT_THAT(controls->shows, ElementsAre(true)) << "an object path finds the operation on its components";
    // StartLevel takes no argument, so the intArg of 9 in its binding has no effect.
    EXPECT_EQ(controls->starts, 1);
    EXPECT_THAT(controls->decisions, ElementsAre(7));
    EXPECT_EQ(codeListeners, 1);
}

TEST_F(Buttons, PressAndReleaseMustLandOnTheSameButton) {
    BuildMenu();
    Press(kYes);
    Step();
    Move(kNo);
    Release(kNo);
    Step();
    // The press began on Yes and ended on No, so neither 2 nor 0 is recorded.
    EXPECT_THAT(controls->decisions, IsEmpty());

    Press(kYes);
    Step();
    // This point lies outside both buttons, whose upper edge is at 180.
    Move({700, 400});
    Step();
    Move(kYes);
    Release(kYes);
    Step();
    EXPECT_THAT(controls->decisions, ElementsAre(2)) << "leaving and coming back before the release still clicks";

    Press({700, 400});
    Step();
    Release(kYes);
    Step();
    EXPECT_THAT(controls->decisions, ElementsAre(2)) << "a release without a press on the button";
}

TEST_F(Buttons, NotInteractableNeverClicks) {
    BuildMenu();
    yes->interactable = false;
    Tap(kYes);
    // Click obeys the same lock as the pointer and tells its caller so by returning false.
    EXPECT_FALSE(yes->Click());
    EXPECT_EQ(yes->CurrentState(), Button::State::Disabled);

    yes->interactable = true;
    auto* group = menu->AddComponent<CanvasGroup>();
    // The group sits on the menu root and disables the button beneath it, although the button's
    // own flag is true.
    group->interactable = false;
    Tap(kYes);
    EXPECT_EQ(yes->CurrentState(), Button::State::Disabled);
    group->interactable = true;

    Press(kYes);
    Step();
    yes->interactable = false;
    // The press was accepted while the button was enabled, so the lock has to be looked at again
    // when the release arrives.
    Release(kYes);
    Step();
    EXPECT_THAT(controls->decisions, IsEmpty()) << "locked between press and release";

    yes->interactable = true;
    EXPECT_TRUE(yes->Click());
    EXPECT_THAT(controls->decisions, ElementsAre(2)) << "a programmatic click runs the same bindings";
}

TEST_F(Buttons, UnknownOperationIsLoggedWhenLoadedAndTheRestStillRun) {
    BuildMenu(
        R"({"target": "Menu#Controls", "method": "StartLevl"}, {"target": "Menu#Controls", "method": "StartLevel"})",
        R"({"method": "StartLevel"})");
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Button Menu/Yes: onClick[0]: unknown operation 'StartLevl' on Menu#Controls (it offers: "
                             "MakeDecision, SelectTimeZoneUI, StartLevel)"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Button Menu/No: onClick[0] has no target"));
    EXPECT_EQ(log.Count(Log::Level::Error), 2);
    // The misspelled first binding does not block the second one: two taps give two starts and no
    // further errors.
    Tap(kYes);
    Tap(kYes);
    EXPECT_EQ(controls->starts, 2);
    EXPECT_EQ(log.Count(Log::Level::Error), 2) << "reported once, at load";
}

TEST_F(Buttons, BindingMadeInCodeIsReportedOnItsFirstClick) {
    BuildMenu();
    // Added after loading, so the check made at load never saw it. The first click reports it and
    // the second stays silent, while the valid binding runs both times.
    yes->onClick.push_back({Ref<Component>(controls), "Retry"});
    yes->Click();
    yes->Click();
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "unknown operation 'Retry' on Menu#Controls"));
    EXPECT_THAT(controls->decisions, ElementsAre(2, 2));
}

TEST_F(Buttons, PressGoesToTheTopmostGraphicAndUpToItsButton) {
    BuildMenu();
    // The label is a child of the button's object and has no button of its own, so the press
    // climbs from it to Yes.
    auto* label = Make("Label", yes->Owner())->AddComponent<Text>();
    label->SetText("Yes");
    Tap(kYes);
    EXPECT_THAT(controls->decisions, ElementsAre(2)) << "the label passes the press to its button";

    // Covers 150 to 250 across and 90 to 190 up, as a later child of the menu than Yes. A tap at
    // 180 lands on it and one at 280 on the bare button. Its parent, the menu, has no button to
    // pass the press to.
    MakeImage("Cover", menu, {150, 90}, {100, 100});
    Tap({180, 140});
    EXPECT_THAT(controls->decisions, ElementsAre(2)) << "a picture drawn over the button takes the press";
    Tap({280, 140});
    EXPECT_THAT(controls->decisions, ElementsAre(2, 2));
}

TEST_F(Buttons, TintShowsPressedHighlightedAndDisabled) {
    BuildMenu();
    auto* picture = yes->Owner()->GetComponent<Image>();
    EXPECT_EQ(yes->targetGraphic.Get(), picture) << "the graphic on the button's own object";
    Press(kYes);
    Step();
    EXPECT_EQ(yes->CurrentState(), Button::State::Pressed);
    EXPECT_EQ(picture->Tint(), yes->colors.pressedColor);
    EXPECT_EQ(picture->color, Color::White()) << "the designer's colour is left alone";
    Move({700, 400});
    Step();
    EXPECT_EQ(yes->CurrentState(), Button::State::Normal);
    Release({700, 400});
    Step();

    // The press belongs to No, so Yes becomes highlighted when the pointer is dragged over it, not
    // pressed.
    Press(kNo);
    Step();
    Move(kYes);
    Step();
    EXPECT_EQ(yes->CurrentState(), Button::State::Highlighted) << "dragged over from another press";
    EXPECT_EQ(picture->Tint(), yes->colors.highlightedColor);
    Release(kYes);
    Step();
    // The pointer is still over Yes, yet the highlight ends together with the press.
    EXPECT_EQ(yes->CurrentState(), Button::State::Normal);

    yes->interactable = false;
    Step();
    EXPECT_EQ(picture->Tint(), yes->colors.disabledColor);
    // The picture's own colour is still white, so what is drawn is the tint alone.
    EXPECT_EQ(picture->DrawColor(), yes->colors.disabledColor);
}

TEST_F(Buttons, ButtonDestroyedDuringThePressIsForgotten) {
    BuildMenu();
    Press(kYes);
    Step();
    Component::Destroy(yes->Owner());
    Step();
    // The pointer system has to let go of the button before the release arrives, or it would act
    // on an object that is gone.
    EXPECT_EQ(UiPointerSystem::Instance().PressedButton(), nullptr);
    Release(kYes);
    Step();
    EXPECT_THAT(controls->decisions, IsEmpty());
}
