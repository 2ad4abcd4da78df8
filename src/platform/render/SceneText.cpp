/*
 * Registers the text, its colour and its font size as named data fields.
 */
#include "platform/render/SceneText.h"

#include "platform/data/Fields.h"

namespace zv {

void SceneText::DescribeFields(FieldTable<SceneText>& t) {
    t.Add("text", &SceneText::text).Add("color", &SceneText::color).Add("fontSize", &SceneText::fontSize);
}

}  // namespace zv
