#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <deque>
#include <string>

namespace zv {

class RectTransform;
class Text;

// A number on the interface that pops as it changes. Numbers given in quick succession are queued and
// played in turn, faster while more than two wait, so the display always ends on the latest.
class UINumberUpdateAndAnim : public Component {
    ZV_COMPONENT(UINumberUpdateAndAnim)
public:
    enum class Format { Score, Time, TextBefore, TextAfter, TextBeforeAndAfter };

    Format format = Format::Score;
    std::deque<int> targetNumberQueue;
    bool animInProgress = false;
    Ref<Text> numberText;
    Ref<RectTransform> thisRect;
    AnimationCurve textAnimCurve = AnimationCurve::Constant(0, 1, 1);
    float numberChangePoint = 0.2f;
    float animTime = 0.3f;
    std::string addStringBefore;
    std::string addStringAfter;
    // The number last written.
    int currentNumber = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateText(int number);
    std::string FormatNumber(int number) const;

    static void DescribeFields(FieldTable<UINumberUpdateAndAnim>& t);

private:
    Sequence Animate();
    void WriteNext();
};

}  // namespace zv

ZV_ENUM_NAMES(zv::UINumberUpdateAndAnim::Format, "Score", "Time", "TextBefore", "TextAfter", "TextBeforeAndAfter");
