#include "PlayRecord.h"

#include "characters/Character.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace zv::app {

using Status = Character::Status;
using GameMode = GameControl::GameMode;

void PlayRecord::Begin(LevelControl* played) {
    sectionsPlayed.clear();
    zapped = 0;
    Continue(played);
}

void PlayRecord::Continue(LevelControl* played) {
    level = played;
    aliens.clear();
    if (!played) return;
    const Scene* scene = played->Owner()->GetScene();
    for (Character* c : Engine::Current().FindObjectsOfType<Character>(true))
        if (c->IsAlien() && c->Owner()->GetScene() == scene) aliens.push_back({Ref<Character>(c)});
}

void PlayRecord::Observe() {
    LevelControl* played = level.Get();
    if (!played) return;
    const GameMode mode = GameControl::CurrentMode();
    if (mode == GameMode::Scanning || mode == GameMode::Shooting) sectionsPlayed.insert(played->currentSection);
    for (Watched& w : aliens) {
        if (w.counted || !w.alien) continue;
        const Status s = w.alien->GetCurrentStatus();
        if (s == Status::BeingShot || s == Status::Dead) {
            w.counted = true;
            ++zapped;
        }
    }
}

}  // namespace zv::app
