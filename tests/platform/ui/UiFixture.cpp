/*
 * Prepares the process-wide registries for interface tests and builds the objects they work on.
 * The constructor makes component types and button operations known by name, which Build relies on
 * when it turns JSON into live objects. The other builders create canvases and pictures directly,
 * and Hits asks the ray caster what lies under a point.
 */
#include "UiFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/ui/ButtonOperations.h"
#include "platform/ui/UiTypes.h"

namespace zv::test {

void Controls::DescribeFields(FieldTable<Controls>&) {}

UiFixture::UiFixture() {
    // Assets are process-wide: each test starts from only what registration provides.
    AssetDatabase::Instance().Clear();
    RegisterUiTypes();
    ComponentRegistry::Instance().Register<Controls>();
    ButtonOperations& ops = ButtonOperations::Instance();
    // These names are what a template's "method" entry is matched against, so they must agree with
    // the JSON in the tests.
    ops.Add("StartLevel", &Controls::StartLevel);
    ops.Add("MakeDecision", &Controls::MakeDecision);
    ops.Add("SelectTimeZoneUI", &Controls::SelectTimeZoneUI);
}

Canvas* UiFixture::MakeCanvas(const std::string& name, int sortOrder) {
    SceneObject* o = Make(name);
    o->SetLayer(5);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    o->AddComponent<GraphicRaycaster>();
    return canvas;
}

Image* UiFixture::MakeImage(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* o = Make(name, parent);
    o->SetLayer(5);
    auto* rect = o->AddComponent<RectTransform>();
    // With anchors and pivot all at zero, the position is the picture's bottom-left corner
    // measured from its parent's, and sizeDelta is its full size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o->AddComponent<Image>();
}

SceneObject* UiFixture::Build(const std::string& json) {
    std::string error;
    auto t = SceneLoader::TemplateFromText("Interface", json, "templates/Interface.json", error);
    if (!t) {
        errors.push_back(error);
        return nullptr;
    }
    return SceneLoader::Instantiate(*t, nullptr, &errors);
}

std::vector<std::string> UiFixture::Hits(Vec2 screenPoint) const {
    std::vector<std::string> names;
    // Keeps the ray caster's order, so tests can check which graphic comes first.
    for (const auto& r : GraphicRaycaster::RaycastAll(screenPoint)) names.push_back(r.graphic->Owner()->Name());
    return names;
}

}  // namespace zv::test
