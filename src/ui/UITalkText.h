#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace zv {

class Text;

// Speech typed out letter by letter over `totalTalkTime` of game time; a tap shows the whole line.
class UITalkText : public Component {
    ZV_COMPONENT(UITalkText)
public:
    // The blank line that resets the panel.
    static constexpr const char* blankSpeech = "      ";

    Ref<Text> talkText;
    float totalTalkTime = 0.5f;
    bool typing = false;
    bool pending = false;
    std::string storedText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpeakNewText(const std::string& speech);
    void ClearText();

    // 0-based: with p characters' worth revealed, those before floor(p) are opaque, the one at floor(p)
    // is part-way in, the rest are clear. Returns 0..255.
    static int CharacterAlpha(int index, float p);

    static void DescribeFields(FieldTable<UITalkText>& t);

private:
    Sequence Type();
    void ApplyReveal(float p);

    bool restartTyping = false;
};

}  // namespace zv
