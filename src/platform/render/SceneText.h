#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>

namespace zv {

// A text standing in the scene (a sign, a score board), centred on its object. Its text and colour are
// level data that triggers may change at run time; the backend draws it facing the viewer, `fontSize`
// world units per line, over the 3D view (nothing in front hides it), where the camera draws its layer.
class SceneText : public Component {
    ZV_COMPONENT(SceneText)
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 1;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    static void DescribeFields(FieldTable<SceneText>& t);
};

}  // namespace zv
