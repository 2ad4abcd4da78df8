/*
 * Plays a defeated king's speech as a chain of coroutines, and checks its level data beforehand.
 * Rant drives the order: it waits for the Dead status, gets the king up, flies the camera in, has
 * the lines spoken and starts the escape. It starts ReturnCamera either alongside the escape or
 * after it, and that may hand over to KeepLookingTowardsAlienKing, which runs until lookingAtKing
 * is cleared. Objects can vanish while a coroutine is suspended, so they are held as Ref and
 * tested again after waits. ExtraRant stands apart: it needs no AlienKing instance and leaves the
 * camera alone.
 */
#include "characters/AlienKing.h"

#include "characters/ChainStep.h"
#include "characters/DialogueLines.h"
#include "characters/SpeechPanel.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/Level.h"

#include <fmt/format.h>

#include <iterator>

namespace zv {

using Status = Character::Status;
using Anim = Character::Anim;

// myCharacter and lookingAtKing are left out because they are run-time state, not level data.
void AlienKing::DescribeFields(FieldTable<AlienKing>& t) {
    t.Add("rantFromKnees", &AlienKing::rantFromKnees)
        .Add("rantWithNoAnimChange", &AlienKing::rantWithNoAnimChange)
        .Add("rant", &AlienKing::rant)
        .Add("rantLocalCamPos", &AlienKing::rantLocalCamPos)
        .Add("rantLocalCamRot", &AlienKing::rantLocalCamRot)
        .Add("badMood", &AlienKing::badMood)
        .Add("moveCameraBeforeEscape", &AlienKing::moveCameraBeforeEscape)
        .Add("keeplookingTowardsAlienKing", &AlienKing::keeplookingTowardsAlienKing)
        .Add("waitForEscape", &AlienKing::waitForEscape)
        .Add("zoom", &AlienKing::zoom)
        .Add("manualDelayWaitAfterRant", &AlienKing::manualDelayWaitAfterRant)
        .Add("scriptedBeforeRant", &AlienKing::scriptedBeforeRant)
        .Add("alienKingName", &AlienKing::alienKingName);
}

void AlienKing::CheckLines(ReadContext& ctx, const char* field, const std::vector<Dialogue>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line without speech may have any time limit. With speech, a limit of 0 in the second
        // entry of rant is reported at "rant[1].maxWaitTime".
        if (lines[i].speech.empty() || lines[i].maxWaitTime > 0) continue;
        FieldPathScope at(ctx, fmt::format("{}[{}].maxWaitTime", field, i));
        ctx.Error(
            fmt::format("a line's maxWaitTime must be above 0 (it is {}, so the line would end on its first "
                        "frame)",
                        lines[i].maxWaitTime));
    }
}

void AlienKing::CheckChainUnderDead(ReadContext& ctx, const char* field, const std::vector<Ref<ChainStep>>& chain) {
    for (size_t i = 0; i < chain.size(); ++i) {
        const ChainStep* step = chain[i].Get();
        if (!step) continue;
        const int status = step->StatusForChain();
        constexpr int kStatusCount = static_cast<int>(std::size(EnumNames<Status>::names));
        // A step that answers -1 runs under any status, so it passes. The range test must come
        // before the names table is indexed below.
        if (status < 0 || status >= kStatusCount || status == static_cast<int>(Status::Dead)) continue;
        FieldPathScope at(ctx, fmt::format("{}[{}]", field, i));
        ctx.Error(
            fmt::format("the Zozez Evur runs this chain as Dead, but {} ({}) runs under {} and would be "
                        "skipped; set its statusForAction to Dead",
                        step->TypeName(), step->Owner() ? step->Owner()->Path() : std::string("?"),
                        EnumNames<Status>::names[static_cast<size_t>(status)]));
    }
}

// Covers only the chain stored here; scriptedEscape belongs to the character and also runs as
// Dead.
void AlienKing::CheckLoaded(ReadContext& ctx) const {
    CheckLines(ctx, "rant", rant);
    CheckChainUnderDead(ctx, "scriptedBeforeRant", scriptedBeforeRant);
}

// The character's own object, not the body this sits on: the body's animations sway it, and the close-up
// and the gaze should not.
const SceneObject* AlienKing::Framed() const {
    const Character* c = myCharacter.Get();
    return c ? c->Owner() : Owner();
}

// Gives a world rotation. The eye is taken from the player's rig when there is one, not from the
// camera, so the aim does not shift while ReturnCamera slides the camera back. The king's head
// offset turns with the king, so it follows a tilt.
Quat AlienKing::LookAtKing(const SceneObject* camera) const {
    const Level* level = GameSession::Current().level.Get();
    const PlayerCharacter* rig = level ? level->levelPlayer.Get() : nullptr;
    const SceneObject* king = Framed();
    const Vec3 eye = (rig ? rig->Owner()->Position() : camera->Position()) + Constants::playerCamHeight;
    const Vec3 head = king->Position() + king->Rotation() * Constants::playerCamHeight;
    const Vec3 toKing = head - eye;
    // With eye and head at one spot there is no direction to look in, so the camera keeps its
    // present rotation.
    if (glm::dot(toKing, toKing) <= math::kArrivalSqr) return camera->Rotation();
    return math::LookRotation(toKing, Axis::Up);
}

Sequence AlienKing::Rant() {
    if (SpeechPanel* panel = SpeechPanel::Current()) {
        panel->SetSpeakerName(alienKingName);
        panel->ClearSpeech();
    }
    // A missing character also ends the wait, since its status could never become Dead; the test
    // below then reports it.
    co_await Wait::Until([this] {
        const Character* c = myCharacter.Get();
        return !c || c->GetCurrentStatus() == Status::Dead;
    });
    Ref<Character> character = myCharacter;
    if (!character) {
        Log::Warning("The Zozez Evur on {0} has no character; it cannot rant", Owner()->Path());
        co_return;
    }

    // rantFromKnees wins when both flags are set. With only rantWithNoAnimChange, both the
    // animation and its 2.8 second wait are skipped.
    if (rantFromKnees) {
        character->SetAnim(Anim::Get_Up_Fail);
        co_await Wait::Seconds(kGetUpSeconds);
    } else if (!rantWithNoAnimChange) {
        character->SetAnim(Anim::Get_Up_Stand);
        co_await Wait::Seconds(kGetUpSeconds);
    }
    if (!character) co_return;

    if (!scriptedBeforeRant.empty()) {
        SequenceHandle before = StartSequence(character->RunScriptedActions(scriptedBeforeRant, Status::Dead));
        // Awaited so that the start and target poses below are read only once the chain has
        // finished.
        co_await before;
        if (!character) co_return;
    }

    // The close-up: the rig turns towards the king while the camera flies to its pose in the king's space.
    Level* level = GameSession::Current().level.Get();
    Ref<SceneObject> rig = level && level->levelPlayer ? level->levelPlayer->Owner() : nullptr;
    CameraControl* cameraControl = GameSession::Current().ActiveCamera();
    Ref<SceneObject> camera = cameraControl ? cameraControl->Owner() : nullptr;
    const SceneObject* king = Framed();
    // The poses are read once and each frame blends between these fixed ends, so a king that moves
    // during the flight is not followed. The defaults for a missing camera or rig are never
    // applied.
    const Vec3 camStartPos = camera ? camera->Position() : Vec3(0);
    const Quat camStartRot = camera ? camera->Rotation() : math::Identity();
    const Quat rigStartRot = rig ? rig->Rotation() : math::Identity();
    Quat rigTargetRot = rigStartRot;
    if (rig) {
        const Vec3 toKing = king->Position() - rig->Position();
        if (glm::dot(toKing, toKing) > math::kArrivalSqr) rigTargetRot = math::LookRotation(toKing, Axis::Up);
    }
    // With the default (0, 2, 2.45) the camera stands 2 above the king's origin and 2.45 in front
    // of it; the 180 in rantLocalCamRot turns it back to face the king.
    const Vec3 camTargetPos = king->Position() + king->Rotation() * rantLocalCamPos;
    const Quat camTargetRot = king->Rotation() * math::Euler(rantLocalCamRot);
    SpeechPanel* panel = SpeechPanel::Current();
    // The panel's own showing time sets the length of the flight, so both end together. Without a
    // panel it is 0 and the camera jumps to the close-up.
    const float zoomTime = panel ? panel->ShowSpeechPanel() : 0;
    if (level) level->HideAllTools(kToolHideDelay);

    if (zoom) {
        float elapsed = 0;
        while (true) {
            // Guards the division: a zoomTime of 0 gives t = 1 on the first pass. With 0.5, an
            // elapsed time of 0.25 gives t = 0.5.
            const float t = zoomTime > 0 ? math::Clamp01(elapsed / zoomTime) : 1;
            // The rig turns before the camera gets its world pose, so a camera hanging from the
            // rig is not swung off its path.
            if (rig) rig->SetRotation(math::Slerp(rigStartRot, rigTargetRot, t));
            if (camera)
                camera->SetPositionAndRotation(math::Lerp(camStartPos, camTargetPos, t),
                                               math::Slerp(camStartRot, camTargetRot, t));
            // Tested after the poses are written, so the last pass lands exactly on the target.
            if (t >= 1) break;
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
        }
    }

    co_await Wait::NextFrame();
    // The panel is looked up again after the wait instead of keeping a raw pointer across frames.
    if (SpeechPanel* p = SpeechPanel::Current()) p->Speak(DialogueLines::kBlankSpeech);
    co_await Wait::NextFrame();
    if (!character) co_return;
    character->StartStopTalking(true, true);

    const bool fromKnees = rantFromKnees;
    // The callback holds its own Ref, because lines take many frames and the character may go in
    // between. From the knees, only the face changes with each line.
    co_await DialogueLines::Run(rant, [character, fromKnees](const Dialogue& line, int) {
        Character* c = character.Get();
        if (!c) return;
        c->ChangeExpression(line.face);
        if (fromKnees) return;
        c->SetAnim(line.animation, true);
        c->StartStopTalking(true, true);
    });
    if (!character) co_return;

    character->StartStopTalking(false, true);
    character->ChangeExpression(Character::FacialExpressions::Frowning);
    if (SpeechPanel* p = SpeechPanel::Current()) p->HideSpeechPanel();
    // Not awaited: the camera travels back while the escape chain runs.
    if (moveCameraBeforeEscape) StartSequence(ReturnCamera());

    SequenceHandle escape = StartSequence(character->RunScriptedActions(character->scriptedEscape, Status::Dead));
    // waitForEscape takes precedence over the manual delay. With neither, Rant goes straight on
    // while the escape runs in its own sequence.
    if (waitForEscape)
        co_await escape;
    else if (manualDelayWaitAfterRant > 0)
        co_await Wait::Seconds(manualDelayWaitAfterRant);

    if (!moveCameraBeforeEscape) {
        SequenceHandle back = StartSequence(ReturnCamera());
        co_await back;
    }
}

Sequence AlienKing::ReturnCamera() {
    Ref<CameraControl> cameraControl = GameSession::Current().ActiveCamera();
    // A shake settles where it began (the close-up): the return waits for it rather than be undone by it.
    co_await Wait::While([cameraControl] { return cameraControl && cameraControl->Shaking(); });
    Ref<SceneObject> camera = cameraControl ? cameraControl->Owner() : nullptr;
    if (!camera) co_return;
    const Vec3 startLocalPos = camera->LocalPosition();
    const Quat startLocalRot = camera->LocalRotation();
    // The gaze needs a world start because LookAtKing answers in world space; the plain return
    // blends local rotations towards the rest pose.
    const Quat startRot = camera->Rotation();
    const Quat rest = math::Euler(kCameraRestEuler);
    float elapsed = 0;
    while (true) {
        if (!camera) co_return;
        // Twice the elapsed time: the return takes half a second.
        const float t = math::Clamp01(elapsed / kCameraReturnSeconds);
        // The target is worked out afresh each frame, so a king that is escaping is followed
        // during the return.
        if (keeplookingTowardsAlienKing)
            camera->SetRotation(math::Slerp(startRot, LookAtKing(camera.Get()), t));
        else
            camera->SetLocalRotation(math::Slerp(startLocalRot, rest, t));
        camera->SetLocalPosition(math::Lerp(startLocalPos, Constants::playerCamHeight, t));
        if (t >= 1) break;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (keeplookingTowardsAlienKing) {
        // Set again so that an earlier StopLookingAtAlienKing does not end the new gaze at once.
        lookingAtKing = true;
        StartSequence(KeepLookingTowardsAlienKing());
    }
}

// Turns whichever camera is active each frame, then eases it to its rest rotation once released.
// It ends at once if no camera is active.
Sequence AlienKing::KeepLookingTowardsAlienKing() {
    while (lookingAtKing) {
        CameraControl* cameraControl = GameSession::Current().ActiveCamera();
        if (!cameraControl) co_return;
        cameraControl->Owner()->SetRotation(LookAtKing(cameraControl->Owner()));
        co_await Wait::NextFrame();
    }
    CameraControl* cameraControl = GameSession::Current().ActiveCamera();
    Ref<SceneObject> camera = cameraControl ? cameraControl->Owner() : nullptr;
    if (!camera) co_return;
    const Quat start = camera->LocalRotation();
    const Quat rest = math::Euler(kCameraRestEuler);
    float elapsed = 0;
    while (elapsed < kCameraReturnSeconds) {
        if (!camera) co_return;
        camera->SetLocalRotation(math::Slerp(start, rest, elapsed / kCameraReturnSeconds));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    // The loop ends before its blend reaches 1, so the exact rest rotation is written here.
    if (camera) camera->SetLocalRotation(rest);
}

// Takes the lines by value, so they live in the coroutine and not with the caller. The raw speaker
// becomes a Ref before the first wait; with no speaker the lines still run, without face or
// animation.
Sequence AlienKing::ExtraRant(Character* speaker, std::vector<Dialogue> lines) {
    Ref<Character> character = speaker;
    if (SpeechPanel* panel = SpeechPanel::Current()) {
        // The containment level may open with this: the panel must not show a name left from another speaker.
        if (const AlienKing* king = character ? character->alienKingScript.Get() : nullptr)
            panel->SetSpeakerName(king->alienKingName);
        const float show = panel->ShowSpeechPanel();
        if (show > 0) co_await Wait::RealSeconds(show);
    }
    if (character) character->StartStopTalking(true, true);
    if (SpeechPanel* panel = SpeechPanel::Current()) panel->Speak(DialogueLines::kBlankSpeech);
    co_await Wait::NextFrame();
    co_await DialogueLines::Run(std::move(lines), [character](const Dialogue& line, int) {
        Character* c = character.Get();
        if (!c) return;
        c->ChangeExpression(line.face);
        c->SetAnim(line.animation, true);
    });
    if (Character* c = character.Get()) {
        c->StartStopTalking(false, true);
        c->ChangeExpression(Character::FacialExpressions::Frowning);
    }
    // Outside the character test, so the panel is hidden even if the speaker has gone.
    if (SpeechPanel* panel = SpeechPanel::Current()) panel->HideSpeechPanel();
}

}  // namespace zv
