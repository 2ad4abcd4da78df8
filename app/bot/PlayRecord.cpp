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
    zappedNames.clear();
    leftBehind = 0;
    Continue(played);
    firstAliens.clear();
    for (const Watched& w : aliens) firstAliens.insert(w.name);
}

void PlayRecord::Continue(LevelControl* played) {
    level = played;
    aliens.clear();
    if (!played) return;
    const Scene* scene = played->Owner()->GetScene();
    reloadPending = !sectionsPlayed.empty();
    for (Character* c : Engine::Current().FindObjectsOfType<Character>(true)) {
        if (!c->IsAlien() || c->Owner()->GetScene() != scene) continue;
        Watched w{Ref<Character>(c), c->Owner()->Name()};
        w.counted = zappedNames.count(w.name) > 0;
        aliens.push_back(std::move(w));
    }
}

void PlayRecord::Observe() {
    LevelControl* played = level.Get();
    if (!played) return;
    const GameMode mode = GameControl::CurrentMode();
    if (mode == GameMode::Scanning || mode == GameMode::Shooting) {
        if (reloadPending) {
            // Back in play after the reload: aliens of the sections before this one were never met again.
            reloadPending = false;
            // Aliens of the sections it skipped are not in the reloaded scene at all, or wait in a section before
            // this one; either way they were never met again.
            std::set<std::string> present;
            for (Watched& w : aliens) {
                if (!w.alien) continue;
                if (!w.counted && w.alien->characterSection < played->currentSection) {
                    w.counted = true;
                    ++leftBehind;
                }
                present.insert(w.name);
            }
            for (const std::string& name : firstAliens)
                if (!zappedNames.count(name) && !present.count(name)) ++leftBehind;
        }
        sectionsPlayed.insert(played->currentSection);
    }
    for (Watched& w : aliens) {
        if (w.counted || !w.alien) continue;
        const Status s = w.alien->GetCurrentStatus();
        if (s == Status::BeingShot || s == Status::Dead) {
            w.counted = true;
            zappedNames.insert(w.name);
        }
    }
}

}  // namespace zv::app
