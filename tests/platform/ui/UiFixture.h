#pragma once

#include "support/EngineFixture.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace zv::test {

// Stands in for a game controller whose operations buttons are bound to.
class Controls : public Component {
    ZV_COMPONENT(Controls)
public:
    int starts = 0;
    std::vector<int> decisions;
    std::vector<bool> shows;
    void StartLevel() { ++starts; }
    void MakeDecision(int decision) { decisions.push_back(decision); }
    float SelectTimeZoneUI(bool show) {
        shows.push_back(show);
        return 0.5f;
    }
    static void DescribeFields(FieldTable<Controls>& t);
};

// An engine with the interface types registered, and quick builders for canvases and pictures.
class UiFixture : public EngineFixture {
protected:
    UiFixture();

    // A root canvas of one unit per pixel with a ray caster, on the interface layer.
    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0);
    // A picture at a bottom-left-anchored position of its parent.
    Image* MakeImage(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size);
    // Builds an interface from a template's JSON text; null (with `errors` filled) if the data is bad.
    SceneObject* Build(const std::string& json);

    std::vector<std::string> Hits(Vec2 screenPoint) const;

    std::vector<std::string> errors;
};

}  // namespace zv::test
