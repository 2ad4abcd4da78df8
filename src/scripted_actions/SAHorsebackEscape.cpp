/*
 * Covers a change of pose with a smoke bomb: smoke, haptics and camera shake come first, and after
 * smokeBombWait the horse appears and the character is seated on it. Smoke, camera, horse and
 * saddle are each optional.
 */
#include "scripted_actions/SAHorsebackEscape.h"

#include "platform/data/Fields.h"
#include "platform/services/Services.h"
#include "player/CameraControl.h"
#include "session/GameSession.h"

namespace zv {

void SAHorsebackEscape::DescribeFields(FieldTable<SAHorsebackEscape>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("smokeBomb", &SAHorsebackEscape::smokeBomb)
        .Add("smokeBombWait", &SAHorsebackEscape::smokeBombWait)
        .Add("horseGO", &SAHorsebackEscape::horseGO)
        .Add("horseParent", &SAHorsebackEscape::horseParent)
        .Add("horseOffsetPos", &SAHorsebackEscape::horseOffsetPos)
        .Add("horseOffsetEuler", &SAHorsebackEscape::horseOffsetEuler);
}

Sequence SAHorsebackEscape::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    if (SceneObject* smoke = smokeBomb.Get()) smoke->SetActive(true);
    Services::Haptics().Play(HapticsService::Effect::MediumTap);
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(kShakeSeconds);
    // The wait is bound to the character, which is used below without another test.
    co_await Wait::Seconds(smokeBombWait).BoundTo(inCharacter);
    Character* character = inCharacter.Get();
    if (SceneObject* horse = horseGO.Get()) horse->SetActive(true);
    if (SceneObject* saddle = horseParent.Get()) {
        SceneObject* body = character->Owner();
        // Parent first: the offsets that follow are local to the saddle. Without a saddle the
        // character stays where it is and still takes the lance pose.
        body->SetParent(saddle, false);
        body->SetLocalPosition(horseOffsetPos);
        body->SetLocalRotation(math::Euler(horseOffsetEuler));
    }
    character->SetAnim(Character::Anim::Horse_Lance, false);
}

}  // namespace zv
