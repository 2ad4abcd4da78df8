#include "platform/data/ReadContext.h"

#include "platform/data/ObjectPathIndex.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace zv {

SceneObject* ReadScope::Find(std::string_view path) const {
    if (root) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first != rootName) return nullptr;
        if (slash == std::string_view::npos) return root;
        return index ? index->Find(*root, path.substr(slash + 1)) : root->Find(path.substr(slash + 1));
    }
    if (!scene) return nullptr;
    return index ? index->Find(*scene, path) : scene->Find(path);
}

std::string ReadContext::Where() const {
    std::string w = file;
    if (!objectPath.empty()) w += ": " + objectPath;
    if (!component.empty() || !fieldPath.empty()) {
        w += ": ";
        w += component;
        for (size_t i = 0; i < fieldPath.size(); ++i) {
            const std::string& part = fieldPath[i];
            if (!part.empty() && part.front() == '[')
                w += part;
            else
                w += (i == 0 && component.empty() ? "" : ".") + part;
        }
    }
    return w;
}

void ReadContext::Error(std::string_view problem) { errors.push_back(Where() + ": " + std::string(problem)); }

void ReadContext::Defer(std::function<std::string(const ReadScope&)> resolve) {
    pending.push_back({Where(), scope, std::move(resolve)});
}

bool ReadContext::ResolveAll() {
    bool ok = true;
    // Nothing is created or renamed while references resolve, so one index serves them all.
    ObjectPathIndex names;
    for (auto& p : pending) {
        p.scope.index = &names;
        std::string problem = p.resolve(p.scope);
        if (!problem.empty()) {
            errors.push_back(p.where + ": " + problem);
            ok = false;
        }
    }
    pending.clear();
    return ok;
}

}  // namespace zv
