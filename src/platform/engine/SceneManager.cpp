/*
 * Keeps the loaded scenes and turns build list entries into live ones. Immediate loads run Build
 * and then Activate in one call, while async requests wait in a queue whose front operation
 * Advance moves on by one step per call. Both routes share Activate and UnloadSceneNow, which keep
 * the loaded list and the active pointer in step. The active pointer does not own its scene, so it
 * has to move elsewhere before that scene is destroyed.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace zv {

SceneManager::~SceneManager() = default;

const std::string& SceneManager::SceneNameAt(int buildIndex) const {
    // Static, because the caller receives a reference that has to outlive this call.
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return none;
    return buildList[buildIndex].name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind = additive ? AsyncOperation::Kind::LoadAdditive : AsyncOperation::Kind::LoadSingle;
    op->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        op->error = fmt::format("Scene with build index {0} is not in the build list", buildIndex);
        Log::Error("{0}", op->error);
        op->isDone = true;
        return op;
    }
    pending.push_back({op, nullptr, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Kind::Unload;
    op->scene = scene;
    // Compares addresses without following the pointer, so a scene that is already gone is turned
    // away before BuildIndex would read from it.
    bool isLoaded = std::any_of(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == scene; });
    if (!scene || !isLoaded) {
        op->error = "Scene to unload is not loaded";
        Log::Error("{0}", op->error);
        op->isDone = true;
        return op;
    }
    op->buildIndex = scene->BuildIndex();
    pending.push_back({op, nullptr, 0});
    return op;
}

Scene* SceneManager::LoadScene(int buildIndex, bool additive) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index {0} is not in the build list", buildIndex);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Scene> scene = Build(buildIndex, error);
    if (!scene) return nullptr;
    Scene* s = scene.get();
    Activate(std::move(scene), !additive);
    return s;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(name, -1);
    Scene* s = scene.get();
    Activate(std::move(scene), false);
    return s;
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex, std::string& error) {
    const BuildEntry& entry = buildList[buildIndex];
    auto scene = std::make_unique<Scene>(entry.name, buildIndex);
    if (!entry.build || !entry.build(*scene)) {
        error = fmt::format("Scene {0} (build index {1}) failed to load", entry.name, buildIndex);
        Log::Error("{0}", error);
        return nullptr;
    }
    return scene;
}

// With single set, the old scenes are unloaded only now, after the new one was built, so a failed
// build leaves them in place.
void SceneManager::Activate(std::unique_ptr<Scene> scene, bool single) {
    if (single) {
        while (!loaded.empty()) UnloadSceneNow(loaded.back().get());
    }
    Scene* s = scene.get();
    loaded.push_back(std::move(scene));
    // The scene is listed, live and, where due, active before it is woken, so code run by
    // WakeScene can already look it up.
    s->live = true;
    if (single || !active) active = s;
    engine.WakeScene(*s);
}

void SceneManager::UnloadSceneNow(Scene* scene) {
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == loaded.end()) return;
    // Tear down from a snapshot: callbacks may create or destroy objects meanwhile.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& r : scene->roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) engine.TearDownHierarchy(o);
    scene->live = false;
    // Looked up again because callbacks during the teardown may have changed the loaded list and
    // invalidated the first iterator.
    it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> dead = std::move(*it);
    // The scene leaves the list and the active slot before its objects are destroyed, so a
    // destructor that asks the manager no longer finds it there.
    loaded.erase(it);
    if (active == scene) active = loaded.empty() ? nullptr : loaded.front().get();
    dead.reset();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    bool isLoaded = std::any_of(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == scene; });
    if (!isLoaded) return false;
    active = scene;
    return true;
}

Scene* SceneManager::SceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded)
        if (s->BuildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::SceneByName(const std::string& name) const {
    for (const auto& s : loaded)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// A failed operation keeps the progress it had reached. The callback runs last, so it sees the
// final state.
void SceneManager::Complete(AsyncOperation& op, bool ok) {
    op.succeeded = ok;
    op.progress = ok ? 1.0f : op.progress;
    op.isDone = true;
    if (op.completed) op.completed(op);
}

// A load needs at least two calls: the first builds the scene and sets progress to 0.9, a later
// one activates it and Complete sets 1.0. An unload takes one call.
void SceneManager::Advance() {
    if (pending.empty()) return;
    Pending& p = pending.front();
    std::shared_ptr<AsyncOperation> op = p.op;
    if (op->kind == AsyncOperation::Kind::Unload) {
        // The scene may have been unloaded since the request was queued; the operation then
        // completes as failed.
        bool isLoaded = std::any_of(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == op->scene; });
        // From here p dangles, as it refers into the queue; the shared_ptr copy in op keeps the
        // operation alive.
        pending.pop_front();
        if (isLoaded) UnloadSceneNow(op->scene);
        op->scene = nullptr;
        Complete(*op, isLoaded);
        return;
    }
    if (p.step == 0) {
        p.built = Build(op->buildIndex, op->error);
        if (!p.built) {
            pending.pop_front();
            Complete(*op, false);
            return;
        }
        op->progress = 0.9f;
        p.step = 1;
        return;
    }
    // A load held back here stays at the front, so the operations queued behind it wait too.
    if (!op->allowSceneActivation) return;
    std::unique_ptr<Scene> scene = std::move(p.built);
    pending.pop_front();
    op->scene = scene.get();
    Activate(std::move(scene), op->kind == AsyncOperation::Kind::LoadSingle);
    Complete(*op, true);
}

void SceneManager::UnloadAll() {
    // Also destroys a scene that was built but not yet activated, as its queue entry owns it.
    pending.clear();
    while (!loaded.empty()) UnloadSceneNow(loaded.back().get());
}

}  // namespace zv
