#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Engine;

// The build list and the loaded scenes. Scene content comes from a builder per build index, so the
// engine needs no knowledge of files; the data layer supplies builders that read scene files.
class SceneManager {
public:
    // Fills an empty scene with its objects; returns false (having logged why) to refuse the load.
    using Builder = std::function<bool(Scene& into)>;
    struct BuildEntry {
        std::string name;
        Builder build;
    };

    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    void SetBuildList(std::vector<BuildEntry> entries) { buildList = std::move(entries); }
    int SceneCountInBuild() const { return static_cast<int>(buildList.size()); }
    const std::string& SceneNameAt(int buildIndex) const;

    // Loads complete over the following frames, one operation at a time in request order.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, bool additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Immediate load for tools and tests; returns the scene or null (with the reason logged).
    Scene* LoadScene(int buildIndex, bool additive);
    // An empty scene, live at once (code-built worlds in tests and tools).
    Scene* CreateScene(const std::string& name);
    void UnloadSceneNow(Scene* scene);

    Scene* ActiveScene() const { return active; }
    bool SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded; }
    Scene* SceneByBuildIndex(int buildIndex) const;
    Scene* SceneByName(const std::string& name) const;
    bool Busy() const { return !pending.empty(); }

    // Engine hook: advance the front operation by one step.
    void Advance();
    void UnloadAll();

private:
    std::unique_ptr<Scene> Build(int buildIndex, std::string& error);
    void Activate(std::unique_ptr<Scene> scene, bool single);
    void Complete(AsyncOperation& op, bool ok);

    Engine& engine;
    std::vector<BuildEntry> buildList;
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active = nullptr;
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
        int step = 0;
    };
    std::deque<Pending> pending;
};

}  // namespace zv
