#include "Autoplay.h"
#include "BotShared.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerSystem.h"
#include "player/CameraControl.h"
#include "tools/ChangeTool.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <unordered_set>

namespace zv::app {
namespace {

using GameMode = GameControl::GameMode;
using Look = ScreenView::Look;

// A player's reaction: a screen is read for a moment before its button is pressed.
constexpr int kButtonSettleFrames = 12;
// Buttons with no telling label are pressed only when nothing better has come up for this long.
constexpr int kPlainButtonFrames = 90;
// After a zap the target is given time to fall before it may be tapped again.
constexpr int kRetapFrames = 150;
// A disguise that stands after this many taps is out of the gun's reach from here (another section's crowd).
constexpr int kFutileTaps = 2;
// Rounds of ten frames spent waiting for a covered target to come clear.
constexpr int kCoveredRounds = 30;
// A person narrower than this share of the screen's shorter side is far off: a tap on it needs this much room
// around it, or it hits whoever passes in front.
constexpr float kSmallestTarget = 0.025f;
// Frames a tap takes from the press to the zap's ray (held two frames, released, then read).
constexpr float kTapLeadFrames = 4;
// A movement older than this many frames says nothing about where a person is going.
constexpr uint64_t kMotionFreshFrames = 15;
// Frames of holding the scanner with no window drawn before the screen counts as jammed.
constexpr int kDarkScreenFrames = 30;
// Looks around for a known enemy that ran out of sight before giving up on it.
constexpr int kSearchRounds = 8;
// Frames spent steering the window onto one person before moving on.
constexpr int kScanTriesPerPerson = 90;
constexpr int kLevelStartFrames = 60 * 60;
// A screen that offers no button and does nothing for this long is waiting for a tap anywhere.
constexpr int kTapAnywhereFrames = 90;

bool Has(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// A person takes a tap over a column about a third as wide as they are tall, whichever way they face: one
// seen side-on is drawn narrower than that, and a tap just beside them still lands on them.
constexpr float kSolidWidthShare = 0.34f;

ScreenView::Rect Solid(ScreenView::Rect r) {
    const float half = r.Size().y * kSolidWidthShare * 0.5f;
    const float middle = r.Center().x;
    r.min.x = std::min(r.min.x, middle - half);
    r.max.x = std::max(r.max.x, middle + half);
    return r;
}

// What a player makes of a button from what is written on it: 2 the way on, 1 nothing telling, 0 a detour.
int ButtonWish(const Button& button) {
    std::string label = button.Owner()->Name();
    std::vector<Text*> texts;
    button.Owner()->GetComponentsInChildren<Text>(texts);
    for (const Text* t : texts) {
        // A button nested inside carries its own label.
        SceneObject* o = t->Owner();
        while (o && o != button.Owner() && !o->GetComponent<Button>()) o = o->Parent();
        if (o == button.Owner()) label += " " + t->GetText();
    }
    label = Lower(label);
    // Declining an offer is always the way on, even when the offer is a detour.
    for (std::string_view decline : {"no thanks", "not now", "later", "skip", "close", "dismiss", "cancel"})
        if (Has(label, decline)) return 2;
    for (std::string_view detour : {"advert", "watch", "revive", "rate", "store", "skin", "time zone", "map",
                                    "settings", "shop", "promo", "reveal", "gem", "privacy", "restore"})
        if (Has(label, detour)) return 0;
    for (std::string_view onward : {"start", "continue", "next", "play", "tap", "ok", "claim", "collect", "go"})
        if (Has(label, onward)) return 2;
    return 1;
}

}  // namespace

Autoplay::Autoplay(HeadlessHost& host, Options options) : host(host), options(options) {}

Vec2 Autoplay::ScreenSize() const {
    return Vec2(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
}

Vec2 Autoplay::ClampToScreen(Vec2 p) const {
    const Vec2 size = ScreenSize();
    return glm::clamp(p, Vec2(2.0f), size - Vec2(2.0f));
}

bool Autoplay::OnInterface(Vec2 p) const { return !GraphicRaycaster::RaycastAll(p).empty(); }

void Autoplay::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (options.beforeFrame) options.beforeFrame();
        const auto begin = std::chrono::steady_clock::now();
        host.Frame();
        logicSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++logicFrames;
        ++levelFrames;
        record.Observe();
        if (options.afterFrame) options.afterFrame();
        if (!analytics) continue;
        const auto& events = analytics->LevelEvents();
        for (; analyticsSeen < events.size(); ++analyticsSeen) {
            const auto& e = events[analyticsSeen];
            if (e.type == AnalyticsService::LevelEventType::Start) continue;
            outcomeSeen = true;
            outcomeVictory = e.type == AnalyticsService::LevelEventType::Complete;
            outcomeLevel = e.levelNumber;
        }
    }
}

bool Autoplay::SectionChanged() const { return !level || level->currentSection != section; }

void Autoplay::ForgetSection() {
    known.clear();
    knownIndex.clear();
    motions.clear();
    motionIndex.clear();
    devices.clear();
    screenDark = false;
    searchRounds = 0;
    section = level ? level->currentSection : -1;
    lookAroundTurn = 0;
    idleRounds = 0;
    coveredRounds = 0;
    crystalSwept = false;
    crystalFrames = 0;
    hintFrames = 0;
    shownCrystalFrames = 0;
}

Autoplay::Known* Autoplay::Find(const SceneObject* person) {
    // Null finds the first person gone since, as a scan over the list would.
    if (!person) {
        for (Known& k : known)
            if (!k.person.Get()) return &k;
        return nullptr;
    }
    auto it = knownIndex.find(person);
    // A person gone since leaves a stale key, whose address may come back for somebody new.
    if (it == knownIndex.end() || known[it->second].person.Get() != person) return nullptr;
    return &known[it->second];
}

Autoplay::Known& Autoplay::Remember(SceneObject* person) {
    if (Known* k = Find(person)) return *k;
    knownIndex[person] = known.size();
    known.push_back(Known{Ref<SceneObject>(person)});
    return known.back();
}

Camera* Autoplay::ViewCamera() const {
    CameraControl* active = GameControl::activeCamera();
    if (active && active->cam) return active->cam.Get();
    return Camera::Main();
}

ScreenView Autoplay::See() {
    Camera* camera = ViewCamera();
    ScreenView view = camera ? ScreenView::Capture(*camera) : ScreenView{};
    Track(view);
    return view;
}

void Autoplay::Track(const ScreenView& view) {
    if (std::erase_if(motions, [](const Motion& m) { return !m.person; }) > 0) {
        motionIndex.clear();
        for (size_t i = 0; i < motions.size(); ++i) motionIndex[motions[i].person.Get()] = i;
    }
    for (const ScreenView::Person& p : view.people) {
        const Vec2 center = p.rect.Center();
        auto [at, fresh] = motionIndex.try_emplace(p.root.Get(), motions.size());
        if (fresh) {
            motions.push_back(Motion{p.root, center, Vec2(0), levelFrames});
            continue;
        }
        Motion* it = &motions[at->second];
        const uint64_t gap = levelFrames - it->frame;
        if (gap == 0) continue;
        const Vec2 measured = (center - it->center) / static_cast<float>(gap);
        // A fresh sample is averaged in; after a long gap the old one is no guide.
        it->velocity = gap <= kMotionFreshFrames ? (it->velocity + measured) * 0.5f : measured;
        it->center = center;
        it->frame = levelFrames;
    }
}

Vec2 Autoplay::VelocityOf(const SceneObject* person) const {
    const Motion* m = nullptr;
    if (!person) {
        // Null matches the first person gone since, as a scan over the list would.
        for (const Motion& each : motions)
            if (!each.person.Get()) {
                m = &each;
                break;
            }
    } else if (auto it = motionIndex.find(person);
               it != motionIndex.end() && motions[it->second].person.Get() == person) {
        m = &motions[it->second];
    }
    if (!m) return Vec2(0);
    return levelFrames - m->frame <= kMotionFreshFrames ? m->velocity : Vec2(0);
}

ScreenView::Rect Autoplay::Ahead(const ScreenView::Person& person, float frames) const {
    const Vec2 shift = VelocityOf(person.root.Get()) * frames;
    return ScreenView::Rect{person.rect.min + shift, person.rect.max + shift};
}

void Autoplay::Learn(const ScreenView& view) {
    const ScreenView::Rect window = view.WindowArea();
    // A parasite or an alien body settles it; a bare skeleton only once the window has covered the top of the
    // head, where a parasite would sit.
    for (const ScreenView::Body& b : view.bodies) {
        if (!b.person) continue;
        if (b.look == Look::Alien) Remember(b.person.Get()).kind = Kind::Alien;
        if (b.look == Look::Parasite && b.throughWindow) Remember(b.person.Get()).kind = Kind::Parasite;
    }
    std::unordered_set<const SceneObject*> withParasite;
    for (const ScreenView::Body& o : view.bodies)
        if (o.look == Look::Parasite && o.person) withParasite.insert(o.person.Get());
    for (const ScreenView::Body& b : view.bodies) {
        if (!b.person || b.look != Look::Skeleton || !b.throughWindow) continue;
        if (withParasite.count(b.person.Get())) continue;
        const ScreenView::Person* person = view.FindPerson(b.person.Get());
        const ScreenView::Rect& body = person ? person->rect : b.rect;
        if (!window.Contains(ScreenView::HeadTop(body))) continue;
        Known& k = Remember(b.person.Get());
        if (k.kind != Kind::Alien) k.kind = Kind::Citizen;
    }
}

ScreenView::Rect Autoplay::ToolChangeRect() const {
    ScreenView::Rect r;
    Camera* camera = ViewCamera();
    if (!camera) return r;
    ChangeTool* control = level ? level->changeTool.Get() : nullptr;
    if (!control || !control->IsActiveAndEnabled()) return r;
    SceneObject* button = control->Owner();
    thread_local RenderList list;
    BuildRenderList(*camera, list);
    for (const auto& pass : list.passes)
        for (const RenderItem& item : pass)
            if (item.renderer && !item.windowWriter &&
                (item.renderer->Owner() == button || item.renderer->Owner()->IsChildOf(button)))
                r.Add(ScreenView::Project(*camera, item.worldBounds));
    if (r.Empty()) {
        // A control with nothing drawn of its own is pressed where it stands.
        const Vec3 s = camera->WorldToScreenPoint(button->Position());
        if (s.z > 0) r = ScreenView::Rect{Vec2(s) - Vec2(8), Vec2(s) + Vec2(8)};
    }
    return r;
}

void Autoplay::Tap(Vec2 at, int holdFrames) {
    host.Press(at);
    Step(std::max(1, holdFrames));
    host.Release(at);
    Step();
}

bool Autoplay::TapInterface() {
    Button* best = nullptr;
    int bestWish = 0;
    for (Button* b : Engine::Current().FindObjectsOfType<Button>()) {
        if (!b->IsInteractable()) continue;
        auto* rect = b->Owner()->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vec2 at = rect->ScreenRect().Center();
        // Only what is on top at that point would take the press.
        if (UiPointerSystem::ButtonAt(at) != b) continue;
        const int wish = ButtonWish(*b);
        if (wish > bestWish) {
            best = b;
            bestWish = wish;
        }
    }
    if (!best) {
        buttonCandidate = nullptr;
        buttonSettled = 0;
        return false;
    }
    if (buttonCandidate.Get() != best) {
        buttonCandidate = best;
        buttonSettled = 0;
    }
    if (++buttonSettled < (bestWish >= 2 ? kButtonSettleFrames : kPlainButtonFrames)) return false;
    const Vec2 at = best->Owner()->GetComponent<RectTransform>()->ScreenRect().Center();
    buttonCandidate = nullptr;
    buttonSettled = 0;
    Tap(at, 3);
    return true;
}

bool Autoplay::TapThrough() {
    if (TapInterface()) {
        quietFrames = 0;
        return true;
    }
    if (++quietFrames < kTapAnywhereFrames) return false;
    quietFrames = 0;
    // A spot with no interface on it, so the tap cannot pick a button the player would not choose.
    const Vec2 size = ScreenSize();
    for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.5f, 0.3f), Vec2(0.3f, 0.5f), Vec2(0.7f, 0.5f), Vec2(0.5f, 0.75f)}) {
        const Vec2 at = size * f;
        if (OnInterface(at)) continue;
        Tap(at, 3);
        return true;
    }
    return false;
}

bool Autoplay::TapToolChange() {
    const ScreenView::Rect r = ToolChangeRect();
    if (r.Empty()) return false;
    const GameMode before = GameControl::CurrentMode();
    Tap(ClampToScreen(r.Center()), 2);
    for (int i = 0; i < 120 && !LevelOver() && !SectionChanged(); ++i) {
        const GameMode now = GameControl::CurrentMode();
        if (now != before && now != GameMode::StopControls) return true;
        if (now == GameMode::Finished) return true;
        Step();
    }
    return GameControl::CurrentMode() != before;
}

void Autoplay::LookAround() {
    motions.clear();
    motionIndex.clear();
    // Left, back, right, back: a look along the whole allowed range and home again.
    static constexpr std::array<int, 4> kTurns{-1, 1, 1, -1};
    const int direction = kTurns[lookAroundTurn++ % kTurns.size()];
    const Vec2 size = ScreenSize();
    const Vec2 middle = size * 0.5f;
    if (GameControl::CurrentMode() == GameMode::Scanning) {
        const Vec2 edge(direction < 0 ? size.x * 0.04f : size.x * 0.96f, size.y * 0.5f);
        host.Press(edge);
        for (int i = 0; i < 24 && !LevelOver() && !SectionChanged(); ++i) Step();
        host.Release(edge);
        Step();
        return;
    }
    // Shooting: a drag turns the view and never zaps.
    Vec2 at = middle;
    host.Press(at);
    Step();
    for (int i = 0; i < 10; ++i) {
        at.x += static_cast<float>(direction) * 40.0f;
        host.Move(at);
        Step();
    }
    Step(20);
    host.Release(at);
    Step();
}

bool Autoplay::ClearTapPoint(const ScreenView& view, const ScreenView::Person& target, Vec2& point) const {
    // A moving target is led: the tap goes where it will be when the zap's ray is cast.
    return ClearTapPoint(view, Ahead(target, kTapLeadFrames), target.root.Get(), target.depth, point);
}

bool Autoplay::ClearTapPoint(const ScreenView& view, const ScreenView::Rect& rect, const SceneObject* self, float depth,
                             Vec2& point) const {
    static constexpr std::array<float, 5> kAcross{0.5f, 0.38f, 0.62f, 0.28f, 0.72f};
    static constexpr std::array<float, 5> kUp{0.55f, 0.7f, 0.4f, 0.8f, 0.3f};
    const ScreenView::Rect toolChange = ToolChangeRect();
    const Vec2 size = rect.Size();
    for (int strict = 1; strict >= 0; --strict)
        for (float up : kUp)
            for (float across : kAcross) {
                const Vec2 p = rect.min + Vec2(size.x * across, size.y * up);
                if (p.x < 1 || p.y < 1 || p.x > ScreenSize().x - 1 || p.y > ScreenSize().y - 1) continue;
                if (toolChange.Contains(p) || OnInterface(p)) continue;
                // Nobody else may stand over the point, where they are now or on their way until the zap
                // lands; failing that, nobody nearer than the target.
                bool covered = false;
                for (const ScreenView::Person& other : view.people) {
                    if (other.root.Get() == self) continue;
                    ScreenView::Rect swept = Solid(other.rect);
                    swept.Add(Solid(Ahead(other, kTapLeadFrames + 2)));
                    if (!swept.Contains(p)) continue;
                    if (strict || other.depth <= depth + 0.25f) covered = true;
                }
                if (!covered) {
                    point = p;
                    return true;
                }
            }
    return false;
}

const ScreenView::Body* Autoplay::JammerInSight(const ScreenView& view) {
    for (const ScreenView::Body& b : view.bodies) {
        if (b.look != Look::Jammer || b.throughWindow || !b.body) continue;
        auto it = std::find_if(devices.begin(), devices.end(),
                               [&b](const Device& d) { return d.object.Get() == b.body.Get(); });
        if (it != devices.end() && it->taps >= kFutileTaps) continue;
        return &b;
    }
    return nullptr;
}

bool Autoplay::TapJammer(const ScreenView& view) {
    const ScreenView::Body* jammer = JammerInSight(view);
    if (!jammer) return false;
    auto it = std::find_if(devices.begin(), devices.end(),
                           [jammer](const Device& d) { return d.object.Get() == jammer->body.Get(); });
    if (it == devices.end()) it = devices.insert(devices.end(), Device{jammer->body});
    // Its shot takes a moment to land; meanwhile the people may still be shot at.
    if (it->taps > 0 && levelFrames - it->lastTap < kRetapFrames) return false;
    Vec2 point;
    if (!ClearTapPoint(view, jammer->rect, nullptr, jammer->depth, point)) return false;
    it->lastTap = levelFrames;
    ++it->taps;
    Tap(point, 2);
    Step(4);
    return true;
}

bool Autoplay::OutOfReach(const Known& k, const ScreenView::Person& seen) {
    return k.taps >= kFutileTaps && seen.disguised;
}

bool Autoplay::TooCrowdedToTap(const ScreenView& view, const ScreenView::Person& target) const {
    const Vec2 size = ScreenSize();
    const float margin = std::min(size.x, size.y) * kSmallestTarget;
    if (target.rect.Size().x >= margin) return false;
    // A tiny far figure is tapped only with nobody within a finger's width of it, where they are or are going.
    for (const ScreenView::Person& other : view.people) {
        if (other.root.Get() == target.root.Get()) continue;
        ScreenView::Rect near = other.rect;
        near.Add(Ahead(other, kTapLeadFrames + 2));
        near.min -= Vec2(margin);
        near.max += Vec2(margin);
        const bool overlaps = near.min.x <= target.rect.max.x && near.max.x >= target.rect.min.x &&
                              near.min.y <= target.rect.max.y && near.max.y >= target.rect.min.y;
        if (overlaps) return true;
    }
    return false;
}

bool Autoplay::EnemyOutOfSight(const ScreenView& view) const {
    return std::any_of(known.begin(), known.end(), [&view](const Known& k) {
        return k.person && (k.kind == Kind::Alien || k.kind == Kind::Parasite) && k.taps < kFutileTaps &&
               !view.FindPerson(k.person.Get());
    });
}

void Autoplay::ScanCrowd() {
    const Vec2 size = ScreenSize();
    auto nextTarget = [&](const ScreenView& view) -> const ScreenView::Person* {
        const ScreenView::Person* best = nullptr;
        float bestDistance = 0;
        for (const ScreenView::Person& p : view.people) {
            const Known* k = Find(p.root.Get());
            if (k && (k->kind != Kind::Unknown || k->scanTries >= kScanTriesPerPerson)) continue;
            const Vec2 c = p.rect.Center();
            if (c.x < 0 || c.y < 0 || c.x > size.x || c.y > size.y) continue;
            const float d = glm::length(c - finger);
            if (!best || d < bestDistance) {
                best = &p;
                bestDistance = d;
            }
        }
        return best;
    };
    // Only an enemy the gun could tap now: one hidden behind a bystander who stays put would send the scanner
    // and the gun back and forth without the look around that finds the rest.
    auto enemiesInSight = [&](const ScreenView& view) {
        Vec2 point;
        for (const ScreenView::Person& p : view.people)
            if (const Known* k = Find(p.root.Get()); k && (k->kind == Kind::Alien || k->kind == Kind::Parasite) &&
                                                     !OutOfReach(*k, p) && !TooCrowdedToTap(view, p) &&
                                                     ClearTapPoint(view, p, point))
                return true;
        return false;
    };

    ScreenView view = See();
    Learn(view);
    if (!screenDark && HuntShownCrystal(view)) return;
    if (screenDark) {
        // Nothing can be read through a jammed scanner: the jammer goes first, found by looking around.
        if (JammerInSight(view)) {
            if (!TapToolChange()) Step();
            return;
        }
        screenDark = false;
        LookAround();
        return;
    }
    const ScreenView::Person* target = ThreatInSight(view);
    if (!target) target = FollowHint(view);
    if (!target) target = nextTarget(view);
    if (!target) {
        // Everyone in sight is read: one look through the window at the rest of the view for a crystal.
        if (!crystalSwept) {
            SweepForCrystal();
            return;
        }
        if (enemiesInSight(view)) {
            if (!TapToolChange()) Step();
            return;
        }
        // Everyone in sight is a citizen, or nobody is in sight: look for the rest.
        for (Known& k : known)
            if (k.kind == Kind::Unknown) k.scanTries = 0;
        LookAround();
        return;
    }

    const ScreenView::Rect toolChange = ToolChangeRect();
    Vec2 start = ClampToScreen(target->rect.Center());
    if (toolChange.Contains(start) || OnInterface(start)) start = size * 0.5f;
    finger = start;
    host.Press(finger);
    Step();
    Ref<SceneObject> aimedAt = target->root;
    int darkFrames = 0;
    while (!LevelOver() && !SectionChanged() && GameControl::CurrentMode() == GameMode::Scanning) {
        view = See();
        Learn(view);
        if (HoldOnPortal(view)) return;
        darkFrames = view.windows.empty() ? darkFrames + 1 : 0;
        if (darkFrames >= kDarkScreenFrames) {
            screenDark = true;
            break;
        }
        // Someone running at the player is read before anyone else (and before a crystal).
        if (const ScreenView::Person* threat = ThreatInSight(view))
            aimedAt = threat->root;
        else if (FollowCrystal(view))
            continue;
        const ScreenView::Person* hinted = FollowHint(view);
        if (hinted) aimedAt = hinted->root;
        const Known* k = Find(aimedAt.Get());
        const ScreenView::Person* p = view.FindPerson(aimedAt.Get());
        if (!hinted && (!p || (k && (k->kind != Kind::Unknown || k->scanTries >= kScanTriesPerPerson)))) {
            p = nextTarget(view);
            if (!p) break;
            aimedAt = p->root;
        }
        // A dark screen (jammed, or the window still lighting up) reads nobody: no try is spent on them.
        if (!view.windows.empty()) ++Remember(aimedAt.Get()).scanTries;
        // Steer the window, not the finger: the scanner floats a little off the fingertip.
        const ScreenView::Rect window = view.WindowArea();
        const Vec2 offset = window.Empty() ? Vec2(0) : window.Center() - finger;
        // A walking person is followed a few frames ahead, where the window will meet it.
        const ScreenView::Rect ahead = Ahead(*p, 3);
        Vec2 head(ahead.Center().x, ahead.min.y + ahead.Size().y * 0.75f);
        // The window's upper edge passes over the top of the head, even on someone taller than the window.
        if (!window.Empty()) head.y = std::max(head.y, ScreenView::HeadTop(ahead).y - window.Size().y * 0.45f);
        const Vec2 wanted = ClampToScreen(head - offset);
        const Vec2 d = wanted - finger;
        const float len = glm::length(d);
        Vec2 next = len > kSweepSpeed ? finger + d / len * kSweepSpeed : wanted;
        // A finger a crystal drew onto the tool-change control may leave it: it was never pressed there.
        if (toolChange.Contains(next) && !toolChange.Contains(finger)) next = finger;
        finger = next;
        host.Move(finger);
        Step();
    }
    host.Release(finger);
    Step();
    if (LevelOver() || SectionChanged() || GameControl::CurrentMode() != GameMode::Scanning) return;
    view = See();
    if (!screenDark && !crystalSwept && enemiesInSight(view)) {
        SweepForCrystal();
        return;
    }
    if (screenDark ? JammerInSight(view) != nullptr : enemiesInSight(view)) TapToolChange();
}

void Autoplay::ShootAliens() {
    ScreenView view = See();
    Learn(view);
    if (screenDark && TapJammer(view)) {
        idleRounds = 0;
        return;
    }
    const ScreenView::Person* target = nullptr;
    bool cooling = false;
    bool covered = false;
    Vec2 at;
    for (const ScreenView::Person& p : view.people) {
        Known* k = Find(p.root.Get());
        if (!k || (k->kind != Kind::Alien && k->kind != Kind::Parasite)) continue;
        if (OutOfReach(*k, p) || TooCrowdedToTap(view, p)) continue;
        if (k->taps > 0 && levelFrames - k->lastTap < kRetapFrames) {
            cooling = true;
            continue;
        }
        Vec2 point;
        if (!ClearTapPoint(view, p, point)) {
            covered = true;
            continue;
        }
        if (!target || p.depth < target->depth) {
            target = &p;
            at = point;
        }
    }
    if (target) {
        searchRounds = 0;
        Known& k = Remember(target->root.Get());
        k.lastTap = levelFrames;
        ++k.taps;
        // A parasite, once shot, leaves a citizen behind: it is looked at afresh before any further tap.
        if (k.kind == Kind::Parasite) {
            k.kind = Kind::Unknown;
            k.scanTries = 0;
        }
        idleRounds = 0;
        coveredRounds = 0;
        Tap(at, 2);
        Step(4);
        return;
    }
    // Someone running at the player who has not been read: the scanner comes out for them.
    if (ThreatInSight(view) && TapToolChange()) return;
    // A zap in flight: let it land.
    if (cooling) {
        Step(10);
        return;
    }
    // Someone stands in front of the target: they may step aside; if not, a fresh look with the scanner.
    if (covered && ++coveredRounds < kCoveredRounds) {
        Step(10);
        return;
    }
    coveredRounds = 0;
    // The jammer's shot is still landing.
    if (screenDark && std::any_of(devices.begin(), devices.end(), [this](const Device& d) {
            return d.object && d.taps > 0 && levelFrames - d.lastTap < kRetapFrames;
        })) {
        Step(10);
        return;
    }
    screenDark = false;
    // An alien that ran for cover is looked for before the scanner comes out again.
    if (EnemyOutOfSight(view) && searchRounds < kSearchRounds) {
        ++searchRounds;
        LookAround();
        return;
    }
    // Nothing left to shoot in sight.
    if (level && level->isActionLevel) {
        LookAround();
        return;
    }
    if (++idleRounds > 1 || std::none_of(known.begin(), known.end(), [](const Known& k) {
            return k.kind == Kind::Alien || k.kind == Kind::Parasite;
        })) {
        idleRounds = 0;
        if (TapToolChange()) return;
    }
    Step(10);
}

Autoplay::Outcome Autoplay::PlayLevel() {
    // Between levels: the outcome screens and the next level's start, tapped through as they come.
    const Ref<LevelControl> previous = level;
    levelFrames = 0;
    while (!(GameControl::CurrentLevel() && GameControl::CurrentLevel() != previous.Get() &&
             LevelManager::SceneLoaded())) {
        if (levelFrames > static_cast<uint64_t>(kLevelStartFrames)) {
            Outcome lost;
            lost.sceneName = "(no level started)";
            lost.timedOut = true;
            return lost;
        }
        if (!ZoneChores() && !TapThrough()) Step();
    }
    level = GameControl::CurrentLevel();
    Outcome result;
    result.sceneName = level->Owner()->GetScene() ? level->Owner()->GetScene()->Name() : "?";
    const Ref<LevelManager> catalogue(GameControl::levelManager.Get());
    const int crystalsBefore = catalogue ? catalogue->CountCollectedPowerCrystals() : 0;
    if (catalogue) result.levelNumber = catalogue->currentLevelNo + 1;
    levelFrames = 0;
    outcomeSeen = false;
    finger = ScreenSize() * 0.5f;
    ForgetSection();
    record.Begin(level.Get());

    while (!outcomeSeen && levelFrames < static_cast<uint64_t>(options.frameBudgetPerLevel)) {
        if (SectionChanged()) ForgetSection();
        if (!level) break;
        const GameMode mode = GameControl::CurrentMode();
        if (mode == GameMode::Scanning) {
            ScanCrowd();
        } else if (mode == GameMode::Shooting) {
            ShootAliens();
        } else if (AnswerPortalOffer()) {
            // A bonus portal's offer, answered (and its bonus level played) on the way.
        } else if (ZoneChores()) {
            // A zone picked on the map replaced the level before it was played.
            if (GameControl::CurrentLevel() && GameControl::CurrentLevel() != level.Get()) {
                level = GameControl::CurrentLevel();
                result.sceneName = level->Owner()->GetScene() ? level->Owner()->GetScene()->Name() : "?";
                if (LevelManager* catalogue = GameControl::levelManager.Get())
                    result.levelNumber = catalogue->currentLevelNo + 1;
                ForgetSection();
                record.Begin(level.Get());
            }
        } else if (TutorialChores()) {
            // A tutorial asked for a press and got it.
        } else if (!ReadDialogue() && !TapThrough()) {
            Step();
        }
    }
    result.frames = levelFrames;
    result.crystalCollected = catalogue && catalogue->CountCollectedPowerCrystals() > crystalsBefore;
    if (outcomeSeen && outcomeVictory) {
        result.ending = AwaitContainmentEnding();
        result.crystalsHeld = catalogue ? catalogue->CountCollectedPowerCrystals() : 0;
    }
    result.timedOut = !outcomeSeen;
    result.victory = outcomeSeen && outcomeVictory;
    if (outcomeSeen && outcomeLevel > 0) result.levelNumber = outcomeLevel;
    zonePicked = false;
    result.sections = record.Sections();
    result.aliensZapped = record.AliensZapped();
    result.aliensLeftBehind = record.AliensLeftBehind();
    return result;
}

bool Autoplay::Start() {
    analytics = &Services::Install<HeadlessAnalyticsService>();
    analyticsSeen = 0;
    // A run that starts on a zone's first level finds the zone before it already seen out.
    zonePicked = true;
    host.GetEngine().Scenes().LoadSceneAsync(0, false);
    levelFrames = 0;
    if (host.FramesUntil(
            [] { return GameControl::CurrentLevel() && GameControl::levelManager && LevelManager::SceneLoaded(); },
            kLevelStartFrames))
        return true;
    fmt::print(stderr, "autoplay: no level started after {} frames\n", kLevelStartFrames);
    return false;
}

std::string Autoplay::PlayedSuffix(const Outcome& o) {
    const std::string leftBehind = o.aliensLeftBehind > 0 ? fmt::format(", {} left behind", o.aliensLeftBehind) : "";
    return fmt::format("{}, {} sections, {} aliens zapped", leftBehind, o.sections, o.aliensZapped);
}

int Autoplay::Run(std::FILE* out) {
    if (!Start()) return 1;
    printTo = out;
    LevelManager* catalogue = GameControl::levelManager.Get();
    // By default the rest of the campaign: from a fresh start every zone, up to and including the final level.
    const int toPlay = options.levels > 0 ? options.levels : catalogue->LevelCount() - catalogue->currentLevelNo;
    bool allWon = true;
    for (int i = 0; i < toPlay; ++i) {
        Outcome o = PlayLevel();
        outcomes.push_back(o);
        fmt::print(out, "level {} {}: {} after {} frames{}{}\n", o.levelNumber, o.sceneName,
                   o.victory ? "victory" : "failure", o.frames, o.crystalCollected ? ", crystal collected" : "",
                   PlayedSuffix(o));
        if (!o.ending.empty()) fmt::print(out, "campaign: {} with {} crystals\n", o.ending, o.crystalsHeld);
        std::fflush(out);
        if (o.timedOut)
            fmt::print(stderr, "autoplay: level {} did not end within {} frames\n", o.levelNumber, o.frames);
        allWon = allWon && o.victory;
        if (o.timedOut) break;
    }
    // The campaign moves on (and saves) once the outcome screens are through: see them out before stopping.
    if (allWon) {
        const Ref<LevelControl> last = level;
        levelFrames = 0;
        while (
            levelFrames < static_cast<uint64_t>(kLevelStartFrames) &&
            !(GameControl::CurrentLevel() && GameControl::CurrentLevel() != last.Get() && LevelManager::SceneLoaded()))
            if (!ZoneChores() && !TapThrough()) Step();
        // A finished zone: the next one is picked on the map before the run stops.
        LevelManager* now = GameControl::levelManager.Get();
        const bool zoneEnded = now && now->AllLevelsAttempted() && LevelManager::PlaceInZone(now->currentLevelNo) == 0;
        for (int i = 0; zoneEnded && i < kLevelStartFrames && !zonePicked; ++i)
            if (!ZoneChores()) Step();
    }
    // A run whose progress did not reach the disk is no success, whatever the levels' outcomes.
    if (const int failed = SaveManager::FailedSaves()) {
        fmt::print(out, "saves failed: {}\n", failed);
        fmt::print(stderr, "autoplay: {} save(s) did not reach the disk; see the log\n", failed);
        return 1;
    }
    return allWon ? 0 : 1;
}

}  // namespace zv::app
