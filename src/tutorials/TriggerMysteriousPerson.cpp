/*
 * Stages a visitor who offers the crystals missed in earlier levels in exchange for watching an
 * advert. Trigger starts Visit, which lists the missing levels, brings the figure in, speaks the
 * offer and waits for OnDecisionMade to set the decision. A refusal, or an advert that grants
 * nothing, sends the figure away; otherwise the crystals are handed over and recorded in the
 * campaign. Each way through Visit ends up calling ReleaseRoute, which opens the waypoint gate the
 * player is waiting at. The interface and session objects are looked up again after waits, as they
 * may change meanwhile.
 */
#include "tutorials/TriggerMysteriousPerson.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "session/Campaign.h"
#include "session/Level.h"
#include "session/TriggerWaypoint.h"
#include "tutorials/TutorialControls.h"
#include "tutorials/TutorialHost.h"
#include "ui/UIControl.h"

#include <fmt/format.h>

namespace zv {

void TriggerMysteriousPerson::DescribeFields(FieldTable<TriggerMysteriousPerson>& t) {
    t.Inherit<Triggerable>();
    t.Add("mysteriousCharacterAnimator", &TriggerMysteriousPerson::mysteriousCharacterAnimator)
        .Add("teleportGO", &TriggerMysteriousPerson::teleportGO)
        .Add("triggerWaypoint", &TriggerMysteriousPerson::triggerWaypoint)
        .Add("lookTime", &TriggerMysteriousPerson::lookTime)
        .Add("mysteriousName", &TriggerMysteriousPerson::mysteriousName)
        .Add("timeZoneName", &TriggerMysteriousPerson::timeZoneName)
        .Add("levelsToCheck", &TriggerMysteriousPerson::levelsToCheck)
        .Add("openingDialogue", &TriggerMysteriousPerson::openingDialogue)
        .Add("offerDialogue", &TriggerMysteriousPerson::offerDialogue)
        .Add("acceptedDialogue", &TriggerMysteriousPerson::acceptedDialogue)
        .Add("refusedDialogue", &TriggerMysteriousPerson::refusedDialogue)
        .Add("handOverGemsDialogue", &TriggerMysteriousPerson::handOverGemsDialogue);
}

// The range includes x but not y: 3 and 6 mean levels 3, 4 and 5. Equal values would check
// nothing, so they are reported as an error too.
void TriggerMysteriousPerson::CheckLoaded(ReadContext& ctx) const {
    if (levelsToCheck.x >= 1 && levelsToCheck.y > levelsToCheck.x) return;
    FieldPathScope at(ctx, "levelsToCheck");
    ctx.Error(fmt::format("levels {0} to {1} are no range of level numbers counted from 1", levelsToCheck.x,
                          levelsToCheck.y));
}

SceneObject* TriggerMysteriousPerson::Figure() const {
    return mysteriousCharacterAnimator ? mysteriousCharacterAnimator->Owner() : nullptr;
}

void TriggerMysteriousPerson::Start() {
    if (SceneObject* figure = Figure()) figure->SetActive(false);
}

// Also called by Visit once the answer is in. The listening flag makes a second call harmless, and
// no subscription to this object is left behind when it is disabled.
void TriggerMysteriousPerson::OnDisable() {
    if (listening) GameSession::Current().OnDecisionMade.Unsubscribe(this, &TriggerMysteriousPerson::OnDecisionMade);
    listening = false;
}

void TriggerMysteriousPerson::Trigger() {
    // Visit sets visitStarted only when there are crystals to offer, so a trigger that found none
    // missing may run again later.
    if (visitStarted || visit.IsRunning()) return;
    visit = StartSequence(Visit());
}

std::vector<int> TriggerMysteriousPerson::MissingLevels() const {
    std::vector<int> missing;
    Campaign* campaign = GameSession::Current().campaign.Get();
    TutorialHost* host = TutorialHost::Current();
    // Without a campaign or host the list is empty, which Visit takes as nothing missing and lets
    // the player pass.
    if (!campaign || !host) return missing;
    const int levels = host->CampaignLevelCount();
    for (int n = levelsToCheck.x; n < levelsToCheck.y; ++n) {
        // Levels outside the campaign are logged and skipped: with 10 levels and a range of 8 to
        // 13, levels 8 to 10 are checked and 11 and 12 are warned about.
        if (n < 1 || n > levels) {
            Log::Warning("Level {0} of the crystals to check is outside the campaign (1 to {1})", n, levels);
            continue;
        }
        if (!campaign->CheckPowerCrystalCollected(n, false)) missing.push_back(n);
    }
    return missing;
}

// Works on copies, so the designer's lines stay as they are. The first offer line keeps its other
// settings but has its speech replaced by the count and the time zone name.
std::vector<Dialogue> TriggerMysteriousPerson::OfferSpeech(int missing) const {
    std::vector<Dialogue> lines = openingDialogue;
    std::vector<Dialogue> offer = offerDialogue;
    // The count is told even when the designer gave no offer line to carry it.
    if (offer.empty()) offer.emplace_back();
    // The text is marked as a runtime format, so fmt checks its placeholders when this runs and
    // not at compile time.
    offer.front().speech = fmt::format(fmt::runtime(kMissedText), missing, timeZoneName);
    lines.insert(lines.end(), offer.begin(), offer.end());
    return lines;
}

void TriggerMysteriousPerson::ReleaseRoute() {
    if (TriggerWaypoint* gate = triggerWaypoint.Get()) gate->Trigger();
}

Sequence TriggerMysteriousPerson::Speak(std::vector<Dialogue> lines) {
    // Each spoken line drives the figure's animation through the animator's AnimInt parameter;
    // Teleport sets it back to 0.
    co_await UIControl::SpeechSequence(mysteriousName, std::move(lines), [this](const Dialogue& line, int) {
        if (Animator* animator = mysteriousCharacterAnimator.Get())
            animator->SetInteger("AnimInt", static_cast<int>(line.animation));
    });
}

// Shows or hides the figure. With an effect object set, a copy is started first and the switch
// comes kTeleportSeconds later, followed by a pause to settle; without one the switch is
// immediate.
Sequence TriggerMysteriousPerson::Teleport(bool teleportIn) {
    if (Animator* animator = mysteriousCharacterAnimator.Get()) animator->SetInteger("AnimInt", 0);
    const bool withEffect = static_cast<bool>(teleportGO);
    if (withEffect) {
        if (SceneObject* effect = SceneLoader::Instantiate(*teleportGO.Get(), Owner())) effect->SetActive(true);
        co_await Wait::Seconds(kTeleportSeconds);
    }
    if (SceneObject* figure = Figure()) figure->SetActive(teleportIn);
    if (withEffect) co_await Wait::Seconds(kSettleSeconds);
}

Sequence TriggerMysteriousPerson::Visit() {
    const std::vector<int> missing = MissingLevels();
    if (missing.empty()) {
        ReleaseRoute();
        co_return;
    }
    visitStarted = true;
    // Recorded before the player is turned, for the refusal path to turn them back.
    resetRotation = TutorialControls::PlayerRotation();
    std::vector<Dialogue> offer = OfferSpeech(static_cast<int>(missing.size()));
    co_await Wait::NextFrame();

    Vec3 toFigure(0);
    if (Level* level = GameSession::Current().level.Get(); level && level->levelPlayer)
        toFigure = Owner()->Position() - level->levelPlayer->Owner()->Position();
    // Height is dropped so that the player turns on the level instead of tilting up or down.
    toFigure.y = 0;
    SequenceHandle arrive = StartSequence(Teleport(true));
    // The direction stays zero without a player, and is near zero when the two stand on the same
    // spot. Neither gives a rotation to look along, so the turn is skipped.
    if (glm::length(toFigure) > 1e-4f) co_await TutorialControls::RotatePlayer(math::LookRotation(toFigure), lookTime);
    co_await arrive;
    co_await Speak(std::move(offer));

    // Reset before subscribing, and subscribed before the offer is shown, so an old answer does
    // not count and a quick one is not missed. Any value from 0 up ends the wait; above 0 means
    // yes.
    decision = -1;
    GameSession::Current().OnDecisionMade.Subscribe(this, &TriggerMysteriousPerson::OnDecisionMade);
    listening = true;
    if (UIControl* ui = UIControl::inst.Get()) UIControl::ShowUIElement(ui->mysteriousOfferUI);
    co_await Wait::Until([this] { return decision >= 0; });
    if (UIControl* ui = UIControl::inst.Get()) UIControl::HideUIElement(ui->mysteriousOfferUI);
    OnDisable();

    bool granted = false;
    if (decision > 0) {
        if (TutorialHost* host = TutorialHost::Current()) co_await host->ShowRewardedAdvert(&granted);
    }
    // Covers a refusal, an absent host and an advert that did not grant its reward, since granted
    // stays false in all three.
    if (!granted) {
        co_await Speak(refusedDialogue);
        SequenceHandle leave = StartSequence(Teleport(false));
        co_await TutorialControls::RotatePlayer(resetRotation, lookTime);
        co_await leave;
        ReleaseRoute();
        co_return;
    }

    UIControl* ui = UIControl::inst.Get();
    if (ui) {
        UIControl::HideUIElement(ui->revealGemUI);
        UIControl::ShowUIElement(ui->gemCountUI_Small);
    }
    if (TutorialHost* host = TutorialHost::Current()) host->ReportMissedGemsAdvert();
    co_await Speak(acceptedDialogue);
    co_await Teleport(false);
    co_await Teleport(true);
    co_await Speak(handOverGemsDialogue);
    if (Campaign* campaign = GameSession::Current().campaign.Get())
        for (int n : missing) campaign->CollectPowerCrystal(n);
    co_await Wait::Seconds(1);
    co_await Teleport(false);
    // The route opens before the interface is put back, so the player does not wait for the
    // counter to go.
    ReleaseRoute();
    if ((ui = UIControl::inst.Get())) {
        const float hideTime = UIControl::HideUIElement(ui->gemCountUI_Small);
        // Waits out the time the hide reports, in real seconds, so the reveal control returns
        // after the counter has left.
        if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    }
    if ((ui = UIControl::inst.Get())) UIControl::ShowUIElement(ui->revealGemUI);
}

}  // namespace zv
