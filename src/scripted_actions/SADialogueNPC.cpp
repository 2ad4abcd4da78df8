/*
 * Runs a conversation from start to end: old speech is cleared, visible tools are hidden, the
 * speech panel opens, DialogueLines steps through `rant`, and everything is then put back in
 * reverse order. The panel is looked up afresh before each use and the character is tested after
 * the waits, so either may be absent without stopping the rest.
 */
#include "scripted_actions/SADialogueNPC.h"

#include "characters/AlienKing.h"
#include "characters/DialogueLines.h"
#include "characters/SpeechPanel.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void SADialogueNPC::DescribeFields(FieldTable<SADialogueNPC>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("nameNPC", &SADialogueNPC::nameNPC)
        .Add("rant", &SADialogueNPC::rant)
        .Add("triggerOnFinish", &SADialogueNPC::triggerOnFinish)
        .Add("endAnimation", &SADialogueNPC::endAnimation)
        .Add("endExpression", &SADialogueNPC::endExpression);
}

void SADialogueNPC::CheckLoaded(ReadContext& ctx) const { AlienKing::CheckLines(ctx, "rant", rant); }

Sequence SADialogueNPC::RunScriptedAction(Ref<Character> inCharacter) {
    // Cleared before the start delay, so earlier speech does not linger through it.
    if (SpeechPanel* panel = SpeechPanel::Current()) panel->ClearSpeech();
    bool ready = false;
    co_await StartDelayThenReady(inCharacter, &ready);
    if (!ready || !inCharacter) co_return;

    Level* level = GameSession::Current().level.Get();
    Ref<SceneObject> tools = level ? level->ToolSwitcherObject() : nullptr;
    // Remembered so that only tools that were showing are brought back at the end.
    const bool toolsWereOut = tools && tools->ActiveInHierarchy();
    if (toolsWereOut) {
        level->HideAllTools(0);
        co_await Wait::Seconds(level->ToolSwapTime());
    }

    if (SpeechPanel* panel = SpeechPanel::Current()) {
        panel->SetSpeakerName(nameNPC);
        const float show = panel->ShowSpeechPanel();
        if (show > 0) co_await Wait::RealSeconds(show);
    }
    if (Character* c = inCharacter.Get()) c->StartStopTalking(true, true);
    co_await Wait::NextFrame();
    if (SpeechPanel* panel = SpeechPanel::Current()) panel->Speak(DialogueLines::kBlankSpeech);
    co_await Wait::NextFrame();
    // Called with each line to set its pose and face. The reference is captured by value and
    // tested every time, so a vanished character only loses its acting.
    co_await DialogueLines::Run(rant, [inCharacter](const Dialogue& line, int) {
        Character* c = inCharacter.Get();
        if (!c) return;
        c->SetAnim(line.animation, false);
        c->ChangeExpression(line.face);
        c->StartStopTalking(true, true);
    });

    if (Character* c = inCharacter.Get()) {
        c->SetAnim(endAnimation, false);
        c->ChangeExpression(endExpression);
        c->StartStopTalking(false, true);
    }
    if (SpeechPanel* panel = SpeechPanel::Current()) {
        const float hide = panel->HideSpeechPanel();
        if (hide > 0) co_await Wait::RealSeconds(hide);
    }
    // Comes after the panel's hide time, so the tools return, and the finish trigger fires, once
    // the panel is out of the way.
    if (toolsWereOut)
        if (SceneObject* t = tools.Get()) t->SetActive(true);
    if (Triggerable* finish = triggerOnFinish.Get()) finish->Trigger();
}

}  // namespace zv
