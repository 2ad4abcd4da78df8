/*
 * Drives the desktop layer with made-up SDL events and checks what the game sees of them. The
 * translator cases call Translate directly, while the host tests queue events with Push, run
 * DesktopHost::Frame to consume them, and then read Input, Time, recorded callbacks or drawn
 * pixels. An installed advert overlay comes between the events and the game in one of them. The
 * remaining tests need no host: they cover a window that cannot open and the font atlas with its
 * mip chain.
 */
#include "GlTestFixture.h"

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/SdlEventTranslator.h"
#include "platform/engine/Time.h"
#include "platform/services/RewardedAdOverlay.h"
#include "platform/services/Services.h"

#include <SDL2/SDL.h>

namespace zv::test {
namespace {

using Kind = SdlEventTranslator::Action::Kind;

// The event is zeroed first, so fields not set here are 0. A touch's mouse copy differs only in
// which, so that case must pass SDL_TOUCH_MOUSEID itself.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so x and y are not in window
// units as they are for the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL counts from the top-left in window units; the game from the bottom-left in drawable pixels.
TEST(SdlEventTranslatorTest, EventsBecomeThePointerAndKeys) {
    // The drawable is 200 by 100 pixels with two pixels to a window unit. Mouse (10, 20) scales to
    // (20, 40) and flips to y = 100 - 40 = 60. A finger at (0.25, 0.25) scales by the drawable
    // size instead, giving x = 50 and y = 100 - 25 = 75.
    const SdlEventTranslator::Geometry hiDpi{200, 100, 2, 2};
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Kind kind;
        Vec2 position;
    };
    const std::vector<Case> cases = {
        {"mouse press, y flipped and scaled", {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}, Kind::Press, {20, 60}},
        {"mouse release",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), MouseButton(SDL_MOUSEBUTTONUP, 50, 50)},
         Kind::Release,
         {100, 0}},
        {"right button is not the pointer", {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)}, Kind::None, {}},
        {"touch's copy as a mouse is ignored",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         Kind::None,
         {}},
        {"release without a press", {MouseButton(SDL_MOUSEBUTTONUP, 1, 1)}, Kind::None, {}},
        {"finger press, normalised", {Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 7)}, Kind::Press, {50, 75}},
        {"second finger ignored",
         {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2)},
         Kind::None,
         {}},
        {"first finger's lift",
         {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
         Kind::Release,
         {100, 50}},
        {"escape is back", {Key(SDLK_ESCAPE)}, Kind::Back, {}},
        {"F11", {Key(SDLK_F11)}, Kind::ToggleFullscreen, {}},
        {"Alt+Enter", {Key(SDLK_RETURN, KMOD_LALT)}, Kind::ToggleFullscreen, {}},
        {"plain Enter", {Key(SDLK_RETURN)}, Kind::None, {}},
        {"focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, Kind::FocusLost, {}},
        {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, Kind::Hidden, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new translator for each case, because a held button or finger is remembered between
        // events and would change how the next case is read.
        SdlEventTranslator t;
        SdlEventTranslator::Action last;
        // Only the last action is judged; earlier events merely set up the state, such as the
        // first finger that makes the second one ignored.
        for (const SDL_Event& e : c.events) last = t.Translate(e, hiDpi);
        EXPECT_EQ(last.kind, c.kind);
        if (c.kind == Kind::Press || c.kind == Kind::Release) {
            EXPECT_FLOAT_EQ(last.position.x, c.position.x);
            EXPECT_FLOAT_EQ(last.position.y, c.position.y);
        }
    }
}

// Keeps every callback value in order, so comparing the whole list also catches a repeated or
// extra call.
class Focus : public Component {
public:
    std::vector<bool> focus, pause;
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};

class DesktopHostTest : public GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before window and renderer are dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        host = std::make_unique<DesktopHost>(engine, *window, *renderer);
        // Opening a window can queue events of its own, such as a focus change; dropping them
        // leaves the tests with only what they push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The host was built on the engine, window and renderer, so it goes before the base
        // fixture takes them down. Services are reset before that too, since an installed overlay
        // was also given the engine.
        host.reset();
        Services::Reset();
        GlTestFixture::TearDown();
    }
    // SDL copies the event into its queue, so the address of a parameter is enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, PointerBackAndFocusReachTheGame) {
    auto* focus = Make("Listener")->AddComponent<Focus>();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 20));
    ASSERT_TRUE(host->Frame(1.0f / 60));
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, kHeight - 20));
    // Both events fall into one frame: the back press must still reach Input although the same
    // frame loses focus.
    Push(Key(SDLK_ESCAPE));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    host->Frame(1.0f / 60);
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_FALSE(Input::PointerDown()) << "a press lasts one frame";
    EXPECT_EQ(focus->focus, std::vector<bool>{false});
    EXPECT_EQ(focus->pause, std::vector<bool>{true});
    // Taken after the frame that lost focus, so the two frames that follow must add nothing and
    // the one that regains it exactly one.
    const uint64_t framesWhenLeft = Time::FrameCount();
    const double timeWhenLeft = Time::GameTime();
    host->Frame(1.0f / 60);
    host->Frame(1.0f / 60);
    EXPECT_EQ(Time::FrameCount(), framesWhenLeft) << "the game holds still in the background";
    EXPECT_EQ(Time::GameTime(), timeWhenLeft);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    host->Frame(1.0f / 60);
    EXPECT_EQ(focus->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Time::FrameCount(), framesWhenLeft + 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(host->Frame(1.0f / 60));
}

// The advert takes the pointer and the back key while it shows; the player closes or collects.
TEST_F(DesktopHostTest, AdvertOverlayTakesPressesUntilClosedOrCollected) {
    // The countdown lasts 0.05 s. The first frame of 1/60 s falls short of it, and the ten further
    // frames, about 0.17 s, pass it.
    auto& ad = Services::Install<RewardedAdOverlay>(engine, 0.05);
    int successes = 0, failures = 0;
    auto show = [&] { ad.ShowRewardedAd("test", {nullptr, nullptr, [&] { ++failures; }, [&] { ++successes; }}); };
    const auto layout = AdOverlayView::LayoutFor(kWidth, kHeight);
    // Undoes the host's flip: the layout counts y from the bottom, while SDL events count it from
    // the top.
    auto sdlPoint = [](const UiRect& r) {
        const Vec2 c = r.Center();
        return std::pair<int, int>(static_cast<int>(c.x), static_cast<int>(kHeight - c.y));
    };

    show();
    auto [cx, cy] = sdlPoint(layout.collectButton);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
    host->Frame(1.0f / 60);
    EXPECT_TRUE(ad.IsShowing()) << "collect is refused before the countdown ends";
    EXPECT_FALSE(Input::PointerDown()) << "the game does not see presses on the advert";
    // Ends the refused press, so that the later one on the same button counts as a new press.
    Push(MouseButton(SDL_MOUSEBUTTONUP, cx, cy));
    for (int i = 0; i < 10; ++i) host->Frame(1.0f / 60);
    ASSERT_TRUE(ad.CanFinish());
    // Draws again without another host frame, so the pixels show the overlay as it stands once
    // CanFinish holds. The sample lies one pixel inside the button's corner, where its fill colour
    // is expected.
    window->Present();
    renderer->RenderFrame(kWidth, kHeight);
    pixels = window->ReadPixels();
    EXPECT_TRUE(Near(At(static_cast<int>(layout.collectButton.x) + 1, static_cast<int>(layout.collectButton.y) + 1),
                     {0.2f, 0.55f, 0.25f, 1}))
        << "the overlay is drawn with its ready collect button";
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
    host->Frame(1.0f / 60);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_EQ(successes, 1);

    // The same overlay is shown a second time. Only one frame passes, so the countdown is still
    // running when Escape closes it, and that counts as a failure to earn the reward.
    show();
    Push(Key(SDLK_ESCAPE));
    host->Frame(1.0f / 60);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_FALSE(Input::BackPressed()) << "the back key closed the advert, not the game's panel";
    EXPECT_EQ(failures, 1);
}

TEST(DesktopWindowTest, AMissingVideoDriverFailsWithOneError) {
    LogCapture log;
    DesktopWindow::Options o;
    o.videoDriver = "no-such-driver";
    std::string error;
    EXPECT_EQ(DesktopWindow::Open(o, &error), nullptr);
    // The caller's string must name the driver that was asked for, while the log gets a single
    // error.
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

TEST(FontAtlasTest, FontconfigFindsTheDefaultFamily) {
    const std::string file = FontAtlas::FindFontFile();
    ASSERT_FALSE(file.empty());
    // Holds only where fontconfig resolves the default family to a DejaVu file, so the test
    // depends on the fonts installed.
    EXPECT_NE(file.find("DejaVu"), std::string::npos) << file;
    std::string error;
    auto atlas = FontAtlas::Load(file, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_GT(atlas->LineHeight(), 0.9f);
    EXPECT_GT(atlas->GlyphFor(U'W').advance, atlas->GlyphFor(U'i').advance);
    EXPECT_EQ(atlas->GlyphFor(U'\u4e2d').advance, atlas->GlyphFor(U'?').advance) << "missing glyphs draw as '?'";
    // LineHeight is relative to the font size, hence the factor 10. The trailing newline opens a
    // third, empty line that still counts.
    EXPECT_FLOAT_EQ(atlas->Measure(U"ab\ncd\n", 10).y, 3 * atlas->LineHeight() * 10);
    EXPECT_EQ(FontAtlas::Load("/nonexistent.ttf", error), nullptr);
}

TEST(FontAtlasTest, MipLevelsHalveToOnePixelEachABoxFilterOfTheOneAbove) {
    std::string error;
    auto atlas = FontAtlas::Load(FontAtlas::FindFontFile(), error);
    ASSERT_TRUE(atlas) << error;
    const auto& levels = atlas->MipLevels();
    // The full-size image is not among the levels, so they run from 512 down to 1.
    ASSERT_EQ(levels.size(), 10u) << "1024 halves ten times to 1";
    int size = atlas->Width();
    const std::vector<uint8_t>* above = &atlas->Pixels();
    uint64_t coverage = 0;
    for (const auto& level : levels) {
        // The sampling steps below are fractions of this size; max keeps them at 1 or more on
        // small levels, where a step of 0 would loop forever.
        const int half = size / 2;
        ASSERT_EQ(level.size(), static_cast<size_t>(half) * half * 4);
        // Spot checks across the level: white, and the rounded mean of the four texels above.
        for (int y = 0; y < half; y += std::max(1, half / 7))
            for (int x = 0; x < half; x += std::max(1, half / 5)) {
                // Reads the fourth byte of an RGBA texel in the level above; size is still that
                // level's width here.
                auto alpha = [&](int ax, int ay) { return (*above)[(static_cast<size_t>(ay) * size + ax) * 4 + 3]; };
                const int sum = alpha(2 * x, 2 * y) + alpha(2 * x + 1, 2 * y) + alpha(2 * x, 2 * y + 1) +
                                alpha(2 * x + 1, 2 * y + 1);
                const size_t at = (static_cast<size_t>(y) * half + x) * 4;
                EXPECT_EQ(level[at], 255);
                // Adding 2 before dividing rounds to the nearest value, halves upwards: a sum of 5
                // gives 1 and a sum of 6 gives 2.
                EXPECT_EQ(level[at + 3], (sum + 2) / 4) << "level " << half << " at " << x << ", " << y;
            }
        // Moves down only after the comparison, since each level is checked against the one it was
        // made from.
        above = &level;
        size = half;
    }
    for (size_t i = 3; i < atlas->Pixels().size(); i += 4) coverage += atlas->Pixels()[i];
    // The last level is the whole atlas's mean coverage (within the roundings on the way).
    const double mean = static_cast<double>(coverage) / (atlas->Width() * atlas->Height());
    // Rounding halves upwards adds about 0.125 a level when remainders are evenly spread, or 1.25
    // over ten levels, which the tolerance of 2 allows.
    EXPECT_NEAR(levels.back()[3], mean, 2.0);
    // An empty atlas would pass the mean check with 0 on both sides, so some coverage is required.
    EXPECT_GT(levels.back()[3], 0);
}

}  // namespace
}  // namespace zv::test
