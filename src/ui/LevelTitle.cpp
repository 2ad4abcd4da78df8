/*
 * Each late update copies the followed screen's active state onto the title and, while that screen
 * is up, rebuilds the caption from the session's campaign and level. The text is written only when
 * it differs, so a steady frame leaves it untouched.
 */
#include "ui/LevelTitle.h"

#include "platform/data/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "session/Campaign.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <fmt/format.h>

namespace zv {

void LevelTitle::DescribeFields(FieldTable<LevelTitle>& t) {
    t.Add("titleText", &LevelTitle::titleText).Add("follows", &LevelTitle::follows);
}

std::string LevelTitle::Title(int levelNo, const std::string& name) {
    return name.empty() ? fmt::format("Level {0}", levelNo + 1) : fmt::format("Level {0}: {1}", levelNo + 1, name);
}

void LevelTitle::LateUpdate() {
    Text* text = titleText.Get();
    if (!text) return;
    const bool shown = follows && follows->ActiveInHierarchy();
    if (text->Owner()->ActiveSelf() != shown) text->Owner()->SetActive(shown);
    if (!shown) return;
    const GameSession& session = GameSession::Current();
    const Level* level = session.level.Get();
    const Scene* scene = level ? level->Owner()->GetScene() : nullptr;
    // Without a campaign the caption is empty; with one but no level or scene, Title falls back to
    // the number alone.
    const std::string title =
        session.campaign ? Title(session.campaign->CurrentLevelNo(), scene ? scene->Name() : std::string()) : "";
    if (text->GetText() != title) text->SetText(title);
}

}  // namespace zv
