/*
 * Routes outcomes, interactions and section or camera lookups to whichever controller and level
 * the running engine's session holds. Those links can be empty, so each method reads its link and
 * has an answer for its absence: doing nothing, a fallback or null.
 */
#include "session/GameSession.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "session/Campaign.h"
#include "session/GameHost.h"
#include "session/InteractPlayer.h"
#include "session/Level.h"
#include "session/Section.h"

namespace zv {

GameSession& GameSession::Current() { return Engine::Current().Local<GameSession>(); }

void GameSession::LevelOutcome(bool victory) {
    if (GameHost* host = game.Get()) host->DispatchOutcome(victory);
}

void GameSession::LevelOutcome(bool victory, FailReason reason) {
    // Stored before dispatch, so the host can already read it; a victory leaves the earlier reason
    // untouched.
    if (!victory) failReason = reason;
    LevelOutcome(victory);
}

void GameSession::Interact(const InteractPlayer& interaction) {
    if (!interaction.triggerable) return;
    if (interaction.triggerDelay <= 0) {
        interaction.Fire();
        return;
    }
    if (GameHost* host = game.Get()) {
        host->InteractLater(interaction);
        return;
    }
    // The record is passed by value because the sequence outlives the caller's reference.
    interaction.triggerable->StartSequence([](InteractPlayer i) -> Sequence {
        co_await Wait::Seconds(i.triggerDelay);
        // Fire() skips a target destroyed meanwhile.
        i.Fire();
    }(interaction));
}

Section& GameSession::CurrentSection() {
    // Handed out when there is no section to give, so callers never read past an empty array.
    static Section none;
    Level* played = level.Get();
    if (!played) {
        none = Section();
        return none;
    }
    const int index = played->currentSection;
    if (played->SectionInRange(index)) return played->sections[static_cast<size_t>(index)];
    // With 3 sections, index 3 or -1 is logged and section 0 is returned.
    Log::Error("CurrentSection {0} out of bounds on scene {1}", index, campaign ? campaign->CurrentSceneNo() : -1);
    if (!played->sections.empty()) return played->sections[0];
    none = Section();
    return none;
}

CameraControl* GameSession::ActiveCamera() {
    GameHost* host = game.Get();
    return host ? host->ActiveCamera() : nullptr;
}

}  // namespace zv
