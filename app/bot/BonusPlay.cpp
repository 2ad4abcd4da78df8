#include "Autoplay.h"
#include "BotShared.h"
#include "ScannerFace.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/RewardedAdOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerSystem.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace zv::app {
namespace {

using GameMode = GameControl::GameMode;
using Look = ScreenView::Look;

// A screen is read for a moment before its button is pressed, as elsewhere.
constexpr int kOfferSettleFrames = 12;
// Holding the window on a portal longer than this without it being collected means it cannot be.
constexpr int kPortalHoldFrames = 240;
constexpr int kPortalHoldTries = 2;
constexpr int kBonusStartFrames = 60 * 60;
constexpr int kAdvertFrames = 60 * 30;

std::string LabelOf(const Button& button) {
    std::string label = button.Owner()->Name();
    std::vector<Text*> texts;
    button.Owner()->GetComponentsInChildren<Text>(texts);
    for (const Text* t : texts) label += " " + t->GetText();
    return Lower(label);
}

// Some text on the screen says so: what the player reads, not what the save holds.
bool ScreenSays(std::string_view words) {
    for (Text* t : Engine::Current().FindObjectsOfType<Text>())
        if (t->Owner()->ActiveInHierarchy() && Lower(t->GetText()).find(words) != std::string::npos) return true;
    return false;
}

const ScreenView::Body* PortalOf(const ScreenView& view, const std::vector<Ref<SceneObject>>& answered) {
    for (const ScreenView::Body& b : view.bodies) {
        if (b.look != Look::Portal || !b.throughWindow || !b.body) continue;
        // The ring and its core are one portal: whatever is drawn of it counts, under the same parent.
        SceneObject* portal = b.body->Parent() ? b.body->Parent() : b.body.Get();
        if (std::any_of(answered.begin(), answered.end(),
                        [portal](const Ref<SceneObject>& a) { return a.Get() == portal; }))
            continue;
        return &b;
    }
    return nullptr;
}

}  // namespace

Button* Autoplay::OfferedButton(std::string_view word) const {
    for (Button* b : Engine::Current().FindObjectsOfType<Button>()) {
        if (!b->IsInteractable()) continue;
        auto* rect = b->Owner()->GetComponent<RectTransform>();
        if (!rect || UiPointerSystem::ButtonAt(rect->ScreenRect().Center()) != b) continue;
        if (LabelOf(*b).find(word) != std::string::npos) return b;
    }
    return nullptr;
}

bool Autoplay::HoldOnPortal(const ScreenView& seen) {
    if (portalHoldTries >= kPortalHoldTries) return false;
    const ScreenView::Body* body = PortalOf(seen, portalsAnswered);
    if (!body) return false;
    portalHeld = body->body->Parent() ? body->body->Parent() : body->body.Get();
    // The finger is down: the window is steered onto the portal and kept there for the scanner's dwell.
    for (int frame = 0; frame < kPortalHoldFrames && !LevelOver(); ++frame) {
        if (GameControl::CurrentMode() != GameMode::Scanning) break;
        const ScreenView view = See();
        const ScreenView::Body* portal = PortalOf(view, portalsAnswered);
        const ScreenView::Rect window = ScannerFace(view);
        if (portal && !window.Empty()) {
            const Vec2 wanted = ClampToScreen(portal->rect.Center() - (window.Center() - finger));
            const Vec2 d = wanted - finger;
            const float len = glm::length(d);
            finger = len > kSweepSpeed ? finger + d / len * kSweepSpeed : wanted;
            host.Move(finger);
        }
        Step();
    }
    host.Release(finger);
    Step();
    if (GameControl::CurrentMode() == GameMode::Scanning) ++portalHoldTries;
    return true;
}

bool Autoplay::AnswerPortalOffer() {
    Button* enter = OfferedButton("enter");
    Button* decline = OfferedButton("not now");
    if (!enter || !decline) {
        offerSettled = 0;
        return false;
    }
    if (++offerSettled < kOfferSettleFrames) {
        Step();
        return true;
    }
    offerSettled = 0;
    // The offer says when this portal's key is won already: then the way on is the regular level.
    const bool keyWon = ScreenSays("already won");
    if (portalHeld) portalsAnswered.push_back(portalHeld);
    portalHeld = nullptr;
    portalHoldTries = 0;
    Button* choice = keyWon ? decline : enter;
    Tap(choice->Owner()->GetComponent<RectTransform>()->ScreenRect().Center(), 3);
    // The screen takes a moment to go; it is not answered twice.
    for (int frame = 0; frame < kOfferSettleFrames * 5 && OfferedButton("not now"); ++frame) Step();
    if (!keyWon) PlayBonusLevel();
    return true;
}

bool Autoplay::TakeRevive() {
    levelFrames = 0;
    Button* revive = nullptr;
    for (int settled = 0; settled < kOfferSettleFrames && levelFrames < static_cast<uint64_t>(kBonusStartFrames);) {
        revive = OfferedButton("revive");
        settled = revive ? settled + 1 : 0;
        Step();
    }
    if (!revive) return false;
    Tap(revive->Owner()->GetComponent<RectTransform>()->ScreenRect().Center(), 3);
    // The advert plays to its end: the headless one is played by hand, the desktop overlay waited out.
    for (int frame = 0; frame < kAdvertFrames; ++frame) {
        AdService& ads = Services::Ads();
        if (auto* headless = dynamic_cast<HeadlessAdService*>(&ads); headless && headless->HasPending()) {
            headless->Start();
            headless->Finish();
            headless->Succeed();
            return true;
        }
        if (auto* overlay = dynamic_cast<RewardedAdOverlay*>(&ads); overlay && overlay->CanFinish()) {
            overlay->Finish();
            return true;
        }
        Step();
    }
    return false;
}

void Autoplay::PlayBonusLevel() {
    const Ref<LevelControl> regular = level;
    const uint64_t regularFrames = levelFrames;
    levelFrames = 0;
    const auto bonusUp = [&regular] {
        LevelControl* current = GameControl::CurrentLevel();
        return current && current != regular.Get() && current->isBonusLevel && LevelManager::SceneLoaded();
    };
    while (!bonusUp() && levelFrames < static_cast<uint64_t>(kBonusStartFrames))
        if (!TapThrough()) Step();

    Outcome result;
    if (bonusUp()) {
        level = GameControl::CurrentLevel();
        result.sceneName = level->Owner()->GetScene() ? level->Owner()->GetScene()->Name() : "?";
        levelFrames = 0;
        outcomeSeen = false;
        finger = ScreenSize() * 0.5f;
        ForgetSection();
        bool revived = false;
        uint64_t played = 0;
        while (played + levelFrames < static_cast<uint64_t>(options.frameBudgetPerLevel)) {
            if (outcomeSeen) {
                if (outcomeVictory || revived) break;
                // The revive is taken once; a second loss goes back to the regular level.
                played += levelFrames;
                revived = true;
                if (!TakeRevive()) break;
                outcomeSeen = false;
                ForgetSection();
                continue;
            }
            if (SectionChanged()) ForgetSection();
            if (!level) break;
            const GameMode mode = GameControl::CurrentMode();
            if (mode == GameMode::Scanning)
                ScanCrowd();
            else if (mode == GameMode::Shooting)
                ShootAliens();
            else if (!TapThrough())
                Step();
        }
        result.frames = played + levelFrames;
        result.victory = outcomeSeen && outcomeVictory;
        result.timedOut = !outcomeSeen;
    } else {
        result.sceneName = "(no bonus level started)";
        result.timedOut = true;
    }
    bonusOutcomes.push_back(result);
    if (printTo) {
        fmt::print(printTo, "bonus {}: {} after {} frames\n", result.sceneName, result.victory ? "victory" : "failure",
                   result.frames);
        std::fflush(printTo);
    }

    // Through the outcome screens and back to the regular level, which picks up at the linked section.
    const Ref<LevelControl> bonus = level;
    levelFrames = 0;
    const auto regularUp = [&bonus] {
        LevelControl* current = GameControl::CurrentLevel();
        return current && current != bonus.Get() && !current->isBonusLevel && LevelManager::SceneLoaded();
    };
    while (!regularUp() && levelFrames < static_cast<uint64_t>(kBonusStartFrames))
        if (!TapThrough()) Step();
    level = GameControl::CurrentLevel();
    record.Continue(level.Get());
    levelFrames = regularFrames;
    outcomeSeen = false;
    portalsAnswered.clear();
    ForgetSection();
}

}  // namespace zv::app
