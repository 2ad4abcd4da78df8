/*
 * Keeps a static list of enabled components, newest last, and lets the last one click its button
 * when the back key is pressed. Enabling and disabling maintain the list and switch the
 * application's own handling of the key.
 */
#include "core/BackButtonKey.h"

#include "platform/data/Fields.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace zv {

void BackButtonKey::Start() {
    if (!backButton) backButton = GetComponent<Button>();
}

void BackButtonKey::OnEnable() {
    Prune();
    // Removing itself first keeps one entry per component and puts a re-enabled one at the end,
    // where Current() looks.
    open.erase(std::remove(open.begin(), open.end(), Ref<BackButtonKey>(this)), open.end());
    open.emplace_back(this);
    enabledFrame = Time::FrameCount();
    Application::SetBackKeyLeavesApp(false);
}

void BackButtonKey::OnDisable() {
    open.erase(std::remove(open.begin(), open.end(), Ref<BackButtonKey>(this)), open.end());
    // Pruned before the test, so an entry whose component is gone cannot keep the list from being
    // empty.
    Prune();
    // Only the last panel to close gives the back key back to the application.
    if (open.empty()) Application::SetBackKeyLeavesApp(true);
}

void BackButtonKey::Update() {
    if (!Input::BackPressed() || Current() != this || enabledFrame == Time::FrameCount()) return;
    if (Button* button = backButton.Get()) button->Click();
}

BackButtonKey* BackButtonKey::Current() {
    Prune();
    return open.empty() ? nullptr : open.back().Get();
}

int BackButtonKey::OpenCount() {
    Prune();
    return static_cast<int>(open.size());
}

void BackButtonKey::Prune() {
    open.erase(std::remove_if(open.begin(), open.end(), [](const Ref<BackButtonKey>& r) { return !r; }), open.end());
}

void BackButtonKey::DescribeFields(FieldTable<BackButtonKey>& t) { t.Add("backButton", &BackButtonKey::backButton); }

}  // namespace zv
