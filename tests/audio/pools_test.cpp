/*
 * Checks the static marker pool that a Pools component sets up when it wakes: taking, returning,
 * the idle limit, and the refusals when the template or the UIControl is gone. The fixture builds
 * a UIControl and a marker template first, and each test then wakes a Pools with or without that
 * template. Tests reach the pool through the static Take and Return, and read its counters
 * directly through missRiserPool.
 */
#include "support/EngineFixture.h"

#include "audio/AudioManagerTypes.h"
#include "audio/Pools.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "ui/UIControl.h"

#include <gmock/gmock.h>

#include <set>

namespace zv {
namespace {

class PoolsTest : public test::EngineFixture {
protected:
    PoolsTest() {
        RegisterAudioManagerTypes();
        ui = Make("Canvas")->AddComponent<UIControl>();
        std::string error;
        marker =
            SceneLoader::TemplateFromText("MissRiser", R"({"name": "Miss Riser"})", "templates/MissRiser.json", error);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and so
        // cannot be used in a constructor.
        EXPECT_TRUE(marker) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Checked after the base tear-down, not before. The pointer is static, so a pool left
        // behind would still be there for the next test in this process.
        EXPECT_FALSE(Pools::missRiserPool) << "the pool must go with its Pools";
    }

    // Fields are set before the component wakes, as the scene loader does.
    Pools* MakePools(bool withTemplate) {
        SceneObject* o = Make("Pools");
        o->SetActive(false);
        auto* p = o->AddComponent<Pools>();
        if (withTemplate) p->missRiserTemplate = marker;
        o->SetActive(true);
        return p;
    }

    UIControl* ui = nullptr;
    std::shared_ptr<TemplateAsset> marker;
};

TEST_F(PoolsTest, PoolIsReadyAsSoonAsPoolsWakes) {
    MakePools(true);
    ASSERT_TRUE(Pools::missRiserPool);
    // Before any frame runs: a component's Start must already find it.
    SceneObject* m = Pools::Take(Pools::Pool::missRiser);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Name(), "Miss Riser");
    EXPECT_EQ(m->Parent(), ui->Owner());
    EXPECT_TRUE(m->ActiveSelf());
}

TEST_F(PoolsTest, MarkersAreNeverHandedOutTwice) {
    MakePools(true);
    SceneObject* a = Pools::Take(Pools::Pool::missRiser);
    SceneObject* b = Pools::Take(Pools::Pool::missRiser);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);

    EXPECT_TRUE(Pools::Return(Pools::Pool::missRiser, a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(Pools::Return(Pools::Pool::missRiser, a));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "returned to its pool twice"));
    // One idle, not two: the first return of a put it in, and the refused second return added
    // nothing.
    EXPECT_EQ(Pools::missRiserPool->IdleCount(), 1);

    // After the double return, two takes still get two different markers.
    SceneObject* c = Pools::Take(Pools::Pool::missRiser);
    SceneObject* d = Pools::Take(Pools::Pool::missRiser);
    // The only idle marker is a, so c must be a. That empties the pool, and b is still out, so d
    // has to be a new object.
    EXPECT_EQ(c, a);
    EXPECT_NE(d, c);
    EXPECT_NE(d, b);
    EXPECT_TRUE(c->ActiveSelf());

    // Something that was never a marker is refused too.
    EXPECT_FALSE(Pools::Return(Pools::Pool::missRiser, Make("Stranger")));
}

TEST_F(PoolsTest, KeepsAtMostSixteenIdleMarkersAndDestroysTheRest) {
    MakePools(true);
    // Ref rather than a raw pointer, since some of these objects are destroyed below and the Refs
    // are tested afterwards.
    std::vector<Ref<SceneObject>> taken;
    for (int i = 0; i < 20; ++i) taken.emplace_back(Pools::Take(Pools::Pool::missRiser));
    for (auto& m : taken) EXPECT_TRUE(Pools::Return(Pools::Pool::missRiser, m.Get()));
    Step();
    EXPECT_EQ(Pools::missRiserPool->IdleCount(), Pools::kMaxIdle);
    int alive = 0;
    for (auto& m : taken) alive += m ? 1 : 0;
    EXPECT_EQ(alive, Pools::kMaxIdle);

    // What comes back out is the kept markers, each once, before anything new is made.
    std::set<SceneObject*> again;
    for (int i = 0; i < Pools::kMaxIdle; ++i) again.insert(Pools::Take(Pools::Pool::missRiser));
    EXPECT_EQ(again.size(), static_cast<size_t>(Pools::kMaxIdle));
    // A null would count as one distinct entry in the set, so the size check alone could miss a
    // single failed take.
    EXPECT_EQ(again.count(nullptr), 0u);
    // Still the 20 from the first loop, so the second round of takes made nothing new.
    EXPECT_EQ(Pools::missRiserPool->MadeCount(), 20);
}

TEST_F(PoolsTest, WithoutATemplateThereIsNoPoolAndTakingFailsSafely) {
    MakePools(false);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Miss marker template is missing"));
    EXPECT_FALSE(Pools::missRiserPool);
    EXPECT_EQ(Pools::Take(Pools::Pool::missRiser), nullptr);
    EXPECT_FALSE(Pools::Return(Pools::Pool::missRiser, Make("Stray")));
}

TEST_F(PoolsTest, WithoutTheInterfaceControllerNoMarkerIsMade) {
    MakePools(true);
    Component::Destroy(ui->Owner());
    Step();
    // Cleared so that the error expected below can only come from the Take that follows.
    log.Clear();
    EXPECT_EQ(Pools::Take(Pools::Pool::missRiser), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "interface controller"));
}

}  // namespace
}  // namespace zv
