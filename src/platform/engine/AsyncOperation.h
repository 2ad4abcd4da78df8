#pragma once

#include <functional>
#include <string>

namespace zv {

class Scene;

// Progress of a scene load or unload that completes over frames. A load may hold its activation:
// it then stops at progress 0.9 until allowSceneActivation is set.
struct AsyncOperation {
    enum class Kind { LoadSingle, LoadAdditive, Unload };

    Kind kind = Kind::LoadAdditive;
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool succeeded = false;
    bool allowSceneActivation = true;
    Scene* scene = nullptr;
    std::string error;
    // Called once, when isDone becomes true.
    std::function<void(AsyncOperation&)> completed;
};

}  // namespace zv
