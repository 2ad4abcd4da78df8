#include "ScreenView.h"

#include "characters/Character.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "tools/Scanner.h"

#include <algorithm>
#include <array>

namespace zv::app {
namespace {

bool Has(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The nearest object at or above `o` that is a person; null for scenery, crystals and devices.
SceneObject* PersonOf(SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->GetComponent<Character>()) return o;
    return nullptr;
}

// The body a renderer is part of: the nearest object on the way up to the person that the eye
// recognises by its name or template. The person's own object is not looked at: that would read
// the disguise's label rather than what is drawn.
SceneObject* BodyOf(SceneObject* o, SceneObject* person, ScreenView::Look& look) {
    for (; o && o != person; o = o->Parent()) {
        look = ScreenView::LookOf(o->SourceTemplate());
        if (look == ScreenView::Look::Unknown) look = ScreenView::LookOf(o->Name());
        if (look != ScreenView::Look::Unknown) return o;
    }
    look = ScreenView::Look::Unknown;
    return nullptr;
}

}  // namespace

void ScreenView::Rect::Add(const Rect& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

ScreenView::Look ScreenView::LookOf(std::string_view name) {
    // A parasite sits inside an infected skeleton, so it is recognised before the skeleton.
    if (Has(name, "Parasite")) return Look::Parasite;
    if (Has(name, "Alien_Skin") || Has(name, "Alien Skin") || Has(name, "Alien Body")) return Look::Alien;
    if (Has(name, "Skeleton")) return Look::Skeleton;
    if (Has(name, "Crystal")) return Look::Crystal;
    if (Has(name, "Jammer")) return Look::Jammer;
    if (Has(name, "Portal")) return Look::Portal;
    return Look::Unknown;
}

ScreenView::Rect ScreenView::Project(const Camera& camera, const Bounds& bounds) {
    Rect r;
    if (bounds.IsEmpty()) return r;
    const Vec3 lo = bounds.Min(), hi = bounds.Max();
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 s = camera.WorldToScreenPoint(corner);
        // Corners behind the eye mirror through it; the part in front is what shows.
        if (s.z <= 0) continue;
        r.Add(Rect{Vec2(s), Vec2(s)});
    }
    return r;
}

ScreenView ScreenView::Capture(const Camera& camera) {
    ScreenView view;
    // Built into the same storage every look: the bot looks every frame.
    thread_local RenderList list;
    BuildRenderList(camera, list);
    for (const RenderItem& item : list.Items(RenderList::Pass::Windows)) {
        // A scanner's screen shows the true bodies only once it is lit: while it fades in (or its flaps are
        // still closing) the eye sees the screen, not through it.
        const SceneObject* owner = item.renderer ? item.renderer->Owner() : nullptr;
        const Scanner* scanner = owner ? owner->GetComponentInParent<Scanner>() : nullptr;
        if (scanner && scanner->ScreenLevel() < kLitScreenLevel) continue;
        view.windows.push_back(Project(camera, item.worldBounds));
    }

    struct Seen {
        Body body;
        bool shown = false;
    };
    std::vector<Seen> seen;
    std::unordered_map<const SceneObject*, size_t> seenIndex;
    for (int p = 0; p < RenderList::kPassCount; ++p) {
        if (static_cast<RenderList::Pass>(p) == RenderList::Pass::Windows) continue;
        for (const RenderItem& item : list.passes[p]) {
            SceneObject* owner = item.renderer ? item.renderer->Owner() : nullptr;
            if (!owner) continue;
            const Rect rect = Project(camera, item.worldBounds);
            if (rect.Empty()) continue;
            SceneObject* person = PersonOf(owner);
            const bool inside = item.mask == RenderItem::Mask::InsideWindows;
            // Under a window only what the window covers is drawn; elsewhere it is seen as it stands.
            const bool shown = inside ? view.UnderWindow(rect.Center()) : true;
            if (person && !inside) {
                auto [at, fresh] = view.personIndex.try_emplace(person, view.people.size());
                const bool disguise = item.mask == RenderItem::Mask::OutsideWindows;
                if (fresh) {
                    view.people.push_back(Person{Ref<SceneObject>(person), rect, item.depth, disguise});
                } else {
                    Person* it = &view.people[at->second];
                    it->rect.Add(rect);
                    it->depth = std::min(it->depth, item.depth);
                    it->disguised = it->disguised || disguise;
                }
            }
            if (!shown) continue;
            Look look = Look::Unknown;
            SceneObject* body = BodyOf(owner, person, look);
            if (!body) continue;
            auto [at, fresh] = seenIndex.try_emplace(body, seen.size());
            if (fresh) {
                seen.push_back(
                    Seen{Body{Ref<SceneObject>(body), Ref<SceneObject>(person), look, rect, item.depth, inside}, true});
            } else {
                Seen* it = &seen[at->second];
                it->body.rect.Add(rect);
                it->body.depth = std::min(it->body.depth, item.depth);
                it->body.throughWindow = it->body.throughWindow || inside;
            }
        }
    }
    for (Seen& s : seen) view.bodies.push_back(std::move(s.body));
    return view;
}

Vec2 ScreenView::HeadTop(const Rect& person) { return Vec2(person.Center().x, person.max.y - person.Size().y * 0.02f); }

const ScreenView::Person* ScreenView::FindPerson(const SceneObject* root) const {
    auto it = personIndex.find(root);
    return it == personIndex.end() ? nullptr : &people[it->second];
}

bool ScreenView::UnderWindow(Vec2 point) const {
    return std::any_of(windows.begin(), windows.end(), [point](const Rect& w) { return w.Contains(point); });
}

ScreenView::Rect ScreenView::WindowArea() const {
    Rect all;
    for (const Rect& w : windows) all.Add(w);
    return all;
}

}  // namespace zv::app
