/*
 * Plays the containment as one long coroutine: count the crystals, slam the bolts, charge the
 * batteries, then show the captured king and fire the good ending. Both paying stages share
 * crystalsUsed, which is checked before each payment and also sets the strength of the air sparks.
 * When it reaches the count with a step still to pay, control passes to KingEscape, which plays
 * the break-out and fires the bad ending, and the main run then returns. Scene references are
 * resolved again after waits, since their objects may go while the coroutine is suspended.
 */
#include "scripted_actions/SAAlienKingContainment.h"

#include "audio/AudioManager.h"
#include "characters/AlienKing.h"
#include "characters/CharacterBody.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "scripted_actions/CrystalCounterDisplay.h"
#include "session/Campaign.h"
#include "session/GameSession.h"
#include "session/InteractPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zv {

void SAAlienKingContainment::DescribeFields(FieldTable<SAAlienKingContainment>& t) {
    t.Inherit<ScriptedAction>();
    t.Add("powerCrystalCount", &SAAlienKingContainment::powerCrystalCount)
        .Add("doorGO", &SAAlienKingContainment::doorGO)
        .Add("brokenDoor", &SAAlienKingContainment::brokenDoor)
        .Add("boltGOs", &SAAlienKingContainment::boltGOs)
        .Add("boltSlamTime", &SAAlienKingContainment::boltSlamTime)
        .Add("boltSlamDelay", &SAAlienKingContainment::boltSlamDelay)
        .Add("boltSlamDelayCurve", &SAAlienKingContainment::boltSlamDelayCurve)
        .Add("boltParticles", &SAAlienKingContainment::boltParticles)
        .Add("boltCloseMoveRightDistance", &SAAlienKingContainment::boltCloseMoveRightDistance)
        .Add("batteryPowerRenderers", &SAAlienKingContainment::batteryPowerRenderers)
        .Add("batteryPowerDelay", &SAAlienKingContainment::batteryPowerDelay)
        .Add("batteryPowerDelayCurve", &SAAlienKingContainment::batteryPowerDelayCurve)
        .Add("batteryEmptyMaterial", &SAAlienKingContainment::batteryEmptyMaterial)
        .Add("batteryFullMaterial", &SAAlienKingContainment::batteryFullMaterial)
        .Add("antennaCentral", &SAAlienKingContainment::antennaCentral)
        .Add("antennaBattery", &SAAlienKingContainment::antennaBattery)
        .Add("antennaCentralParticles", &SAAlienKingContainment::antennaCentralParticles)
        .Add("antennaBatteryParticles", &SAAlienKingContainment::antennaBatteryParticles)
        .Add("centralParticleSize", &SAAlienKingContainment::centralParticleSize)
        .Add("batteryParticleSize", &SAAlienKingContainment::batteryParticleSize)
        .Add("airSparks", &SAAlienKingContainment::airSparks)
        .Add("airSparksEmission", &SAAlienKingContainment::airSparksEmission)
        .Add("insideSparks", &SAAlienKingContainment::insideSparks)
        .Add("escapeParticleParent", &SAAlienKingContainment::escapeParticleParent)
        .Add("escapePos", &SAAlienKingContainment::escapePos)
        .Add("subduedPos", &SAAlienKingContainment::subduedPos)
        .Add("captureRant", &SAAlienKingContainment::captureRant)
        .Add("escapeRant", &SAAlienKingContainment::escapeRant)
        .Add("escapeSA", &SAAlienKingContainment::escapeSA)
        .Add("whiteOutTrigger", &SAAlienKingContainment::whiteOutTrigger)
        .Add("confettiTrigger", &SAAlienKingContainment::confettiTrigger)
        .Add("goodEnding", &SAAlienKingContainment::goodEnding)
        .Add("badEnding", &SAAlienKingContainment::badEnding)
        .Add("akcuText", &SAAlienKingContainment::akcuText)
        .Add("powerLeftText", &SAAlienKingContainment::powerLeftText)
        .Add("insufficientPowerText", &SAAlienKingContainment::insufficientPowerText)
        .Add("alienKingContainedText", &SAAlienKingContainment::alienKingContainedText);
}

// Reports lists that are shorter than the run counts on; longer ones pass. Bolt particles are
// measured against the bolts themselves, so 6 bolts with 4 systems report a need of 6 and a stock
// of 4.
void SAAlienKingContainment::CheckLoaded(ReadContext& ctx) const {
    auto atLeast = [&ctx](const char* field, size_t have, size_t need, const char* what) {
        if (have >= need) return;
        FieldPathScope at(ctx, field);
        ctx.Error(fmt::format("the containment needs {} {} here, but has {}", need, what, have));
    };
    atLeast("antennaCentralParticles", antennaCentralParticles.size(), kCentralSparks, "central spark systems");
    atLeast("antennaBatteryParticles", antennaBatteryParticles.size(), kBatteries, "battery spark systems");
    atLeast("boltParticles", boltParticles.size(), boltGOs.size(), "bolt particle systems (one per bolt)");
    atLeast("batteryPowerRenderers", batteryPowerRenderers.size(), kBatteryRenderers, "battery renderers");
    AlienKing::CheckLines(ctx, "captureRant", captureRant);
    AlienKing::CheckLines(ctx, "escapeRant", escapeRant);
    AlienKing::CheckChainUnderDead(ctx, "escapeSA", escapeSA);
}

// Three of 8 bolts make 37.5, which rounds to the even 38; one of 20 battery steps makes 5, padded
// to 05. A total of 0 gives 0 instead of dividing by it.
std::string SAAlienKingContainment::ProgressText(const char* prefix, int done, int of) {
    // Half to even under the default rounding mode, as the designers' tables have it (12.5 shows as 12).
    const double share = of > 0 ? static_cast<double>(done) / of * 100.0 : 0;
    return fmt::format("{}{:02d}%", prefix, static_cast<int>(std::nearbyint(share)));
}

namespace {

void ShowText(const Ref<Text>& text, bool show) {
    if (Text* t = text.Get()) t->Owner()->SetActive(show);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void Shake(float seconds) {
    if (CameraControl* camera = GameSession::Current().ActiveCamera()) camera->CameraShake(seconds);
}

void Haptic(HapticsService::Effect effect) { Services::Haptics().Play(effect); }

void PlaySparks(const Ref<ParticleSystem>& sparks) {
    if (ParticleSystem* p = sparks.Get()) p->Play();
}

void StopSparks(const Ref<ParticleSystem>& sparks) {
    if (ParticleSystem* p = sparks.Get()) p->Stop();
}

// Bounds-checked lookup: an index outside the list gives null, so a short list loses an effect
// instead of being read past its end. The result points into the vector, so it holds only until
// the vector is resized, and the reference it points to may itself be empty, which callers test
// separately.
template <typename T>
const Ref<T>* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// Waits in real seconds, unlike the plain Seconds waits of the sequence itself; a time of 0 or
// less goes on without suspending.
Sequence WaitTransition(float seconds) {
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
}

}  // namespace

// Derives the emission rate from crystalsUsed, so it has to be called after each payment to show.
// With the default range of 5 to 100, 10 crystals out of the 50 for full strength give 5 + 95 *
// 0.2 = 24.
void SAAlienKingContainment::SetAirSparks() const {
    if (ParticleSystem* air = airSparks.Get())
        air->rateOverTime =
            math::Lerp(airSparksEmission.x, airSparksEmission.y, static_cast<float>(crystalsUsed) / kAirSparksFullAt);
}

void SAAlienKingContainment::ScaleSparks(const Ref<ParticleSystem>& sparks, float scale) const {
    if (ParticleSystem* p = sparks.Get()) p->Owner()->SetLocalScale(Vec3(scale));
}

// The zv:: prefix is needed: inside the class a bare StopSparks finds this member, which takes no
// argument, and hides the free helper of the same name.
void SAAlienKingContainment::StopSparks() const {
    zv::StopSparks(airSparks);
    zv::StopSparks(insideSparks);
    for (const auto& p : antennaCentralParticles) zv::StopSparks(p);
    for (const auto& p : antennaBatteryParticles) zv::StopSparks(p);
}

// Each loop pass tests the balance first and spends afterwards. With 6 bolts and 10 crystals, all
// bolts close, 4 battery renderers light up and the fifth step breaks off into the escape. With
// exactly 26 the king is contained, because no test follows the last payment.
Sequence SAAlienKingContainment::RunScriptedAction(Ref<Character> inCharacter) {
    Character* king = inCharacter.Get();
    if (!king) co_return;
    king->ChangeExpression(Character::FacialExpressions::Shocked);
    // The campaign's tally replaces the loaded powerCrystalCount, which therefore counts only when
    // there is no campaign.
    if (const Campaign* campaign = GameSession::Current().campaign.Get())
        powerCrystalCount = campaign->CountCollectedPowerCrystals();
    // Copied once, so the remainder shown is based on the same total throughout, even if the field
    // changes during a wait.
    const int count = powerCrystalCount;
    // This is a member and keeps its value between runs, so a new run has to clear it.
    crystalsUsed = 0;
    if (CrystalCounterDisplay* counter = CrystalCounterDisplay::Current()) {
        // The number is set before the large counter is shown, so it does not open on an old
        // value.
        counter->UpdateLargeCrystalCount(count);
        counter->ShowSmallCrystalCount(false);
        co_await WaitTransition(counter->ShowLargeCrystalCount(true));
    }
    // With nothing to spend, the escape comes before the sparks and the progress text are started.
    if (count < 1) {
        co_await KingEscape(inCharacter);
        co_return;
    }

    // Lock-down: a crystal a bolt.
    PlaySparks(airSparks);
    SetAirSparks();
    for (const auto& p : antennaCentralParticles) PlaySparks(p);
    ShowText(akcuText, false);
    ShowText(powerLeftText, true);
    SetText(powerLeftText, "LOCK DOWN AT 0%");
    const int bolts = static_cast<int>(boltGOs.size());
    for (int i = 0; i < bolts; ++i) {
        // Tested before the bolt moves, so a bolt that can't be paid for stays open.
        if (crystalsUsed >= count) {
            co_await KingEscape(inCharacter);
            co_return;
        }
        // An empty slot skips only the slide; its crystal is still spent and its progress, sound
        // and shake still follow.
        if (Ref<SceneObject> bolt = boltGOs[static_cast<size_t>(i)]) {
            const Vec3 from = bolt->Position();
            const Vec3 to = from + bolt->Right() * boltCloseMoveRightDistance;
            float elapsed = 0;
            // The bolt is tested again each frame, as it may be gone after the wait. A slam time
            // of 0 never enters the loop, so the division by it is not reached.
            while (elapsed < boltSlamTime && bolt) {
                bolt->SetPosition(math::Lerp(from, to, elapsed / boltSlamTime));
                co_await Wait::NextFrame();
                elapsed += Time::DeltaTime();
            }
            // Frame times seldom add up to exactly boltSlamTime, so the closed position is set
            // outright.
            if (bolt) bolt->SetPosition(to);
        }
        ++crystalsUsed;
        SetText(powerLeftText, ProgressText("LOCK DOWN AT ", i + 1, bolts));
        if (CrystalCounterDisplay* counter = CrystalCounterDisplay::Current())
            counter->UpdateLargeCrystalCount(count - crystalsUsed);
        if (AudioManager* audio = AudioManager::inst.Get())
            AudioManager::PlaySingleSound(audio->pistolShotSFX, kBoltPitchVariation);
        Haptic(HapticsService::Effect::MediumTap);
        Shake(kStepShakeSeconds);
        if (const auto* p = At(boltParticles, i)) PlaySparks(*p);
        SetAirSparks();
        // The curve is read at i / bolts, which stays below 1. With 4 bolts and the defaults, the
        // waits are 0.5, 0.425, 0.35 and 0.275 seconds. Clamping keeps an overshooting curve
        // within the two delays.
        co_await Wait::Seconds(math::Lerp(boltSlamDelay.x, boltSlamDelay.y,
                                          math::Clamp01(boltSlamDelayCurve.Evaluate(static_cast<float>(i) / bolts))));
    }

    for (const auto& p : boltParticles) PlaySparks(p);
    // Both antenna groups are put at their smallest size here, so that the growth during the
    // power-up starts from it.
    for (const auto& p : antennaBatteryParticles) ScaleSparks(p, batteryParticleSize.x);
    for (const auto& p : antennaCentralParticles) ScaleSparks(p, centralParticleSize.x);
    co_await Wait::Seconds(1);
    SetText(powerLeftText, "POWER UP AT 0%");
    co_await Wait::Seconds(1);

    // Power-up: a crystal a battery step.
    Random& random = Engine::Current().GetRandom();
    const int renderers = kBatteryRenderers;
    for (int j = 0; j < kBatteries; ++j) {
        // Started before the balance is tested, so a battery sparks even when its first step can't
        // be paid; the escape then stops it.
        if (const auto* p = At(antennaBatteryParticles, j)) PlaySparks(*p);
        for (int s = 0; s < kBatterySteps; ++s) {
            if (crystalsUsed >= count) {
                co_await KingEscape(inCharacter);
                co_return;
            }
            // Flat index over all batteries: battery 2, step 3 is 13, which lights the fourteenth
            // renderer and shows as 70%.
            const int step = j * kBatterySteps + s;
            if (const auto* r = At(batteryPowerRenderers, step))
                if (MeshRenderer* renderer = r->Get()) renderer->SetSharedMaterial(0, batteryFullMaterial);
            ++crystalsUsed;
            SetText(powerLeftText, ProgressText("POWER UP AT ", step + 1, renderers));
            if (CrystalCounterDisplay* counter = CrystalCounterDisplay::Current())
                counter->UpdateLargeCrystalCount(count - crystalsUsed);
            // The battery step is the combo, so the pitch rises from 1 whatever the number of bolts.
            if (AudioManager* audio = AudioManager::inst.Get())
                AudioManager::PlayComboSFX(audio->boopSFX, step, kBoopPitchIncrement);
            Haptic(HapticsService::Effect::MediumTap);
            Shake(kStepShakeSeconds);
            SetAirSparks();
            // Grows with s / 5, so the fraction ends at 0.8: with the default sizes, the last step
            // of a battery reaches 1.3, not 1.5.
            if (const auto* p = At(antennaBatteryParticles, j))
                ScaleSparks(*p, math::Lerp(batteryParticleSize.x, batteryParticleSize.y,
                                           static_cast<float>(s) / kBatterySteps));
            // Two batteries share one central system: 0 and 1 grow the first, 2 and 3 the second.
            // The odd battery carries on at s + 5, making one ramp of ten steps. Battery 1, step 2
            // is 7 / 10, a scale of 1.55 with the default sizes.
            if (const auto* p = At(antennaCentralParticles, j < 2 ? 0 : 1))
                ScaleSparks(*p, math::Lerp(centralParticleSize.x, centralParticleSize.y,
                                           static_cast<float>(j % 2 == 1 ? s + 5 : s) / 10));
            // The empty list is ruled out first, since there would be no index to draw. The number
            // of bursts rises with progress: one for each step of battery 0, and 3 * 4 = 12 at the
            // last step of battery 3. The same system may be drawn more than once.
            if (!boltParticles.empty())
                for (int k = 0; k < std::max(1, j * s); ++k)
                    PlaySparks(
                        boltParticles[static_cast<size_t>(random.Range(0, static_cast<int>(boltParticles.size())))]);
            // Read at step + 1, unlike the bolt delay, so the curve is followed up to its end at
            // 1. By default the waits shrink from 0.29 to 0.1 seconds.
            co_await Wait::Seconds(
                math::Lerp(batteryPowerDelay.x, batteryPowerDelay.y,
                           math::Clamp01(batteryPowerDelayCurve.Evaluate(static_cast<float>(step + 1) / renderers))));
        }
    }

    // Contained.
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->portalSFX, 0);
    co_await Wait::Seconds(2);
    // Started two seconds before the texts, sparks and king change and reset only after them, so
    // the jump to subduedPos falls within the white-out.
    if (Triggerable* white = whiteOutTrigger.Get()) white->Trigger();
    Haptic(HapticsService::Effect::LongVibration);
    co_await Wait::Seconds(2);
    if (CrystalCounterDisplay* counter = CrystalCounterDisplay::Current()) counter->ShowLargeCrystalCount(false);
    ShowText(powerLeftText, false);
    ShowText(alienKingContainedText, true);
    if (Triggerable* confetti = confettiTrigger.Get()) confetti->Trigger();
    StopSparks();
    // Undoes the growth of the power-up, whatever size each system had reached.
    for (const auto& p : antennaBatteryParticles) ScaleSparks(p, 1);
    for (const auto& p : antennaCentralParticles) ScaleSparks(p, 1);
    if (Character* c = inCharacter.Get()) {
        c->SetAnim(Character::Anim::Floating);
        if (SceneObject* at = subduedPos.Get()) c->Owner()->SetPositionAndRotation(at->Position(), at->Rotation());
    }
    if (Triggerable* white = whiteOutTrigger.Get()) white->ResetTrigger();
    co_await Wait::Seconds(0.75);

    // Awaited, so the king stops being looked at and the ending is set going only after the rant
    // is over.
    co_await AlienKing::ExtraRant(inCharacter.Get(), captureRant);
    if (Character* c = inCharacter.Get())
        if (AlienKing* k = c->alienKingScript.Get()) k->StopLookingAtAlienKing();
    if (Triggerable* confetti = confettiTrigger.Get()) confetti->ResetTrigger();
    GameSession::Current().Interact(InteractPlayer(goodEnding.Get(), kEndingDelay, false));
}

// Reached from the empty start, the bolt loop or the battery loop. Each caller awaits it and then
// returns, so the good ending can't follow. The reference is taken by value, which gives the
// coroutine its own copy to keep across the waits.
Sequence SAAlienKingContainment::KingEscape(Ref<Character> inCharacter) {
    // The character's myInside is preferred; without it the body is looked up from the king's
    // script. If neither gives one, the layer is left alone.
    if (Character* c = inCharacter.Get())
        if (AlienKing* k = c->alienKingScript.Get())
            if (CharacterBody* body = c->myInside ? c->myInside.Get() : k->GetComponent<CharacterBody>())
                body->SetMeshLayer(0);
    co_await Wait::Seconds(2);
    if (SceneObject* burst = escapeParticleParent.Get()) burst->SetActive(true);
    ShowText(powerLeftText, false);
    ShowText(insufficientPowerText, true);
    co_await Wait::Seconds(0.6);

    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->carCrashSFX, 0);
    Haptic(HapticsService::Effect::HeavyTap);
    Shake(kEscapeShakeSeconds);
    if (CrystalCounterDisplay* counter = CrystalCounterDisplay::Current()) counter->ShowLargeCrystalCount(false);
    // The two doors change places with no wait between them or after the crash sound and shake, so
    // all of it falls in the same frame.
    if (SceneObject* door = doorGO.Get()) door->SetActive(false);
    if (SceneObject* broken = brokenDoor.Get()) broken->SetActive(true);
    StopSparks();
    if (Character* c = inCharacter.Get()) {
        if (SceneObject* at = escapePos.Get()) c->Owner()->SetPositionAndRotation(at->Position(), at->Rotation());
        c->SetAnim(Character::Anim::Stand_Laugh_Still);
        c->ChangeExpression(Character::FacialExpressions::Smug);
    }
    co_await Wait::Seconds(3);

    co_await AlienKing::ExtraRant(inCharacter.Get(), escapeRant);
    // The character may have gone during the rant, so it is resolved again. Its escape chain is
    // started as a sequence of the character's own, and waiting on the handle holds the ending
    // back until then.
    if (Character* c = inCharacter.Get()) {
        SequenceHandle chain = c->StartSequence(c->RunScriptedActions(escapeSA, Character::Status::Dead));
        co_await chain;
    }
    // Resolved once more, because the chain may have removed the character. The bad ending below
    // stands outside this test and is fired either way.
    if (Character* c = inCharacter.Get())
        if (AlienKing* k = c->alienKingScript.Get()) k->StopLookingAtAlienKing();
    GameSession::Current().Interact(InteractPlayer(badEnding.Get(), kEndingDelay, false));
}

}  // namespace zv
