/*
 * Drives scene objects frame by frame through Step and compares the hook names that Recorder
 * components write into a shared journal with the exact expected order. Hooks caused by adding,
 * activating or disabling show up at once, while Start, the updates and the hooks of a destruction
 * need a Step, so the point where a test clears the journal decides what it proves. Other tests
 * cover weak handles, reparenting, lookup and state kept per engine.
 */
#include "Recorder.h"
#include "support/EngineFixture.h"

#include "platform/engine/Ref.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;

class Lifecycle : public EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, CallsHooksInFixedOrderAcrossFrames) {
    SceneObject* o = Make("A");
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();
    // The step taken while inactive adds nothing between OnDisable and OnEnable, which shows that
    // an inactive object gets no updates.
    o->SetActive(false);
    Step();
    o->SetActive(true);
    Step();
    // Start runs only once; re-enabling goes straight to updates.
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));
    journal.clear();
    Component::Destroy(o);
    // Destroy runs no hook by itself; the object still gets a full Update and LateUpdate in the
    // coming frame before it is torn down.
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    SceneObject* parent = Make("Parent");
    parent->SetActive(false);
    SceneObject* child = Make("Child", parent);
    // Under an inactive parent the component gets not even Awake. Activating the parent delivers
    // Awake and OnEnable inside SetActive, before any step.
    child->AddComponent<Recorder>(&journal, "c");
    EXPECT_FALSE(child->ActiveInHierarchy());
    Step();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    SceneObject* o = Make("A");
    auto* r = o->AddComponent<Recorder>(&journal, "a");
    // Awake and OnEnable already ran inside AddComponent, so this yields OnDisable, and the
    // pending Start is held back until the component is enabled again.
    r->SetEnabled(false);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    journal.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, DestructionIsDeferredAndHandlesGoEmpty) {
    SceneObject* o = Make("A");
    SceneObject* child = Make("Child", o);
    auto* r = child->AddComponent<Recorder>(&journal, "c");
    Ref<SceneObject> objectRef(o);
    Ref<SceneObject> childRef(child);
    Ref<Recorder> componentRef(r);
    Step();
    // Only the root is destroyed by name; the child and its component must go with it, as their
    // handles show after the step.
    Component::Destroy(o);
    EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
    EXPECT_TRUE(o->IsDestroying());
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // WasSet stays true although Get is null, so a caller can tell that the handle once had a
    // target.
    EXPECT_TRUE(componentRef.WasSet());
    EXPECT_EQ(scene->Roots().size(), 0u);
}

TEST_F(Lifecycle, DestroyedSlotReuseDoesNotReviveOldHandles) {
    SceneObject* a = Make("A");
    Ref<SceneObject> old(a);
    Component::Destroy(a);
    Step();
    // The freed slot is handed to the next object; the old handle must still read empty.
    SceneObject* b = Make("B");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<SceneObject>(b).Get(), b);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    SceneObject* o = Make("A");
    Ref<SceneObject> ref(o);
    Component::Destroy(o, 0.5f);
    StepUntil([&] { return !ref; }, 100);
    // The destruction is noticed only between steps, so the clock may be up to one fixed step off
    // the delay; 1e-6 absorbs rounding.
    EXPECT_NEAR(engine.GameTime(), 0.5, engine.FixedDeltaTime() + 1e-6);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool spawned = false;
        explicit Spawner(std::vector<std::string>* j) : journal(j) {}
        void Update() override {
            if (spawned) return;
            // Without this flag each Update would add another Recorder and the journal would gain
            // extra lines.
            spawned = true;
            Owner()->AddComponent<Recorder>(journal, "late");
        }
    };
    SceneObject* o = Make("A");
    o->AddComponent<Spawner>(&journal);
    Step();
    // Start and both updates wait for the next step, even though the component was added in the
    // middle of this one.
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(Lifecycle, HandlerDestroyingAnotherObjectDuringUpdateIsSafe) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        void Update() override {
            // In the first step the handle is live and b goes at that frame's end; in the second
            // it is empty and Destroy is not called again. The journal must therefore hold
            // b.OnDestroy exactly once.
            if (victim) Destroy(victim.Get());
        }
    };
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    b->AddComponent<Recorder>(&journal, "b");
    a->AddComponent<Killer>()->victim = b;
    Step();
    Step();
    EXPECT_EQ(scene->Roots().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), 1);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseAndFollowsActiveState) {
    SceneObject* holder = Make("Holder");
    holder->SetPosition({10, 0, 0});
    holder->SetEulerAngles({0, 90, 0});
    SceneObject* item = Make("Item");
    item->SetPosition({10, 0, 5});
    item->AddComponent<Recorder>(&journal, "i");
    // Passing true keeps the world position, so the offset (0, 0, 5) from the holder is
    // re-expressed in the holder's turned axes.
    item->SetParent(holder, true);
    EXPECT_NEAR(glm::distance(item->Position(), Vec3(10, 0, 5)), 0.0f, 1e-4f);
    // +90 yaw turns forward into right, so world +z is the holder's local -x.
    EXPECT_NEAR(glm::distance(item->LocalPosition(), Vec3(-5, 0, 0)), 0.0f, 1e-4f);
    journal.clear();
    holder->SetActive(false);
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("i.OnDisable"));
    // The item's own active flag was never cleared, so leaving the inactive holder enables it at
    // once.
    item->SetParent(nullptr);
    EXPECT_TRUE(item->ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("i.OnDisable", "i.OnEnable"));
}

TEST_F(Lifecycle, RefusesCyclicParenting) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B", a);
    b->SetParent(nullptr, false);
    b->SetParent(a, false);
    // At this point b sits under a again, so this would close a loop. The call must log an error
    // and leave a as a root.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "own descendant"));
}

TEST_F(Lifecycle, FindsByPathAndType) {
    SceneObject* level = Make("Level");
    SceneObject* section = Make("Section 1", level);
    SceneObject* guard = Make("Guard", section);
    auto* r = guard->AddComponent<Recorder>(&journal, "g");
    EXPECT_EQ(scene->Find("Level/Section 1/Guard"), guard);
    EXPECT_EQ(level->Find("Section 1/Guard"), guard);
    EXPECT_EQ(scene->Find("Level/Missing"), nullptr);
    EXPECT_EQ(guard->Path(), "Level/Section 1/Guard");
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), r);
    guard->SetActive(false);
    // The search skips inactive objects unless true is passed.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), r);
    EXPECT_EQ(level->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(guard->GetComponentInParent<Recorder>(), r);
}

namespace {
struct RunState {
    std::vector<std::string>* journal = nullptr;
    int value = 0;
    // The null check lets the second engine's state, whose journal is never set, go without
    // writing a line.
    ~RunState() {
        if (journal) journal->push_back("RunState gone");
    }
};
// Reaches the engine-local state while its scene is torn down.
struct ReadsRunStateOnDestroy : Component {
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override {
        // Works only if the engine is still current and its local state still exists while the
        // scene is torn down.
        journal->push_back("destroyed, value " + std::to_string(Engine::Current().Local<RunState>().value));
    }
};
}  // namespace

TEST(EngineLocal, OnePerEngineMadeOnFirstUseAndGoneAfterTheScenes) {
    std::vector<std::string> journal;
    {
        Engine engine;
        engine.Scenes().CreateScene("Run");
        RunState& state = engine.Local<RunState>();
        state.journal = &journal;
        state.value = 7;
        EXPECT_EQ(&engine.Local<RunState>(), &state);
        // Nothing destroys the reader before the scope ends, so its OnDestroy comes from the
        // engine's own teardown.
        engine.CreateObject("Reader")->AddComponent<ReadsRunStateOnDestroy>()->journal = &journal;
        {
            // A second engine (a test inside a run, a tool) starts with its own state.
            Engine other;
            EXPECT_EQ(other.Local<RunState>().value, 0);
            EXPECT_NE(&other.Local<RunState>(), &state);
        }
        // The inner engine is gone by now, so Current must lead back to the outer one.
        EXPECT_EQ(&Engine::Current().Local<RunState>(), &state);
    }
    EXPECT_THAT(journal, ElementsAre("destroyed, value 7", "RunState gone"));
}
