#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace zv {

class Text;

// The level's number as the player counts it and its name ("Level 3: Shopping Street") over its start screen.
// It shows while the screen it follows is up, and is kept apart from that screen's button so the button's own
// caption stays what a press on it means.
class LevelTitle : public Component {
    ZV_COMPONENT(LevelTitle)
public:
    Ref<Text> titleText;
    // The screen the title goes with (the level-start screen).
    Ref<SceneObject> follows;

    void LateUpdate() override;

    // "Level 3: Shopping Street" for the campaign's level index 2; the number alone without a name.
    static std::string Title(int levelNo, const std::string& name);

    static void DescribeFields(FieldTable<LevelTitle>& t);
};

}  // namespace zv
