#include "support/EngineFixture.h"

#include "core/BackButtonKey.h"
#include "core/Splash.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>

namespace zv {
namespace {

// Holds the scene list and the helpers that watch the cover while the splash scene hands over to
// the main one.
class SplashTest : public test::EngineFixture {
protected:
    void SetUp() override {
        // The order fixes the build indices the tests use: 0 is the splash, 1 the main scene, 2
        // the blocker.
        engine.Scenes().SetBuildList({{"Splash",
                                       [this](Scene& s) {
                                           SceneObject* o = engine.CreateDormantObject("Splash", &s, nullptr);
                                           Image* cover = o->AddComponent<Image>();
                                           cover->color = Color{0.2f, 0.3f, 0.4f, 1};
                                           // Set while the scene is being built, so the pointer is
                                           // null until scene 0 has been loaded.
                                           splash = o->AddComponent<Splash>();
                                           splash->foreGround = cover;
                                           return true;
                                       }},
                                      {"Main",
                                       [this](Scene& s) {
                                           engine.CreateDormantObject("Main", &s, nullptr);
                                           return true;
                                       }},
                                      {"Blocker", [](Scene&) { return true; }}});
    }

    // Call this while the splash scene is loaded: splash is not reset when that scene is replaced.
    Image* Cover() const { return splash ? splash->foreGround.Get() : nullptr; }
    bool MainActive() {
        Scene* s = engine.Scenes().ActiveScene();
        return s && s->BuildIndex() == 1;
    }
    // Steps until the main scene takes over; the seconds it took.
    double RunUntilMain(std::vector<float>* alphas = nullptr) {
        const double start = engine.GameTime();
        // The bound of 1000 steps, over 16 seconds, ends the loop if the main scene never comes;
        // the callers' upper limits on the time then fail. MainActive is tested before Cover is
        // used, so the cover is not touched after the handover.
        for (int i = 0; i < 1000 && !MainActive(); ++i) {
            // Sampled before the step, so the last value belongs to the frame before the handover.
            if (alphas && Cover()) alphas->push_back(Cover()->color.a);
            Step();
        }
        return engine.GameTime() - start;
    }

    Splash* splash = nullptr;
};

TEST_F(SplashTest, FastLoadStillShowsThePictureForTheFadesAndTheHold) {
    engine.Scenes().LoadScene(0, false);
    Step();
    ASSERT_TRUE(Cover());
    EXPECT_GT(Cover()->color.a, 0.9f) << "starts opaque";
    // Thirty frames are the half second of the first fade.
    Step(30);
    EXPECT_FLOAT_EQ(Cover()->color.a, 0.0f) << "cleared after the fade";
    EXPECT_FLOAT_EQ(Cover()->color.r, 0.2f) << "only the transparency is animated";
    EXPECT_FLOAT_EQ(splash->MainSceneLoad()->progress, 0.9f);
    EXPECT_FALSE(MainActive()) << "activation is held";

    std::vector<float> alphas;
    // Adds the 31 frames already stepped above, 1 + 30, so the time counts from the start of the
    // splash: two fades of 0.5 and a hold of 1.0 make 2 seconds.
    const double took = RunUntilMain(&alphas) + 31.0 / 60.0;
    EXPECT_GE(took, 2 * 0.5 + 1.0 - 1e-6);
    EXPECT_LE(took, 2 * 0.5 + 1.0 + 0.1);
    ASSERT_FALSE(alphas.empty());
    // The fade reaches opaque in the very frame the main scene takes over, so the last frame seen is just short.
    EXPECT_GT(alphas.back(), 0.95f) << "faded back in before the main scene takes over";
    // The closing fade takes up the last 30 samples, so the 31st from the end is the last one
    // still clear.
    EXPECT_FLOAT_EQ(alphas[alphas.size() - 31], 0.0f) << "clear until the fade in begins";
    EXPECT_EQ(engine.Scenes().SceneByBuildIndex(0), nullptr) << "the splash scene is replaced";
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
}

TEST_F(SplashTest, SlowLoadKeepsThePictureUntilTheMainSceneIsReady) {
    // An earlier load holding its activation keeps the main scene's load waiting behind it.
    auto blocker = engine.Scenes().LoadSceneAsync(2, true);
    blocker->allowSceneActivation = false;
    engine.Scenes().LoadScene(0, false);
    // Four seconds is twice the length of the whole fast run, so the picture is still up because
    // of the load and not the hold.
    Step(60 * 4);
    ASSERT_TRUE(Cover());
    EXPECT_FLOAT_EQ(Cover()->color.a, 0.0f) << "the picture stays on screen";
    EXPECT_FALSE(MainActive());
    EXPECT_LT(splash->MainSceneLoad()->progress, 0.9f);

    blocker->allowSceneActivation = true;
    const double took = RunUntilMain();
    EXPECT_TRUE(MainActive());
    // The hold has long passed, so the closing fade of 0.5 seconds is what remains, with 0.2
    // allowed for the loads to finish.
    EXPECT_GE(took, 0.5);
    EXPECT_LE(took, 0.7);
}

// Builds panels that each have a button and a back key component, and counts the clicks a press
// causes.
class BackKeyTest : public test::EngineFixture {
protected:
    struct Panel {
        SceneObject* object;
        BackButtonKey* key;
        Button* button;
        int clicks = 0;
    };

    // A panel whose back-key component finds the button on its own object.
    Panel& MakePanel(const std::string& name) {
        Panel& p = panels.emplace_back();
        p.object = Make(name);
        p.button = p.object->AddComponent<Button>();
        p.key = p.object->AddComponent<BackButtonKey>();
        // The handler outlives this call and refers to the element in panels, not to a local copy.
        p.button->clicked.Subscribe([&p] { ++p.clicks; });
        return p;
    }
    void Back() {
        host.Back();
        Step();
    }

    // A deque, because adding at its end leaves references to earlier elements valid. The tests
    // and the click handlers hold such references while more panels are made; a vector could move
    // them.
    std::deque<Panel> panels;
};

TEST_F(BackKeyTest, TwoOpenPanelsTheLastOpenedAnswersAndTheAppKeepsTheKey) {
    Panel& a = MakePanel("A");
    // A step between the two panels settles which one opened last.
    Step();
    Panel& b = MakePanel("B");
    Step();
    EXPECT_FALSE(Application::BackKeyLeavesApp());
    EXPECT_EQ(BackButtonKey::OpenCount(), 2);

    struct Stage {
        const char* what;
        std::function<void()> act;
        int aClicks, bClicks;
        bool leavesApp;
    };
    // The stages are one continuous run: each starts from the state the one before left, and the
    // click counts are running totals. B answers first, A answers once B has closed, and with both
    // closed a press clicks nothing and the key may leave the app. Reopening B makes it answer
    // again.
    const Stage stages[] = {
        {"back with both open", [&] { Back(); }, 0, 1, false},
        {"B closes",
         [&] {
             b.object->SetActive(false);
             Step();
         },
         0, 1, false},
        {"back with A open", [&] { Back(); }, 1, 1, false},
        {"A closes",
         [&] {
             a.object->SetActive(false);
             Step();
         },
         1, 1, true},
        {"back with none open", [&] { Back(); }, 1, 1, true},
        {"B opens again",
         [&] {
             b.object->SetActive(true);
             Step();
         },
         1, 1, false},
        {"back with B open", [&] { Back(); }, 1, 2, false},
    };
    for (const Stage& s : stages) {
        s.act();
        EXPECT_EQ(a.clicks, s.aClicks) << s.what;
        EXPECT_EQ(b.clicks, s.bClicks) << s.what;
        EXPECT_EQ(Application::BackKeyLeavesApp(), s.leavesApp) << s.what;
    }
}

TEST_F(BackKeyTest, AClickThatOpensAnotherPanelIsOnePress) {
    Panel& first = MakePanel("First");
    Panel& second = MakePanel("Second");
    second.object->SetActive(false);
    // Added beside the counting handler from MakePanel, so the press is still counted while it
    // swaps the panels.
    first.button->clicked.Subscribe([&] {
        first.object->SetActive(false);
        second.object->SetActive(true);
    });
    Step();
    Back();
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0) << "the panel opened by the press does not answer it too";
    EXPECT_FALSE(Application::BackKeyLeavesApp());
    Back();
    EXPECT_EQ(second.clicks, 1);
}

TEST_F(BackKeyTest, AnExplicitButtonIsPressedRatherThanTheOwnOne) {
    Panel& p = MakePanel("Panel");
    SceneObject* other = Make("Close");
    Button* close = other->AddComponent<Button>();
    int closes = 0;
    close->clicked.Subscribe([&] { ++closes; });
    // The panel's own button stays in place, so the zero clicks on it show that the explicit one
    // replaces it rather than being pressed as well.
    p.key->backButton = close;
    Step();
    Back();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(p.clicks, 0);
}

}  // namespace
}  // namespace zv
