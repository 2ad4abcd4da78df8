/*
 * Checks how UI elements appear and disappear frame by frame, alone and as a panel with children,
 * and whether the seconds reported for a change match the frame on which it ends. Tests start a
 * change, move the engine on with Step, then read scale, alpha, timer or active state. Frame
 * counts rest on 60 frames a second, so a 0.5 s change takes 30. Family builds the panel used by
 * the tests on whole trees, and Caller plays the part of game code that waits out a reported
 * total.
 */
#include "UiFixture.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "ui/UIControl.h"

#include <vector>

using namespace zv;
using namespace zv::test;

namespace {

// Shows or hides through UIControl and waits what it reports, noting when it woke.
class Caller : public Component {
public:
    Ref<UITransition> element;
    bool woken = false;

    // The UIControl call runs first, so the change has started before the wait begins, and its
    // return value is the length of that wait. The wait is in real seconds because the test that
    // uses it sets the time scale to zero.
    Sequence Run(bool showing) {
        woken = false;
        co_await Wait::RealSeconds(showing ? UIControl::ShowUIElement(element) : UIControl::HideUIElement(element));
        woken = true;
    }
};

}  // namespace

class UITransitionTest : public UiFixture {
protected:
    // A parent of 0.5 s with a 0.2 s delay and three children of 0.5, 1.0 and 0.7 s.
    UITransition* Family(bool childrenInside, std::vector<UITransition*>& all) {
        UITransition* parent = Element("Panel", 0.5f, nullptr, 0.2f);
        all = {parent};
        // The longest child sits in the middle, so a total taken from the first or last child
        // would come out wrong. Children placed outside the panel are still in its
        // childTransitions, which is what ties their timing to it.
        for (float t : {0.5f, 1.0f, 0.7f}) {
            UITransition* c = Element("Child", t, childrenInside ? parent->Owner() : nullptr);
            parent->childTransitions.push_back(c);
            all.push_back(c);
        }
        return parent;
    }
    // An element counts as shown only when it is active along with its parents, has stopped
    // animating and is at exactly full scale.
    static bool AllShown(const std::vector<UITransition*>& all) {
        for (UITransition* e : all)
            if (!e->Owner()->ActiveInHierarchy() || e->inProgress || ScaleOf(e) != 1.0f) return false;
        return true;
    }
    // ActiveInHierarchy is used so that children under a hidden panel count as hidden even if
    // their own change never finished.
    static bool AllHidden(const std::vector<UITransition*>& all) {
        for (UITransition* e : all)
            if (e->Owner()->ActiveInHierarchy()) return false;
        return true;
    }
};

// One setting of the two wait flags with its expected totals in seconds. In order, showing takes
// 0.2 delay + 0.5 panel + 1.0 longest child = 1.7, and hiding takes 1.0 + 0.5 = 1.5, as the delay
// applies to showing only. Together, showing takes 0.2 + 1.0 = 1.2. Hiding together takes 0.5 when
// the children sit inside, because they vanish with the panel, but 1.0 when they sit elsewhere.
struct TotalCase {
    const char* name;
    bool waitBefore;
    bool waitAfter;
    bool childrenInside;  // children under the panel's own object
    float show;
    float hide;
};

// Totals, and the element tree really is done on exactly that frame and not one frame earlier.
TEST_F(UITransitionTest, TotalsMatchTheFrameTheWholeTreeFinishes) {
    const TotalCase cases[] = {
        {"in order", true, true, true, 1.7f, 1.5f},
        // Children alongside: the longest child decides, not the panel's own time.
        {"together, children inside", false, false, true, 1.2f, 0.5f},
        {"together, children elsewhere", false, false, false, 1.2f, 1.0f},
        {"in order, children elsewhere", true, true, false, 1.7f, 1.5f},
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UITransition*> all;
        UITransition* panel = Family(c.childrenInside, all);
        panel->waitBeforeChildrenShow = c.waitBefore;
        panel->waitAfterChildrenHide = c.waitAfter;

        const float show = UIControl::ShowUIElement(panel);
        EXPECT_FLOAT_EQ(show, c.show);
        // Stops one frame short of the total, then takes the last frame alone: 1.7 s is 101 frames
        // and then 1.
        Step(Frames(show) - 1);
        EXPECT_FALSE(AllShown(all)) << "done a frame early: the total is too long";
        Step();
        EXPECT_TRUE(AllShown(all));

        const float hide = UIControl::HideUIElement(panel);
        EXPECT_FLOAT_EQ(hide, c.hide);
        Step(Frames(hide) - 1);
        EXPECT_FALSE(AllHidden(all)) << "done a frame early: the total is too long";
        Step();
        EXPECT_TRUE(AllHidden(all));
        // The panel is first in the list and may own the children, so this loop relies on
        // destroyed objects staying readable until the next Step.
        for (UITransition* e : all) Component::Destroy(e->Owner());
        Step();
    }
}

TEST_F(UITransitionTest, TotalsWithoutChildrenAndWithMissingOnes) {
    UITransition* alone = Element("Alone", 0.4f, nullptr, 0.3f);
    // Showing adds the 0.3 s delay to the 0.4 s change; hiding leaves the delay out.
    EXPECT_FLOAT_EQ(alone->TotalTransitionTime(true), 0.7f);
    EXPECT_FLOAT_EQ(alone->TotalTransitionTime(false), 0.4f);

    UITransition* parent = Element("Parent", 0.5f);
    UITransition* gone = Element("Gone", 3.0f);
    parent->childTransitions = {gone, nullptr};
    Component::Destroy(gone->Owner());
    Step();
    // Neither the destroyed child nor the null entry adds time; counting the 3.0 s child would
    // give 3.5. This first call also fixes the value that the last check reads back.
    EXPECT_FLOAT_EQ(parent->TotalTransitionTime(true), 0.5f);

    // Kept for the element's life, so a later change does not move what callers were told.
    parent->transitionTime = 2;
    EXPECT_FLOAT_EQ(parent->TotalTransitionTime(true), 0.5f);
}

TEST_F(UITransitionTest, AChildListingItsParentIsReportedNotRecursedForever) {
    UITransition* a = Element("A", 0.5f);
    UITransition* b = Element("B", 0.5f);
    a->childTransitions = {b};
    b->childTransitions = {a};
    // Each element counts once, 0.5 + 0.5, and the way back to A adds nothing.
    EXPECT_FLOAT_EQ(a->TotalTransitionTime(true), 1.0f);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "A is its own child transition"));
}

// A caller waits the reported totals in real time while the game is paused. It resumes before the
// elements it started (sequences resume in start order), so the tree must be done by the end of the
// frame it wakes in, and not before that frame.
TEST_F(UITransitionTest, CallersWaitingTheReportedTotalsWhilePausedMeetTheTreeFinishing) {
    std::vector<UITransition*> all;
    UITransition* panel = Family(false, all);
    panel->waitBeforeChildrenShow = false;
    panel->waitAfterChildrenHide = false;
    auto* caller = Make("Caller")->AddComponent<Caller>();
    caller->element = panel;
    Time::SetTimeScale(0);
    for (bool showing : {true, false}) {
        SCOPED_TRACE(showing ? "show" : "hide");
        // Run clears woken before its first wait. The loop below needs that to have happened when
        // StartSequence returns, or the hide pass would stop at zero frames on the flag left by
        // the show pass.
        caller->StartSequence(caller->Run(showing));
        int frames = 0;
        bool doneBefore = false;
        // doneBefore is overwritten before each Step, so after the loop it tells how the tree
        // stood just before the waking frame. The limit of 300 ends the loop if the caller never
        // wakes; the longer wait needs only 72 frames.
        for (; !caller->woken && frames < 300; ++frames) {
            doneBefore = showing ? AllShown(all) : AllHidden(all);
            Step();
        }
        EXPECT_FALSE(doneBefore);
        EXPECT_TRUE(showing ? AllShown(all) : AllHidden(all));
        EXPECT_EQ(frames, Frames(showing ? 1.2f : 1.0f));
    }
    Time::SetTimeScale(1);
}

TEST_F(UITransitionTest, UIControlReportsAMissingElement) {
    // A null element gives a total of zero and one warning per call, hence the count of two.
    EXPECT_EQ(UIControl::ShowUIElement(nullptr), 0);
    EXPECT_EQ(UIControl::HideUIElement(nullptr), 0);
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "ui is null"));
}

TEST_F(UITransitionTest, HidingHalfWayThroughAShowShrinksFromWhereItIs) {
    UITransition* e = Element("Badge", 0.5f);
    e->ShowUIElement();
    Step(15);
    const float reached = ScaleOf(e);
    EXPECT_NEAR(reached, 0.5f, 0.02f);
    UIControl::HideUIElement(e);
    // One frame turns the change round and one shrinks it by 1/30, from about 0.50 to 0.47. After
    // 13 more frames a sliver is left, so the object must still be active; two further frames
    // finish it.
    Step(2);  // the turn itself takes a frame
    EXPECT_LT(ScaleOf(e), reached);
    EXPECT_GT(ScaleOf(e), 0.4f) << "it shrinks from its size, it does not jump";
    Step(13);
    EXPECT_TRUE(e->Owner()->ActiveSelf());
    Step(2);
    EXPECT_FALSE(e->Owner()->ActiveSelf());
}

TEST_F(UITransitionTest, ShowingAnElementAlreadyShowingOrHiding) {
    UITransition* e = Element("Badge", 0.5f);
    e->ShowUIElement();
    Step(10);
    const float before = ScaleOf(e);
    e->ShowUIElement();  // already on its way: carries on, no restart
    Step();
    EXPECT_GT(ScaleOf(e), before);
    // With the 11 frames already run this makes 36, past the 30 that the show needs without a
    // restart.
    Step(25);
    EXPECT_FLOAT_EQ(ScaleOf(e), 1.0f);
    EXPECT_FALSE(e->inProgress);

    e->HideUIElement();
    Step(10);
    const float hiding = ScaleOf(e);
    e->ShowUIElement();  // turns back
    Step(2);
    EXPECT_GT(ScaleOf(e), hiding);
    Step(20);
    EXPECT_TRUE(e->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(e), 1.0f);
}

TEST_F(UITransitionTest, HideOnlyElementShownWhileInactiveIsFullyShownAtOnce) {
    UITransition* e = Element("Cover", 0.5f);
    e->whenTo = UITransition::WhenTo::Hide;
    e->ShowUIElement();
    EXPECT_FLOAT_EQ(ScaleOf(e), 1.0f);
    // The timer runs from 0 (hidden) to transitionTime (shown). Jumping to the end must set it as
    // well as the scale, since the later hide counts down from it.
    EXPECT_FLOAT_EQ(e->timer, 0.5f);
    e->HideUIElement();
    Step(15);
    EXPECT_NEAR(ScaleOf(e), 0.5f, 0.02f) << "hiding still animates";
}

TEST_F(UITransitionTest, ShowOnlyElementHidesAtOnceEvenDuringItsShow) {
    UITransition* e = Element("Toast", 0.5f);
    e->whenTo = UITransition::WhenTo::Show;
    e->ShowUIElement();
    Step(10);
    e->HideUIElement();
    // The timer drops to zero within the call, but the object stays active until the running show
    // picks that up on the next frame.
    EXPECT_EQ(e->timer, 0);
    Step();
    EXPECT_FALSE(e->Owner()->ActiveSelf()) << "the running show turns into an immediate hide";
    Step();

    e->ShowUIElement();
    Step(40);
    // The rest depends on no show running: only then does the hide take effect inside the call,
    // with no Step.
    ASSERT_FALSE(e->inProgress);
    e->HideUIElement();
    EXPECT_FALSE(e->Owner()->ActiveSelf());
    e->HideUIElement();  // already hidden: stays so, quietly
    EXPECT_FALSE(e->Owner()->ActiveSelf());
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(UITransitionTest, FadeAndSpinPopLooks) {
    SceneObject* o = Make("Fader");
    o->SetActive(false);
    auto* image = o->AddComponent<Image>();
    auto* fade = o->AddComponent<UITransition>();
    fade->transition = UITransition::Transition::Fade;
    fade->alphaTarget = 0.8f;
    fade->ShowUIElement();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // Alpha climbs to alphaTarget and not to 1, so half-way is 0.4. The counts rely on the default
    // transitionTime being 0.5 s.
    Step(15);
    EXPECT_NEAR(image->color.a, 0.4f, 0.02f);
    Step(15);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);

    UITransition* spin = Element("Spinner", 0.5f);
    // A tilted start shows that the spin ends on the element's own rotation; ending on no rotation
    // would be 30 degrees off.
    spin->Owner()->SetLocalRotation(math::AngleAxis(30, Axis::Forward));
    spin->transition = UITransition::Transition::SpinPop;
    spin->ShowUIElement();
    EXPECT_NEAR(ScaleOf(spin), 0.1f, 1e-5f);
    Step(15);  // half-way: one full turn, half-way between the scales
    EXPECT_NEAR(ScaleOf(spin), 0.5f, 0.02f);
    Step(15);
    EXPECT_FLOAT_EQ(ScaleOf(spin), 1.0f);
    EXPECT_NEAR(math::Angle(spin->Owner()->LocalRotation(), math::AngleAxis(30, Axis::Forward)), 0, 0.01f);
}

TEST_F(UITransitionTest, MissingPartsAreLogged) {
    SceneObject* bare = Make("Bare");
    bare->SetActive(false);
    bare->AddComponent<UITransition>()->transition = UITransition::Transition::Fade;
    SceneObject* flat = Make("Flat");
    flat->SetActive(false);
    flat->AddComponent<UITransition>();
    // The warnings are expected once the objects become active, so Fade has to be chosen while
    // Bare is still inactive.
    bare->SetActive(true);
    flat->SetActive(true);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Fade Image missing on Bare"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Rect missing on Flat"));

    UITransition* parent = Element("Menu", 0.1f);
    UITransition* child = Element("Item", 0.1f);
    parent->childTransitions = {child};
    Component::Destroy(child->Owner());
    Step();
    // The lost child is reported under the parent's name when the parent is shown, not when the
    // child is destroyed.
    parent->ShowUIElement();
    Step(10);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Menu Child Transition Missing"));
}
