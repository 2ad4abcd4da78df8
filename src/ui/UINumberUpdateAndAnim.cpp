/*
 * Shows a changing number by playing one scale animation per value and swapping the text part-way
 * through it. UpdateText only queues; Animate works through the queue until it is empty, and
 * WriteNext moves one value from the queue to the text. animInProgress keeps a second run from
 * starting while one is under way. Numbers given while the object is inactive wait for OnEnable.
 */
#include "ui/UINumberUpdateAndAnim.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace zv {

void UINumberUpdateAndAnim::DescribeFields(FieldTable<UINumberUpdateAndAnim>& t) {
    t.Add("format", &UINumberUpdateAndAnim::format)
        .Add("numberText", &UINumberUpdateAndAnim::numberText)
        .Add("thisRect", &UINumberUpdateAndAnim::thisRect)
        .Add("textAnimCurve", &UINumberUpdateAndAnim::textAnimCurve)
        .Add("numberChangePoint", &UINumberUpdateAndAnim::numberChangePoint)
        .Add("animTime", &UINumberUpdateAndAnim::animTime)
        .Add("addStringBefore", &UINumberUpdateAndAnim::addStringBefore)
        .Add("addStringAfter", &UINumberUpdateAndAnim::addStringAfter);
}

void UINumberUpdateAndAnim::Awake() {
    if (!numberText) numberText = GetComponent<Text>();
    if (!numberText) Log::Warning("numberText not found on {}", Owner()->Name());
    if (!thisRect) thisRect = GetComponent<RectTransform>();
    if (!thisRect) Log::Warning("RectTransform not found on {}", Owner()->Name());
}

void UINumberUpdateAndAnim::OnEnable() {
    if (!targetNumberQueue.empty() && !animInProgress) StartSequence(Animate());
}

// Queued numbers are kept. Were the flag left set, neither OnEnable nor UpdateText could start
// Animate again.
void UINumberUpdateAndAnim::OnDisable() { animInProgress = false; }

void UINumberUpdateAndAnim::UpdateText(int number) {
    targetNumberQueue.push_back(number);
    if (!animInProgress && Owner()->ActiveInHierarchy()) StartSequence(Animate());
}

std::string UINumberUpdateAndAnim::FormatNumber(int number) const {
    switch (format) {
        case Format::Score:
            return std::to_string(number);
        case Format::Time:
            // 125 gives "2:05"; there is no hour part, so 3600 gives "60:00".
            return fmt::format("{}:{:02}", number / 60, number % 60);
        case Format::TextBefore:
            return addStringBefore + std::to_string(number);
        case Format::TextAfter:
            return std::to_string(number) + addStringAfter;
        case Format::TextBeforeAndAfter:
            return addStringBefore + std::to_string(number) + addStringAfter;
    }
    return std::to_string(number);
}

// Pops even when there is no text to write to, so Animate's loop still ends.
void UINumberUpdateAndAnim::WriteNext() {
    if (targetNumberQueue.empty()) return;
    currentNumber = targetNumberQueue.front();
    targetNumberQueue.pop_front();
    if (numberText) numberText->SetText(FormatNumber(currentNumber));
}

Sequence UINumberUpdateAndAnim::Animate() {
    animInProgress = true;
    while (!targetNumberQueue.empty()) {
        bool hurry = false;
        bool written = false;
        float elapsed = 0;
        // The first change starts inside the first UpdateText call, so numbers given in that same
        // frame count as queued at its start.
        for (int frame = 0;; ++frame) {
            // The number this pass shows counts until it is written, so at least two others are
            // waiting behind it.
            if (frame <= 1) hurry = hurry || targetNumberQueue.size() > 2;
            // With the default times a pass lasts 0.3 s and writes at 0.2 s; hurried, 0.15 s and
            // 0.1 s.
            const float length = hurry ? animTime / 2 : animTime;
            // Must come before the division below: with an animTime of 0 the pass ends here.
            if (elapsed >= length) break;
            if (thisRect) thisRect->Owner()->SetLocalScale(Vec3(textAnimCurve.Evaluate(elapsed / length)));
            if (!written && elapsed >= (hurry ? numberChangePoint / 2 : numberChangePoint)) {
                WriteNext();
                written = true;
            }
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
        }
        if (thisRect) thisRect->Owner()->SetLocalScale(Vec3(textAnimCurve.Evaluate(1)));
        // A long frame can jump past the change point and the end together; writing here keeps it
        // to one number per pass.
        if (!written) WriteNext();
    }
    animInProgress = false;
}

}  // namespace zv
