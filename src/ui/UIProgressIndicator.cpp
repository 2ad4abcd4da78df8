/*
 * Draws one marker by comparing its own position with the current one. Redraw derives size, colour
 * and skull from that comparison alone, so it can be repeated at will. Changing currentPosition
 * shows nothing until OnEnable or a direct call runs Redraw.
 */
#include "ui/UIProgressIndicator.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UITransition.h"

namespace zv {

void UIProgressIndicator::DescribeFields(FieldTable<UIProgressIndicator>& t) {
    t.Add("myPosition", &UIProgressIndicator::myPosition)
        .Add("Skull", &UIProgressIndicator::Skull)
        .Add("myRect", &UIProgressIndicator::myRect)
        .Add("myImage", &UIProgressIndicator::myImage)
        .Add("normalSize", &UIProgressIndicator::normalSize)
        .Add("expandedSize", &UIProgressIndicator::expandedSize)
        .Add("completedColor", &UIProgressIndicator::completedColor)
        .Add("inCompleteColor", &UIProgressIndicator::inCompleteColor)
        .Add("currentColor", &UIProgressIndicator::currentColor);
}

void UIProgressIndicator::Awake() {
    if (!myRect) myRect = GetComponent<RectTransform>();
    if (!myRect) Log::Warning("Rect missing on {}", Owner()->Name());
    if (!myImage) myImage = GetComponent<Image>();
    if (!myImage) Log::Warning("Image missing on {}", Owner()->Name());
}

void UIProgressIndicator::OnEnable() { Redraw(); }

void UIProgressIndicator::Redraw() {
    // With currentPosition 2, marker 1 is neither here nor ahead and takes completedColor, marker
    // 2 is expanded, and marker 3 takes inCompleteColor and its skull.
    const bool here = currentPosition == myPosition;
    const bool ahead = currentPosition < myPosition;
    if (myRect) myRect->SetSize(here ? expandedSize : normalSize);
    if (myImage) myImage->color = here ? currentColor : (ahead ? inCompleteColor : completedColor);
    // The skull is optional; size and colour are already applied by this point.
    if (!Skull) return;
    if (ahead)
        Skull->ShowUIElement();
    else
        Skull->HideUIElement();
}

}  // namespace zv
