#include "ScreenView.h"

#include "characters/Character.h"
#include "core/GameTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "tools/Scanner.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::test;
using app::ScreenView;
using Look = ScreenView::Look;

namespace {

// A camera at eye height looking along +z at people 8 units ahead, and a scanner window that covers the
// middle of the screen only.
class ScreenViewTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterGameTypes();
        camera = Make("Eye")->AddComponent<Camera>();
        camera->Owner()->SetPosition(Vec3(0, 1, 0));
        SceneObject* w = window = Make("Scanner Window");
        w->SetPosition(Vec3(0, 1, 2));
        w->SetLocalScale(Vec3(0.6f, 0.6f, 1));
        auto* quad = w->AddComponent<MeshRenderer>();
        quad->shape = ProceduralMesh::Shape::Quad;
        quad->windowWriter = true;
    }

    MeshRenderer* Part(SceneObject* parent, const std::string& name, int layer, Vec3 at, Vec3 size) {
        SceneObject* o = Make(name, parent);
        o->SetLocalPosition(at);
        o->SetLayer(layer);
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Box;
        r->size = size;
        return r;
    }
    // A person: a disguise drawn outside windows (layer 7) and an inside body named as its template is.
    SceneObject* Person(const std::string& name, float x, const std::string& inside, int insideLayer = 6) {
        SceneObject* p = Make(name);
        p->SetPosition(Vec3(x, 0, 8));
        p->AddComponent<Character>();
        Part(p, "Disguise", 7, Vec3(0, 0.9f, 0), Vec3(0.5f, 1.8f, 0.3f));
        SceneObject* body = Make(inside, p);
        Part(body, "Bones", insideLayer, Vec3(0, 0.9f, 0), Vec3(0.4f, 1.7f, 0.25f));
        return p;
    }
    const ScreenView::Body* BodyOf(const ScreenView& view, const SceneObject* person, Look look) {
        for (const ScreenView::Body& b : view.bodies)
            if (b.person.Get() == person && b.look == look) return &b;
        return nullptr;
    }
    ScreenView See() { return ScreenView::Capture(*camera); }

    Camera* camera = nullptr;
    SceneObject* window = nullptr;
};

TEST_F(ScreenViewTest, ProjectsWorldBoxesToPixelsAndNothingBehindTheEye) {
    const ScreenView::Rect ahead =
        ScreenView::Project(*camera, Bounds::FromMinMax(Vec3(-0.5f, 0.5f, 7), Vec3(0.5f, 1.5f, 9)));
    ASSERT_FALSE(ahead.Empty());
    EXPECT_NEAR(ahead.Center().x, 640, 1);
    EXPECT_NEAR(ahead.Center().y, 360, 30);
    const ScreenView::Rect right = ScreenView::Project(*camera, Bounds::FromMinMax(Vec3(2, 0.5f, 7), Vec3(3, 1.5f, 9)));
    EXPECT_GT(right.min.x, ahead.max.x);
    EXPECT_TRUE(ScreenView::Project(*camera, Bounds::FromMinMax(Vec3(-1, 0, -9), Vec3(1, 2, -7))).Empty());
    EXPECT_TRUE(ScreenView::Project(*camera, Bounds::Empty()).Empty());
}

TEST_F(ScreenViewTest, AnInsideBodyIsSeenOnlyUnderTheWindowAndAHiddenOneNever) {
    SceneObject* under = Person("Under the Window", 0, "Skeleton_Citizen");
    SceneObject* beside = Person("Beside the Window", 3, "Skeleton_Citizen");
    SceneObject* hidden = Person("Hidden", 0.2f, "Alien_Skin_0", 12);
    const ScreenView view = See();

    ASSERT_EQ(view.windows.size(), 1u);
    EXPECT_TRUE(view.UnderWindow(Vec2(640, 360)));
    EXPECT_FALSE(view.UnderWindow(Vec2(40, 40)));

    const ScreenView::Body* seen = BodyOf(view, under, Look::Skeleton);
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->throughWindow);
    EXPECT_EQ(BodyOf(view, beside, Look::Skeleton), nullptr);
    EXPECT_EQ(BodyOf(view, hidden, Look::Alien), nullptr);
    for (const ScreenView::Body& b : view.bodies) EXPECT_NE(b.look, Look::Alien) << "layer 12 is never drawn";

    // Everybody's disguise is seen in the open, wherever the window is.
    for (SceneObject* p : {under, beside, hidden}) {
        const ScreenView::Person* person = view.FindPerson(p);
        ASSERT_NE(person, nullptr) << p->Name();
        EXPECT_TRUE(person->disguised);
    }
    EXPECT_LT(view.FindPerson(under)->rect.max.x, view.FindPerson(beside)->rect.min.x);
}

// What a body is taken for comes from the revealed body itself, never from the person's own name.
TEST_F(ScreenViewTest, TheRevealedBodyTellsAlienSkeletonAndParasiteApart) {
    struct Case {
        const char* inside;
        const char* extra;  // a part inside the body, recognised on its own
        Look expected;
    };
    for (const Case& c : {Case{"Alien_Skin_1", nullptr, Look::Alien}, Case{"Skeleton_Citizen", nullptr, Look::Skeleton},
                          Case{"Skeleton_Infected", "Parasite", Look::Parasite}}) {
        SCOPED_TRACE(c.inside);
        // The person is named like the opposite of what it is: the name must not leak into the verdict.
        SceneObject* p =
            Person(c.expected == Look::Alien ? "Skeleton Citizen Lookalike" : "Alien_Skin Lookalike", 0, c.inside);
        if (c.extra) Part(p->Find(c.inside), c.extra, 6, Vec3(0, 1.8f, 0), Vec3(0.2f));
        const ScreenView view = See();
        EXPECT_NE(BodyOf(view, p, c.expected), nullptr);
        for (const ScreenView::Body& b : view.bodies) {
            if (b.person.Get() == p && c.expected != Look::Alien) {
                EXPECT_NE(b.look, Look::Alien);
            }
        }
        Component::Destroy(p);
        Step();
    }
    EXPECT_EQ(ScreenView::LookOf("Jammer"), Look::Jammer);
    EXPECT_EQ(ScreenView::LookOf("Citizen_1"), Look::Unknown);
    EXPECT_EQ(ScreenView::LookOf("Shootable_Barrel"), Look::Unknown);
}

}  // namespace

// The screen level is the scanner's own business; the test sets it the way a fade would.
class FadingScanner : public Scanner {
public:
    using Scanner::SetScreenLevel;
};

// A scanner's screen that is still fading in shows the screen, not what lies behind it.
TEST_F(ScreenViewTest, AScannerWindowCountsOnlyOnceItsScreenIsLit) {
    SceneObject* under = Person("Under the Window", 0, "Skeleton_Citizen");
    auto* scanner = window->AddComponent<FadingScanner>();
    Step();
    scanner->SetScreenLevel(0.5f);
    ScreenView view = See();
    EXPECT_TRUE(view.windows.empty());
    EXPECT_EQ(BodyOf(view, under, Look::Skeleton), nullptr);
    scanner->SetScreenLevel(1);
    view = See();
    EXPECT_EQ(view.windows.size(), 1u);
    EXPECT_NE(BodyOf(view, under, Look::Skeleton), nullptr);
}
