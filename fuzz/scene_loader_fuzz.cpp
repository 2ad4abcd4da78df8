// Feeds arbitrary text to the scene and template loader with the game's component types and the shipped
// content's assets loaded, as `zorvane validate` and the game read it. Whatever the text, a load either builds
// or fails whole with messages that each name a file; the process never aborts and nothing half-built remains.
// The same text is also read as a template and placed in a scene, so placements and overrides run over it.
// Seeds: fuzz/corpus/scene_loader/, small files of the shipped content plus a few hand-made placements.

#include "core/GameTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "scene loader broken: %s %s\n", what, detail.c_str());
    std::abort();
}

// Each message names the file it is about ("path.json: ..."), and a failed load has at least one.
void CheckErrors(bool built, const std::vector<std::string>& errors) {
    if (!built && errors.empty()) Broken("failure without a message", "");
    if (built && !errors.empty()) Broken("success with messages:", errors.front());
    for (const auto& e : errors)
        if (e.find(".json: ") == std::string::npos) Broken("message names no file:", e);
}

void Build(const std::string& text, const std::string& label) {
    zv::Scene scene("fuzz", -1);
    std::vector<std::string> errors;
    const bool built = zv::SceneLoader::BuildSceneFromText(scene, text, label, errors);
    CheckErrors(built, errors);
    if (!built && !scene.Roots().empty()) Broken("a failed load left objects behind in", label);
    // What was built dumps to JSON text without throwing: the debug dump reads every field back.
    for (const auto& root : scene.Roots()) (void)zv::SceneLoader::Dump(*root).dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static zv::Engine engine;
    zv::RegisterGameTypes();
    std::vector<std::string> errors;
    zv::LogCapture quiet;
    quiet.SetSilent(true);
    if (!zv::AssetDatabase::Instance().LoadFolder(ZV_FUZZ_CONTENT_DIR, errors))
        Broken("the shipped content does not load:", errors.empty() ? "" : errors.front());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zv::LogCapture quiet;
    quiet.SetSilent(true);

    Build(text, "fuzz.json");

    std::string error;
    auto asset = zv::SceneLoader::TemplateFromText("FuzzTemplate", text, "templates/FuzzTemplate.json", error);
    if (!asset) {
        if (error.empty()) Broken("template refused without a message", "");
        return 0;
    }
    zv::AssetDatabase::Instance().Add(zv::TemplateAsset::kAssetKind, asset);
    Build(R"({"name": "Placed", "objects": [{"name": "Spot"}, {"template": "FuzzTemplate", "name": "Copy"}]})",
          "placed.json");
    return 0;
}
