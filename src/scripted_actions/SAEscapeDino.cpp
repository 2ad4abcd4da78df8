/*
 * Carries a character off in three timed stages: the dino rotates in while its mouth opens, the
 * jaws close on the character, and the dino rotates back out along the same arc. The character is
 * parented to the dino between the first two stages, so the last one takes it along. Each stage
 * counts its own elapsed time from frame deltas, and the dino is held as a raw pointer across
 * waits that are bound to dinoGO.
 */
#include "scripted_actions/SAEscapeDino.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "scripted_actions/ActionSupport.h"

namespace zv {

using action_support::Fraction;

void SAEscapeDino::DescribeFields(FieldTable<SAEscapeDino>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("dropObject", &SAEscapeDino::dropObject)
        .Add("dinoGO", &SAEscapeDino::dinoGO)
        .Add("headGO", &SAEscapeDino::headGO)
        .Add("jawGO", &SAEscapeDino::jawGO)
        .Add("beforeBiteAnim", &SAEscapeDino::beforeBiteAnim)
        .Add("beforeBiteExpression", &SAEscapeDino::beforeBiteExpression)
        .Add("afterBiteAnim", &SAEscapeDino::afterBiteAnim)
        .Add("talking", &SAEscapeDino::talking)
        .Add("dinoStartOffsetPos", &SAEscapeDino::dinoStartOffsetPos)
        .Add("dinoStartOffsetEuler", &SAEscapeDino::dinoStartOffsetEuler)
        .Add("dinoStartOffsetScale", &SAEscapeDino::dinoStartOffsetScale)
        .Add("dinoRotateTime", &SAEscapeDino::dinoRotateTime)
        .Add("dinoMouthOpenPercent", &SAEscapeDino::dinoMouthOpenPercent)
        .Add("dinoEndOffsetEuler", &SAEscapeDino::dinoEndOffsetEuler)
        .Add("dinoBiteTime", &SAEscapeDino::dinoBiteTime)
        .Add("headOpenEuler", &SAEscapeDino::headOpenEuler)
        .Add("headCloseEuler", &SAEscapeDino::headCloseEuler)
        .Add("jawOpenEuler", &SAEscapeDino::jawOpenEuler)
        .Add("jawCloseEuler", &SAEscapeDino::jawCloseEuler)
        .Add("dropObjectPercent", &SAEscapeDino::dropObjectPercent)
        .Add("dropHeight", &SAEscapeDino::dropHeight);
}

// Blends between two authored poses per part, and either part may be missing. With the defaults,
// 0.5 puts the jaw at -96 degrees, halfway between -82 and -110.
void SAEscapeDino::OpenMouth(float open) const {
    if (SceneObject* head = headGO.Get())
        head->SetLocalRotation(math::Slerp(math::Euler(headCloseEuler), math::Euler(headOpenEuler), open));
    if (SceneObject* jaw = jawGO.Get())
        jaw->SetLocalRotation(math::Slerp(math::Euler(jawCloseEuler), math::Euler(jawOpenEuler), open));
}

Sequence SAEscapeDino::RunScriptedAction(Ref<Character> inCharacter) {
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;
    Character* character = inCharacter.Get();
    SceneObject* body = character->Owner();
    const bool king = static_cast<bool>(character->alienKingScript);
    character->SetAnim(beforeBiteAnim, true);
    character->ChangeExpression(beforeBiteExpression);
    character->StartStopTalking(talking, king);
    SceneObject* dino = dinoGO.Get();
    if (!dino) {
        // Nothing to carry the character off: it keeps its pose and the chain goes on.
        Log::Error("SAEscapeDino {0} has no dinoGO", Owner()->Path());
        co_return;
    }
    // Both ends of the swing are relative to the way the body faces. They must be taken now: once
    // the body hangs from the dino, its rotation changes with the swing.
    const Quat startRotation = body->Rotation() * math::Euler(dinoStartOffsetEuler);
    const Quat endRotation = body->Rotation() * math::Euler(dinoEndOffsetEuler);
    dino->SetPositionAndRotation(body->Position() + body->Rotation() * dinoStartOffsetPos, startRotation);
    // Sized from the body's world scale, so a character scaled to 0.5 gets a dino of scale 1 with
    // the default offset of 2.
    dino->SetLocalScale(body->LossyScale() * dinoStartOffsetScale);
    OpenMouth(0);
    // Placed while the body still stands at its spot, but activated only during the swing out.
    if (SceneObject* drop = dropObject.Get()) drop->SetPosition(body->Position() + Vec3(0, dropHeight, 0));
    dino->SetActive(true);

    // With the defaults the mouth starts to open at 2 * 0.94 = 1.88 seconds, which leaves 0.12
    // seconds to open fully.
    const float openAt = dinoRotateTime * dinoMouthOpenPercent;
    bool bitten = false;
    for (float elapsed = 0; elapsed < dinoRotateTime;) {
        co_await Wait::NextFrame().BoundTo(dinoGO);
        elapsed += Time::DeltaTime();
        dino->SetRotation(math::Slerp(startRotation, endRotation, Fraction(elapsed, dinoRotateTime)));
        if (elapsed > openAt) {
            // The change of pose and face must happen once, though this branch runs on every later
            // frame of the swing.
            if (!bitten) {
                bitten = true;
                character->SetAnim(afterBiteAnim, true);
                character->ChangeExpression(Character::FacialExpressions::Shocked);
                character->StartStopTalking(false, king);
            }
            OpenMouth(Fraction(elapsed - openAt, dinoRotateTime - openAt));
        }
    }
    // A dinoRotateTime of 0 or a dinoMouthOpenPercent above 1 can end the loop before the mouth
    // starts to open; the reaction is then set here.
    if (!bitten) {
        character->SetAnim(afterBiteAnim, true);
        character->ChangeExpression(Character::FacialExpressions::Shocked);
        character->StartStopTalking(false, king);
    }
    // Sets the exact end pose, whatever the last frame reached, before the body is attached.
    dino->SetRotation(endRotation);
    OpenMouth(1);
    body->SetParent(dino, true);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->biteSFX, 0);
    Services::Haptics().Play(HapticsService::Effect::LightTap);

    for (float elapsed = 0; elapsed < dinoBiteTime;) {
        co_await Wait::NextFrame().BoundTo(dinoGO);
        elapsed += Time::DeltaTime();
        // Runs the opening backwards: 0.125 seconds into a 0.5 second bite the mouth is still 0.75
        // open.
        OpenMouth(1 - Fraction(elapsed, dinoBiteTime));
    }
    OpenMouth(0);

    // Measured from the start of the swing out: 2 * 0.15 = 0.3 seconds with the defaults.
    const float dropAt = dinoRotateTime * dropObjectPercent;
    bool dropped = false;
    // Called on every frame past dropAt, so the flag keeps the object from being activated again.
    auto drop = [this, &dropped] {
        if (dropped) return;
        dropped = true;
        if (SceneObject* object = dropObject.Get()) object->SetActive(true);
    };
    for (float elapsed = 0; elapsed < dinoRotateTime;) {
        co_await Wait::NextFrame().BoundTo(dinoGO);
        elapsed += Time::DeltaTime();
        dino->SetRotation(math::Slerp(endRotation, startRotation, Fraction(elapsed, dinoRotateTime)));
        if (elapsed > dropAt) drop();
    }
    co_await Wait::Seconds(kEndWaitSeconds);
}

}  // namespace zv
