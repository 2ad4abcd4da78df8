/*
 * Finds the content folder and loads what the game needs from it. Load registers the asset
 * loaders, has the asset database read its folders, then reads build.json into a list of scenes
 * and hands that to the running engine. Problems are collected in the errors list, so one bad
 * scene entry does not hide the next. Scenes themselves are not built here: each entry carries a
 * function that builds its scene from the file when called.
 */
#include "platform/data/Content.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/CurveAsset.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace zv {

void Content::RegisterLoaders() {
    AssetDatabase& db = AssetDatabase::Instance();
    db.RegisterLoader(TemplateAsset::kAssetKind, "templates", ".json",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return SceneLoader::LoadTemplateFile(path, error);
                      });
    db.RegisterLoader(
        CurveAsset::kAssetKind, "curves", ".json",
        [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            std::string text;
            Json j;
            if (!SceneLoader::ReadFile(path, text, error) || !SceneLoader::ParseJson(text, path, j, error))
                return nullptr;
            ReadContext ctx(path, &AssetDatabase::Instance());
            auto asset = std::make_shared<CurveAsset>();
            if (!FieldCodec<AnimationCurve>::Read(asset->curve, j, ctx)) {
                // front needs at least one entry, so this relies on the codec reporting to the
                // context before it returns false.
                error = ctx.Errors().front();
                return nullptr;
            }
            return asset;
        });
}

std::string Content::FindRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A variable that is set but empty counts as not set. A value given here is returned without
    // looking for build.json, so it wins over the other places.
    if (const char* env = std::getenv("ZV_CONTENT_DIR"); env && *env) return env;
    if (fs::is_regular_file("content/build.json", ec)) return "content";
    char exe[4096];
    // readlink writes no terminating zero, so one byte is held back for it. On failure n is -1 and
    // the search falls through to the defaults.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) {
        exe[n] = 0;
        fs::path dir = fs::path(exe).parent_path();
        // Candidates are tried in order and the first one holding build.json wins. With the
        // program in /a/b/bin, "../../content" means /a/content, and the canonical form returned
        // has no ".." left in it.
        for (fs::path candidate :
             {dir / "content", dir / "../share/zorvane/content", dir / "../../content", dir / "../../../content"})
            if (fs::is_regular_file(candidate / "build.json", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
#ifdef ZV_SOURCE_CONTENT_DIR
    return ZV_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}

bool Content::ReadBuildList(const std::string& root, std::vector<SceneManager::BuildEntry>& entries,
                            std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::string path = (fs::path(root) / "build.json").string();
    std::string text, error;
    Json j;
    if (!SceneLoader::ReadFile(path, text, error) || !SceneLoader::ParseJson(text, path, j, error)) {
        errors.push_back(error);
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        errors.push_back(path + ": " +
                         ExpectedGot("{\"scenes\": [\"scenes/....json\", ...]}, the scenes in build order", j));
        return false;
    }
    // The list may already hold problems from loading the assets, so success is judged by whether
    // it grew here, not by whether it is empty.
    size_t before = errors.size();
    buildFiles.clear();
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& e = j["scenes"][i];
        const std::string at = path + ": scenes[" + std::to_string(i) + "]: ";
        if (!e.is_string()) {
            errors.push_back(at + ExpectedGot("a file name", e));
            continue;
        }
        // A listed scene is content: a path that leaves the content folder would have the game read any file.
        const fs::path listed = fs::path(e.get<std::string>()).lexically_normal();
        // Normalising comes first so that ".." inside a path is resolved: scenes/../level.json
        // becomes level.json and passes, while scenes/../../level.json becomes ../level.json and
        // is refused.
        if (listed.empty() || listed.is_absolute() || *listed.begin() == "..") {
            errors.push_back(
                at + "\"" + e.get<std::string>() +
                "\" is outside the content folder; list a scene by its path inside it, like \"scenes/level.json\"");
            continue;
        }
        std::string file = (fs::path(root) / listed).string();
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            errors.push_back(at + "no file " + file);
            continue;
        }
        std::string name = fs::path(file).stem().string();
        std::string sceneText, sceneError;
        Json doc;
        // The document is parsed only to find the name and to warn early, then dropped. Problems
        // found here go to the log and not to errors, so they do not make the result false.
        if (!SceneLoader::ReadFile(file, sceneText, sceneError) ||
            !SceneLoader::ParseJson(sceneText, file, doc, sceneError))
            Log::Error("Build list scene {0} cannot be played; its load will fail: {1}", i, sceneError);
        else if (!doc.is_object() || !doc.contains("objects"))
            Log::Error(
                "Build list scene {0} cannot be played; its load will fail: {1} is not a scene "
                "{{\"name\": ..., \"objects\": [...]}}",
                i, file);
        else if (doc.contains("name") && doc["name"].is_string())
            name = doc["name"].get<std::string>();
        // Also reached after the problems logged above, so an unplayable scene keeps its place in
        // the build order. Only entries that are no string, point outside the folder or have no
        // file are left out.
        buildFiles.push_back(file);
        // Captures file by value because the function outlives this pass of the loop. The scene is
        // read again at each call, so the file must still be there then.
        entries.push_back({name, [file](Scene& scene) {
                               std::vector<std::string> problems;
                               return SceneLoader::BuildSceneFromFile(scene, file, problems);
                           }});
    }
    return errors.size() == before;
}

bool Content::Load(const std::string& root, std::vector<std::string>& errors) {
    RegisterLoaders();
    bool ok = AssetDatabase::Instance().LoadFolder(root, errors);
    std::vector<SceneManager::BuildEntry> entries;
    // The call stands left of && so that the build list is read, and its problems reported, even
    // when loading the assets failed.
    ok = ReadBuildList(root, entries, errors) && ok;
    // Without a current engine the entries are dropped, but the assets stay loaded and the result
    // still tells whether the content was good.
    if (Engine* engine = Engine::TryCurrent()) engine->Scenes().SetBuildList(std::move(entries));
    return ok;
}

}  // namespace zv
