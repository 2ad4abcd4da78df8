/*
 * Types a speech by raising the alpha of its characters in turn over totalTalkTime. SpeakNewText
 * sets the whole text at once, hides it with ApplyReveal(0) and lets Type uncover it. A speech
 * given while the object is inactive is stored and started by OnEnable; disabling clears both text
 * and store.
 */
#include "ui/UITalkText.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace zv {

void UITalkText::DescribeFields(FieldTable<UITalkText>& t) {
    t.Add("talkText", &UITalkText::talkText).Add("totalTalkTime", &UITalkText::totalTalkTime);
}

void UITalkText::Awake() {
    if (!talkText) talkText = GetComponent<Text>();
}

void UITalkText::OnEnable() {
    if (!pending) return;
    // Cleared before the call because SpeakNewText sets it again if it has to store the speech
    // once more.
    pending = false;
    SpeakNewText(storedText);
}

void UITalkText::OnDisable() {
    typing = false;
    ClearText();
}

void UITalkText::SpeakNewText(const std::string& speech) {
    if (!Owner()->ActiveInHierarchy()) {
        storedText = speech;
        pending = true;
        return;
    }
    if (!talkText) return;
    talkText->SetText(speech);
    ApplyReveal(0);
    // A new line while one is still typing starts its own typing from the first letter.
    if (typing)
        restartTyping = true;
    else
        StartSequence(Type());
}

void UITalkText::ClearText() {
    if (talkText) talkText->SetText(blankSpeech);
    storedText = blankSpeech;
    pending = false;
}

// For p = 2.5, characters 0 and 1 are opaque, character 2 gets 127.5 rounded to 128, and the rest
// stay at 0.
int UITalkText::CharacterAlpha(int index, float p) {
    const float whole = std::floor(p);
    if (index < whole) return 255;
    if (index > whole) return 0;
    return static_cast<int>(std::nearbyint((p - whole) * 255.0f));  // ties to even
}

void UITalkText::ApplyReveal(float p) {
    if (!talkText) return;
    const Color base = talkText->color;
    const int count = talkText->CharacterCount();
    for (int i = 0; i < count; ++i) {
        // Skipped characters still count in the index, so a gap takes as long to pass as a letter.
        if (!talkText->IsVisibleCharacter(i)) continue;
        talkText->SetCharacterColor(i, Color{base.r, base.g, base.b, CharacterAlpha(i, p) / 255.0f});
    }
}

Sequence UITalkText::Type() {
    typing = true;
    restartTyping = false;
    co_await Wait::NextFrame();
    float elapsed = 0;
    while (talkText) {
        if (restartTyping) {
            restartTyping = false;
            elapsed = 0;
        }
        const int count = talkText->CharacterCount();
        const float share = totalTalkTime > 0 ? math::Clamp01(elapsed / totalTalkTime) : 1.0f;
        // A press ends the typing, not the speech: the reveal after the loop shows every character
        // at full alpha.
        if (share >= 1 || Input::PointerDown()) break;
        ApplyReveal(share * count);
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (talkText) ApplyReveal(static_cast<float>(talkText->CharacterCount()));
    typing = false;
}

}  // namespace zv
