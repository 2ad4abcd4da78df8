/*
 * Offers the player a portal to a bonus level and carries out the answer. Appear shows the portal
 * while its section is current and registers it as a collectable. Collected then starts
 * PortalSequence, which stops the controls, turns the player to the portal, puts up the offer and
 * waits for a decision. That answer arrives through the OnDecisionMade event and is passed on in
 * decisionNo. A refusal puts the controls back and allows another try; acceptance moves the player
 * along the waypoints and loads the linked level.
 */
#include "collectables/BonusLevelEntrance.h"

#include "collectables/BonusPortalHost.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "player/PlayerCharacter.h"
#include "session/Constants.h"
#include "session/GameHost.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

namespace {

using GameMode = GameSession::GameMode;

Level* CurrentLevel() { return GameSession::Current().level.Get(); }

}  // namespace

void BonusLevelEntrance::DescribeFields(FieldTable<BonusLevelEntrance>& t) {
    t.Inherit<Collectable>()
        .Add("nameNPC", &BonusLevelEntrance::nameNPC)
        .Add("innerMonologue", &BonusLevelEntrance::innerMonologue)
        .Add("portalGO", &BonusLevelEntrance::portalGO)
        .Add("otherPortalObjects", &BonusLevelEntrance::otherPortalObjects)
        .Add("colliderGO", &BonusLevelEntrance::colliderGO)
        .Add("scaleTime", &BonusLevelEntrance::scaleTime)
        .Add("zoomTime", &BonusLevelEntrance::zoomTime)
        .Add("waypoints", &BonusLevelEntrance::waypoints)
        .Add("shakeStrength", &BonusLevelEntrance::shakeStrength)
        .Add("shakesDelay", &BonusLevelEntrance::shakesDelay)
        .Add("shakeCurve", &BonusLevelEntrance::shakeCurve)
        .Add("triggerOnScan", &BonusLevelEntrance::triggerOnScan)
        .Add("triggerOnAccept", &BonusLevelEntrance::triggerOnAccept);
}

// Looked up afresh after waits instead of being kept, since the game object or its host may be
// gone by then; null means there is none.
BonusPortalHost* BonusLevelEntrance::Host() {
    GameHost* game = GameSession::Current().game.Get();
    return game ? game->PortalHost() : nullptr;
}

void BonusLevelEntrance::Start() { StartSequence(Appear()); }

void BonusLevelEntrance::OnDisable() { Subscribe(false); }

void BonusLevelEntrance::Subscribe(bool on) {
    // Makes repeated calls harmless: OnDisable may run when nothing is subscribed, or while an
    // offer is still open.
    if (on == subscribed) return;
    if (on)
        GameSession::Current().OnDecisionMade.Subscribe(this, &BonusLevelEntrance::OnDecisionMade);
    else
        GameSession::Current().OnDecisionMade.Unsubscribe(this, &BonusLevelEntrance::OnDecisionMade);
    subscribed = on;
}

void BonusLevelEntrance::OnDecisionMade(int inDecision) { decisionNo = inDecision; }

void BonusLevelEntrance::ShowPortal(bool show) {
    if (portalGO) portalGO->SetActive(show);
    for (const Ref<SceneObject>& o : otherPortalObjects)
        if (o) o->SetActive(show);
}

Sequence BonusLevelEntrance::Appear() {
    ShowPortal(false);
    Owner()->SetLayer(Constants::layerCollectable);
    // The probes take only hits on the collectable layer, and this is the collider they are given.
    if (colliderGO) colliderGO->SetLayer(Constants::layerCollectable);
    co_await Wait::Until([] { return CurrentLevel() != nullptr; });

    // Without a bonus level to go to, the offer would only restart this level: the portal is never offered.
    BonusPortalHost* host = Host();
    if (!host || !host->LinkedBonusLevel()) {
        Log::Warning(kNoLinkWarning, Owner()->Path());
        co_return;
    }
    CurrentLevel()->RegisterCollectable(colliderGO ? colliderGO.Get() : Owner(), this, mySection);
    // Registration is done by now, but the portal stays hidden until the player reaches its
    // section.
    co_await Wait::Until([this] {
        const Level* level = CurrentLevel();
        return level && level->currentSection == mySection;
    });

    ShowPortal(true);
    co_await Scale(0, 1);
    // Returns once the section is no longer current, which is what lets the portal shrink away.
    co_await Wobble();
    co_await Scale(1, 0);
    ShowPortal(false);
}

Sequence BonusLevelEntrance::Scale(float from, float to) {
    SceneObject* portal = portalGO.Get();
    if (!portal) co_return;
    float elapsed = 0;
    while (true) {
        // The first pass sets the scale to from and the last one exactly to its target, because
        // the loop ends only after t = 1 has been applied. A scaleTime of zero goes straight to
        // the target within the same frame.
        const float t = scaleTime > 0 ? math::Clamp01(elapsed / scaleTime) : 1.0f;
        if (SceneObject* p = portalGO.Get()) p->SetLocalScale(Vec3(math::LerpUnclamped(from, to, t)));
        if (t >= 1) break;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
}

Sequence BonusLevelEntrance::Wobble() {
    const auto sectionCurrent = [this] {
        const Level* level = CurrentLevel();
        return level && level->currentSection == mySection;
    };
    if (!portalGO) {
        co_await Wait::Until(sectionCurrent);
        co_return;
    }
    const Vec3 rest = portalGO->LocalPosition();
    Vec3 from = rest;
    Random& random = Engine::Current().GetRandom();
    while (sectionCurrent()) {
        const Vec3 r(random.Value(), random.Value(), random.Value());
        const float sign = random.Value() > 0.5f ? -1.0f : 1.0f;
        // Squaring each random component favours small shakes: 0.5 counts as 0.25, 0.9 as 0.81.
        // One sign serves all three axes, and measuring from the rest position keeps the shakes
        // from adding up to a drift.
        const Vec3 target = rest + r * r * shakeStrength * sign;
        float elapsed = 0;
        // The section is checked within a shake too, so leaving it does not have to wait for the
        // shake to finish.
        while (elapsed < shakesDelay && sectionCurrent()) {
            const float weight = math::Clamp01(shakeCurve.Evaluate(shakesDelay > 0 ? elapsed / shakesDelay : 1.0f));
            if (SceneObject* p = portalGO.Get()) p->SetLocalPosition(math::Lerp(from, target, weight));
            co_await Wait::NextFrame();
            elapsed += Time::DeltaTime();
        }
        from = target;
        // A zero step would hold the frame for ever.
        if (shakesDelay <= 0) co_await Wait::NextFrame();
    }
}

void BonusLevelEntrance::Collected() {
    // Further scans are ignored while an offer is running. Only a refusal clears the flag again.
    if (collected) return;
    collected = true;
    StartSequence(PortalSequence());
}

Sequence BonusLevelEntrance::TurnRig(Quat to) {
    Level* level = CurrentLevel();
    PlayerCharacter* rig = level ? level->levelPlayer.Get() : nullptr;
    if (!rig) co_return;
    // Holding the rig by reference lets the loop end quietly if the rig is destroyed in the middle
    // of the turn.
    Ref<SceneObject> rigObject(rig->Owner());
    const Quat from = rigObject->Rotation();
    float elapsed = 0;
    while (rigObject) {
        const float t = zoomTime > 0 ? math::Clamp01(elapsed / zoomTime) : 1.0f;
        rigObject->SetRotation(math::Nlerp(from, to, t));
        if (t >= 1) break;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
}

Sequence BonusLevelEntrance::PortalSequence() {
    for (const InteractPlayer& interaction : triggerOnScan) GameSession::Current().Interact(interaction);
    BonusPortalHost* host = Host();
    // The link is read once, so the key check and the level loaded at the end refer to the same
    // bonus level.
    const std::optional<BonusPortalHost::BonusLink> link = host ? host->LinkedBonusLevel() : std::nullopt;
    if (host) host->HideTools();
    GameSession::Current().mode = GameMode::StopControls;

    Level* level = CurrentLevel();
    SceneObject* rig = level && level->levelPlayer ? level->levelPlayer->Owner() : nullptr;
    // Remembered so that the player can be turned back after the decision.
    const Quat before = rig ? rig->Rotation() : math::Identity();
    if (rig) {
        const Vec3 toPortal = Owner()->Position() - rig->Position();
        // A rig standing right at the portal has no direction to turn to, and normalizing a zero
        // vector would give invalid numbers.
        if (glm::length(toPortal) > 1e-5f) co_await TurnRig(math::LookRotation(glm::normalize(toPortal), Axis::Up));
    }
    if (host) co_await host->InnerMonologue(nameNPC, innerMonologue);

    // Cleared before subscribing, or the answer to an earlier, refused offer would end the wait
    // below at once.
    decisionNo = -1;
    Subscribe(true);
    // Without a link the key counts as not collected, and the link is not dereferenced.
    if ((host = Host())) host->ShowPortalOffer(link && host->KeyCollected(link->linkIndex));
    // 0 is a refusal and any greater number an acceptance; -1 means no answer yet.
    co_await Wait::Until([this] { return decisionNo >= 0; });
    if ((host = Host())) {
        const float hideTime = host->HidePortalOffer();
        if (hideTime > 0) co_await Wait::RealSeconds(hideTime);
    }
    if ((host = Host())) host->ShowSmallGemCount();
    Subscribe(false);

    // The level ended while the offer was up (an alien turned on the player): its outcome stands.
    if (GameSession::Current().mode == GameMode::Finished) co_return;
    co_await TurnRig(before);

    if (decisionNo == 0) {
        // Opens the portal for another scan. The triggerOnScan interactions will then fire again,
        // as they run at the start of each attempt.
        collected = false;
        if ((host = Host())) host->ShowToolSwitcher();
        GameSession::Current().mode = GameMode::Scanning;
        portalDeclined = true;
        co_return;
    }

    for (const InteractPlayer& interaction : triggerOnAccept) GameSession::Current().Interact(interaction);
    level = CurrentLevel();
    if (PlayerCharacter* player = level ? level->levelPlayer.Get() : nullptr) {
        // The ride is started on the player, whose movement it is, and this sequence just waits
        // for it to end.
        SequenceHandle ride = player->StartSequence(player->MoveRoute(waypoints));
        co_await ride;
    }
    // The level can also end during the ride, and then its outcome must not be replaced by loading
    // the bonus level.
    if (GameSession::Current().mode == GameMode::Finished) co_return;
    if (link && (host = Host())) host->LoadBonusLevel(link->buildIndex);
}

}  // namespace zv
