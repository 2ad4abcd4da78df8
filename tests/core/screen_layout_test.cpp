#include "GameFlowFixture.h"

#include "core/GameTypes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tools/Scanner.h"

namespace zv::test {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

// The first level of the zone as shipped, on a phone held either way: the controls a player needs must be on the
// screen and where a thumb reaches them.
class ScreenLayoutTest : public GameFlowFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        RegisterGameTypes();
        Input::SetScreenSize(GetParam().width, GetParam().height);
        std::vector<std::string> errors;
        ASSERT_TRUE(LoadContent({"scenes/splash.json", "scenes/main.json", "scenes/present_day_1.json"}, errors))
            << (errors.empty() ? "" : errors[0]);
        engine.Scenes().LoadScene(1, true);
        game = GameControl::inst.Get();
        ui = UIControl::inst.Get();
        ASSERT_TRUE(game && ui);
        ASSERT_TRUE(
            StepUntil([this] { return GameControl::CurrentLevel() && ui->levelStartUI->Owner()->ActiveSelf(); }, 300));
    }
    void TearDown() override {
        GameFlowFixture::TearDown();
        Input::SetScreenSize(1280, 720);
    }
    // The screen rectangle (pixels, y up) of everything drawn under the object.
    static std::pair<Vec2, Vec2> OnScreen(const Camera& camera, SceneObject* object) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>()) {
            std::vector<RenderItem> items;
            r->AppendItems(items);
            for (const RenderItem& item : items)
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 p((corner & 1) ? item.worldBounds.Max().x : item.worldBounds.Min().x,
                                 (corner & 2) ? item.worldBounds.Max().y : item.worldBounds.Min().y,
                                 (corner & 4) ? item.worldBounds.Max().z : item.worldBounds.Min().z);
                    const Vec2 s(camera.WorldToScreenPoint(p));
                    lo = glm::min(lo, s);
                    hi = glm::max(hi, s);
                }
        }
        return {lo, hi};
    }
};

TEST_P(ScreenLayoutTest, TheToolChangeControlIsOnTheScreenWithinThumbReachAndTheScannerFits) {
    ASSERT_TRUE(RideToPrompt());
    Step(30);
    LevelControl* level = GameControl::CurrentLevel();
    ASSERT_TRUE(level->changeTool && level->changeTool->IsActiveAndEnabled());
    const Camera& camera = *level->levelCamera->cam;
    const Vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    const float shorter = std::min(screen.x, screen.y);

    const auto [lo, hi] = OnScreen(camera, level->changeTool->Owner());
    EXPECT_GE(lo.x, 0);
    EXPECT_GE(lo.y, 0);
    EXPECT_LE(hi.x, screen.x);
    EXPECT_LE(hi.y, screen.y);
    // Within a thumb's reach of the lower right corner: the same distance, in the shorter side, on every screen.
    const Vec2 centre = (lo + hi) * 0.5f;
    EXPECT_LT(glm::length(Vec2(screen.x, 0) - centre) / shorter, 0.5f);
    // Big enough to hit with a finger.
    EXPECT_GT((hi.x - lo.x) / shorter, 0.08f);

    // The gun waits on the control, which is what says the control brings it out.
    const auto [gunLo, gunHi] = OnScreen(camera, level->levelGun->Owner());
    EXPECT_LT(glm::length((gunLo + gunHi) * 0.5f - centre) / shorter, 0.1f);

    // The scanner in the hand covers less than half the screen's width.
    const auto [scannerLo, scannerHi] = OnScreen(camera, level->levelScanner->Owner());
    EXPECT_LT((scannerHi.x - scannerLo.x) / screen.x, 0.5f);
    EXPECT_GE(scannerHi.y, 0);
}

TEST_P(ScreenLayoutTest, EveryPanelOfTheInterfaceFitsTheScreensWidth) {
    SceneObject* root = ui->Owner();
    const Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    const float across = canvas->CanvasSize().x;
    int panels = 0;
    for (const auto& child : root->Children()) {
        const SceneObject* panel = child.get();
        const auto* rect = panel->GetComponent<RectTransform>();
        if (!rect) continue;
        ++panels;
        const UiRect r = rect->Rect();
        // Where the panel's pivot stands across the canvas; its rectangle is laid out around it.
        const float anchor = rect->anchorMin.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->pivot.x;
        const float centre = anchor * across + rect->anchoredPosition.x;
        EXPECT_LE(r.Size().x, across + 0.5f) << panel->Name() << " is wider than the screen";
        EXPECT_GE(centre + r.Min().x, -0.5f) << panel->Name() << " reaches past the left edge";
        EXPECT_LE(centre + r.Max().x, across + 0.5f) << panel->Name() << " reaches past the right edge";
    }
    EXPECT_GT(panels, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(ScreenCase{"Landscape720", 1280, 720},
                                           ScreenCase{"Landscape1080", 1920, 1080},
                                           ScreenCase{"WideLandscape", 2340, 1080},
                                           ScreenCase{"Portrait720", 720, 1280}, ScreenCase{"Portrait1080", 1080, 1920},
                                           ScreenCase{"TallPortrait", 1080, 2340}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
