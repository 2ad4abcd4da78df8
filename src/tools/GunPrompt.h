#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class ChangeTool;

// The bouncing arrow over the tool-change control, shown the first few times the gun is needed: once the
// player has scanned a while and still holds the scanner, until they change tools. After `timesToShow`
// changes it is not shown again (counted in the settings file, across runs).
class GunPrompt : public Component {
    ZV_COMPONENT(GunPrompt)
public:
    static constexpr const char* kShownKey = "gunPromptsShown";

    // Null: the control on this object.
    Ref<ChangeTool> changeTool;
    int timesToShow = 3;
    // Seconds of holding the scanner before the arrow comes up.
    float scanSeconds = 1.5f;

    void Start() override;
    void Update() override;

    bool Showing() const { return showing; }
    int TimesShown() const { return timesShown; }

    static void DescribeFields(FieldTable<GunPrompt>& t);

private:
    void Show(bool show);

    int timesShown = 0;
    float scanned = 0;
    bool showing = false;
    // The arrow was up since the scanner last came out.
    bool asked = false;
};

}  // namespace zv
