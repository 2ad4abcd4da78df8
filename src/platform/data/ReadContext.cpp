#include "platform/data/ReadContext.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace zv {

SceneObject* ReadScope::Find(std::string_view path) const {
    if (root) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first != rootName) return nullptr;
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    }
    return scene ? scene->Find(path) : nullptr;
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
    for (auto& p : pending) {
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
