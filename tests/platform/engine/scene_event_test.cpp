/*
 * Tests scene loading, events, object pooling and the random source. Scenes are built by callbacks
 * from a build list and addressed by index; a load or unload returns an operation whose flags the
 * tests read between steps. Recorder components in the built scenes note their hooks in the
 * fixture's journal, which shows when a scene comes alive. The event tests make an Engine of their
 * own, as some handlers are bound to components.
 */
#include "Recorder.h"
#include "support/EngineFixture.h"

#include "platform/engine/Event.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class Scenes : public EngineFixture {
protected:
    std::vector<std::string> journal;
    // The position in the list is the build index: Splash 0, Main 1, Level 2, Broken 3. Broken
    // fails its load by returning false.
    void UseBuildList() {
        auto builder = [this](const char* tag) {
            return [this, tag](Scene& s) {
                // Made dormant, so the Recorder's Awake and OnEnable are held back until the scene
                // is activated.
                SceneObject* o = engine.CreateDormantObject(tag, &s, nullptr);
                o->AddComponent<Recorder>(&journal, tag);
                return true;
            };
        };
        engine.Scenes().SetBuildList({{"Splash", builder("splash")},
                                      {"Main", builder("main")},
                                      {"Level", builder("level")},
                                      {"Broken", [](Scene&) { return false; }}});
    }
};

TEST_F(Scenes, AdditiveLoadCompletesOverFramesAndCanHoldActivation) {
    UseBuildList();
    auto op = engine.Scenes().LoadSceneAsync(2, true);
    // Cleared before any step, so the load cannot activate first.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone);
    Step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Step(5);
    EXPECT_FALSE(op->isDone) << "held at 0.9 until activation is allowed";
    EXPECT_TRUE(journal.empty()) << "nothing of the scene runs before activation";
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->succeeded);
    EXPECT_THAT(journal, ElementsAre("level.Awake", "level.OnEnable"));
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u);
    EXPECT_EQ(engine.Scenes().ActiveScene(), scene) << "an additive load leaves the active scene";
    Scene* level = engine.Scenes().SceneByBuildIndex(2);
    ASSERT_TRUE(level);
    EXPECT_TRUE(engine.Scenes().SetActiveScene(level));
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Level");

    journal.clear();
    auto unload = engine.Scenes().UnloadSceneAsync(level);
    Step();
    EXPECT_TRUE(unload->isDone);
    // The unload comes after that frame's updates.
    EXPECT_THAT(journal,
                ElementsAre("level.Start", "level.Update", "level.LateUpdate", "level.OnDisable", "level.OnDestroy"));
    // The level was the active scene, so unloading it must hand that role back to the fixture's
    // scene.
    EXPECT_EQ(engine.Scenes().ActiveScene(), scene);
    EXPECT_FALSE(engine.Scenes().SetActiveScene(level));
}

TEST_F(Scenes, SingleLoadReplacesEverySceneAndFailuresLoadNothing) {
    UseBuildList();
    auto bad = engine.Scenes().LoadSceneAsync(3, false);
    Step(2);
    EXPECT_TRUE(bad->isDone);
    EXPECT_FALSE(bad->succeeded);
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u) << "a failed single load unloads nothing";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Broken (build index 3) failed to load"));

    // Index 9 lies outside the list of four; the operation comes back already done and failed,
    // without a step.
    auto missing = engine.Scenes().LoadSceneAsync(9, true);
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->succeeded);

    auto main = engine.Scenes().LoadSceneAsync(1, false);
    Step(2);
    ASSERT_TRUE(main->isDone);
    // The fixture's scene goes as Main comes, so the count stays at 1.
    ASSERT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(engine.Scenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(engine.Scenes().SceneCountInBuild(), 4);
}

TEST_F(Scenes, LoadsRunOneAtATimeInRequestOrder) {
    UseBuildList();
    auto first = engine.Scenes().LoadSceneAsync(1, true);
    first->allowSceneActivation = false;
    // This load has no hold of its own; only its place behind the first keeps it from finishing.
    auto second = engine.Scenes().LoadSceneAsync(2, true);
    Step(4);
    EXPECT_FALSE(second->isDone) << "waits behind the held load";
    first->allowSceneActivation = true;
    Step(3);
    EXPECT_TRUE(first->isDone && second->isDone);
    std::vector<std::string> awakes;
    for (const auto& j : journal)
        if (j.ends_with(".Awake")) awakes.push_back(j);
    EXPECT_THAT(awakes, ElementsAre("main.Awake", "level.Awake"));
}

namespace {
struct Listener : Component {
    std::vector<int>* heard;
    int id;
    Event<int>* event = nullptr;
    Listener(std::vector<int>* h, int id) : heard(h), id(id) {}
    // Packs listener and value into one number: id 1 hearing 1 writes 101, id 2 would write 201.
    void OnValue(int v) { heard->push_back(id * 100 + v); }
};
}  // namespace

TEST(Events, RaiseInOrderOverSnapshotSafeAgainstChangesDuringRaise) {
    Engine engine;
    engine.Scenes().CreateScene("S");
    std::vector<int> heard;
    Event<int> e;
    auto* a = engine.CreateObject("A")->AddComponent<Listener>(&heard, 1);
    auto* b = engine.CreateObject("B")->AddComponent<Listener>(&heard, 2);
    Event<int>::Id lambdaId = 0;
    e.Subscribe(a, &Listener::OnValue);
    // The returned id is the way to remove the lambda later; component handlers are removed by
    // component and method instead.
    lambdaId = e.Subscribe([&](int v) {
        heard.push_back(900 + v);
        e.Unsubscribe(b, &Listener::OnValue);                   // later in this raise: skipped
        e.Subscribe([&](int w) { heard.push_back(800 + w); });  // joins from the next raise
    });
    e.Subscribe(b, &Listener::OnValue);
    e.Raise(1);
    EXPECT_THAT(heard, ElementsAre(101, 901));
    heard.clear();
    e.Unsubscribe(lambdaId);
    e.Raise(2);
    // The first lambda is gone, so no further subscriber joins. What answers is a, and the lambda
    // added during the first raise.
    EXPECT_THAT(heard, ElementsAre(102, 802));

    // A handler bound to a destroyed component is dropped, never called.
    heard.clear();
    Component::Destroy(a->Owner());
    engine.Step(0.016f);
    e.Raise(3);
    EXPECT_THAT(heard, ElementsAre(803));
    // Only the 800 lambda is left: b and the first lambda were unsubscribed, and a's handler was
    // dropped with its component.
    EXPECT_EQ(e.Count(), 1);
}

TEST(Events, UnsubscribeByIdentityRemovesOneSubscription) {
    Engine engine;
    engine.Scenes().CreateScene("S");
    std::vector<int> heard;
    Event<int> e;
    auto* a = engine.CreateObject("A")->AddComponent<Listener>(&heard, 1);
    e.Subscribe(a, &Listener::OnValue);
    e.Subscribe(a, &Listener::OnValue);
    // Two equal subscriptions exist and this removes just one, so a single 105 is heard.
    e.Unsubscribe(a, &Listener::OnValue);
    e.Raise(5);
    EXPECT_THAT(heard, ElementsAre(105));
}

TEST_F(Scenes, PoolNeverHandsOutOneObjectTwice) {
    int made = 0;
    ObjectPool pool([&] { return engine.CreateObject("Marker " + std::to_string(++made)); });
    SceneObject* a = pool.Take();
    SceneObject* b = pool.Take();
    EXPECT_NE(a, b);
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(pool.Return(a)) << "a second return is refused";
    EXPECT_FALSE(a->ActiveSelf());
    // The pool holds just a, so this reuses it and the next Take makes a third object. Had the
    // second Return been accepted, d would be a as well.
    SceneObject* c = pool.Take();
    SceneObject* d = pool.Take();
    EXPECT_EQ(c, a);
    EXPECT_NE(d, a);
    EXPECT_EQ(made, 3);
    // Without a maker function, Take returns null and logs an error.
    ObjectPool empty;
    EXPECT_EQ(empty.Take(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "nothing to make objects from"));
}

TEST(RandomSource, SameSeedSameSequenceAndRangesEitherWay) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Value();
        EXPECT_EQ(x, b.Value());
        // One difference in 100 rounds is enough, since single values of two seeds may coincide.
        differs = differs || x != c.Value();
        // Reversed bounds are accepted: 1.1 to 0.9 gives values from 0.9 to 1.1.
        float r = a.Range(1.1f, 0.9f);
        // Every draw on a is repeated on b with the result ignored; otherwise their sequences
        // would drift apart and the next Value comparison would fail.
        b.Range(1.1f, 0.9f);
        EXPECT_GE(r, 0.9f);
        EXPECT_LE(r, 1.1f);
        // The integer range leaves out its upper bound, giving 0 to 5.
        int n = a.Range(0, 6);
        b.Range(0, 6);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 6);
        EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        b.InsideUnitSphere();
    }
    EXPECT_TRUE(differs);
    // Equal bounds are the exception: the bound itself is returned.
    EXPECT_EQ(a.Range(5, 5), 5);
}
