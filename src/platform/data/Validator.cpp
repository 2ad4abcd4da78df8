#include "platform/data/Validator.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace zv {
namespace {

namespace fs = std::filesystem;

// The content folder a file belongs to: the nearest ancestor holding build.json.
std::string ContentRootOf(const fs::path& p) {
    std::error_code ec;
    // A folder is tested itself, a file starts at its parent. The result is empty when no ancestor
    // qualifies, and Check then loads no root for that path.
    for (fs::path d = fs::is_directory(p, ec) ? p : p.parent_path(); !d.empty(); d = d.parent_path()) {
        if (fs::is_regular_file(d / "build.json", ec)) return d.string();
        // The parent of a filesystem root is that root again, so without this stop the climb would
        // not end.
        if (d == d.parent_path()) break;
    }
    return {};
}

std::map<std::string, Validator::SceneCheck>& SceneChecks() {
    static std::map<std::string, Validator::SceneCheck> checks;
    return checks;
}

void CheckScene(const std::string& file, std::vector<std::string>& errors, std::vector<std::string>& warnings) {
    // A scratch scene that is never activated: no component runs while its data is checked.
    Scene staging("validate " + file, -1);
    const size_t before = errors.size();
    SceneLoader::BuildSceneFromFile(staging, file, errors);
    // A scene that did not build whole says nothing reliable about its design.
    if (errors.size() != before) return;
    for (const auto& [name, check] : SceneChecks())
        for (std::string& w : check(staging, file)) warnings.push_back(std::move(w));
}

void CheckTemplate(const std::string& file, std::vector<std::string>& errors) {
    std::string error;
    auto t = SceneLoader::LoadTemplateFile(file, error);
    if (!t) {
        errors.push_back(error);
        return;
    }
    Engine& engine = Engine::Current();
    Scene* scratch = engine.Scenes().CreateScene("validate");
    // Instantiate puts a copy without a parent into the active scene, so the scratch scene must be
    // active before that call.
    engine.Scenes().SetActiveScene(scratch);
    SceneLoader::Instantiate(*t, nullptr, &errors);
    engine.Scenes().UnloadSceneNow(scratch);
}

// Templates may be sorted into subfolders of templates/, scenes into subfolders of scenes/.
bool InFolderNamed(const fs::path& file, const char* folder) {
    for (fs::path p = file.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path())
        if (p.filename() == folder) return true;
    return false;
}

}  // namespace

void Validator::AddSceneCheck(const std::string& name, SceneCheck check) { SceneChecks()[name] = std::move(check); }

std::vector<std::string> Validator::Check(const std::vector<std::string>& paths) {
    std::vector<std::string> warnings;
    return Check(paths, warnings);
}

std::vector<std::string> Validator::Check(const std::vector<std::string>& paths, std::vector<std::string>& warnings) {
    std::vector<std::string> errors;
    std::vector<fs::path> files;
    std::set<std::string> roots;
    for (const auto& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (fs::recursive_directory_iterator it(p, ec), end; it != end && !ec; it.increment(ec))
                if (it->is_regular_file() && it->path().extension() == ".json")
                    files.push_back(it->path().lexically_normal());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(fs::path(p).lexically_normal());
        } else {
            errors.push_back(p + ": no such file or folder");
            continue;
        }
        if (std::string r = ContentRootOf(p); !r.empty()) roots.insert(r);
    }

    // Assets first, so scenes and templates can name them. Checking a build list checks every scene it lists,
    // wherever it lies, since the game plays them all.
    LogCapture quiet;
    std::set<fs::path> listed;
    for (const auto& r : roots) {
        Content::Load(r, errors);
        const fs::path buildList = (fs::path(r) / "build.json").lexically_normal();
        if (std::find(files.begin(), files.end(), buildList) == files.end()) continue;
        for (const auto& f : Content::BuildListFiles()) {
            listed.insert(fs::path(f).lexically_normal());
            files.push_back(fs::path(f).lexically_normal());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    for (const auto& f : files) {
        std::string file = f.string();
        std::string text, error;
        Json j;
        if (!SceneLoader::ReadFile(file, text, error) || !SceneLoader::ParseJson(text, file, j, error)) {
            if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
            continue;
        }
        if (f.filename() == "build.json") continue;  // checked by Content::Load
        // What the game would load as a scene is checked as one, so a file it cannot play is reported.
        const bool scene = listed.count(f) || InFolderNamed(f, "scenes") || (j.is_object() && j.contains("objects"));
        if (scene)
            CheckScene(file, errors, warnings);
        else if (InFolderNamed(f, "templates"))
            CheckTemplate(file, errors);
        // Other asset folders were read by their loaders above.
    }
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    std::sort(warnings.begin(), warnings.end());
    warnings.erase(std::unique(warnings.begin(), warnings.end()), warnings.end());
    return errors;
}

}  // namespace zv
