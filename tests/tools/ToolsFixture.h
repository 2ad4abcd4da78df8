#pragma once

#include "../player/PlayerLevelFixture.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/Zappable.h"
#include "collectables/Collectable.h"
#include "core/GameTypes.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "session/Constants.h"
#include "tools/ChangeTool.h"
#include "tools/Gun.h"
#include "tools/Scanner.h"

namespace zv::test {

// A running scanning level: the camera at the rig's origin looking along +z, touch input with the zap and
// collectable masks, and helpers for a hand-built scanner, people with bodies and collectables.
class ToolsFixture : public PlayerLevelFixture {
protected:
    static constexpr Vec2 kCentre{400, 300};

    ToolsFixture() {
        RegisterGameTypes();
        input->zapLayer = Physics::LayerBit(Constants::layerZappable);
        input->collectableLayer = Physics::LayerBit(Constants::layerCollectable);
        input->toolChangeLayer = Physics::LayerBit(Constants::layerToolChange);
        GameControl::playerInput = input;
    }
    // A scanner on the camera: a 0.2 x 0.14 window with a glass surface, one jammed indicator and one probe.
    Scanner* MakeScanner() {
        SceneObject* o = Make("Scanner", rigObject);
        SceneObject* window = Make("Window", o);
        auto* w = window->AddComponent<MeshRenderer>();
        w->shape = ProceduralMesh::Shape::Quad;
        w->size = Vec3(0.2f, 0.14f, 1);
        w->windowWriter = true;
        SceneObject* glass = Make("Glass", o);
        glass->AddComponent<MeshRenderer>()->shape = ProceduralMesh::Shape::Quad;
        jammedIndicator = Make("Jammed", o);
        jammedIndicator->SetActive(false);
        auto* s = o->AddComponent<Scanner>();
        s->handleOffset = Vec3(0);
        s->screenMeshRend = {glass->GetComponent<MeshRenderer>()};
        s->jammedGOs = {jammedIndicator};
        s->rayCastStartOffset = {Vec3(0)};
        s->rayCastRadius = {0.02f};
        level->levelScanner = s;
        windowRenderer = w;
        return s;
    }

    // Holds the finger at a screen point for some frames while scanning.
    void HoldAt(Vec2 at, int frames) {
        Press(at);
        Step(frames);
    }

    // The window's screen rectangle (min x, min y, max x, max y), from its quad's corners.
    Vec4 WindowRect() const {
        SceneObject* w = windowRenderer->Owner();
        const Vec3 half = windowRenderer->size * 0.5f;
        Vec4 r{1e9f, 1e9f, -1e9f, -1e9f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vec3 p = camera->WorldToScreenPoint(w->TransformPoint(Vec3(sx * half.x, sy * half.y, 0)));
                r = Vec4(std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y));
            }
        return r;
    }

    // What the world camera shows through the window: layer-6 objects whose centre projects inside it,
    // while the window writer is drawn.
    std::vector<std::string> SeenInside(const std::vector<SceneObject*>& objects) const {
        std::vector<std::string> seen;
        if (!windowRenderer->IsActiveAndEnabled()) return seen;
        const Vec4 r = WindowRect();
        for (SceneObject* o : objects) {
            if (o->Layer() != Constants::layerInside) continue;
            const Vec3 p = camera->WorldToScreenPoint(o->Position());
            if (p.z > 0 && p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w) seen.push_back(o->Name());
        }
        return seen;
    }

    // A person at a world point with separate inside and outside bodies (or one body), registered in section 0.
    Character* MakePerson(const std::string& name, Vec3 at, SkinManager::InsideType type, bool oneBody = false) {
        SceneObject* o = Make(name);
        o->SetPosition(at);
        auto* c = o->AddComponent<Character>();
        c->setInsideType = type;
        c->characterSection = 0;
        auto body = [&](const std::string& part) {
            SceneObject* b = Make(name + " " + part, o);
            SceneObject* mesh = Make(part + " Mesh", b);
            mesh->AddComponent<MeshRenderer>()->shape = ProceduralMesh::Shape::Capsule;
            SceneObject* hit = MakeBox(part + " Hit", at, Vec3(0.6f, 1.8f, 0.6f), Constants::layerZappable, true);
            hit->SetParent(b);
            auto* zappable = hit->AddComponent<Zappable>();
            auto* cb = b->AddComponent<CharacterBody>();
            cb->meshGOs = {mesh};
            cb->zappables = {zappable};
            return cb;
        };
        c->myInside = body("Inside");
        c->overrideInside = c->myInside;
        c->myOutside = oneBody ? c->myInside : body("Outside");
        return c;
    }
    static SceneObject* HitOf(Character* c) { return c->myOutside->zappables[0]->Owner(); }
    static SceneObject* InsideMesh(Character* c) { return c->myInside->meshGOs[0].Get(); }
    static SceneObject* OutsideMesh(Character* c) { return c->myOutside->meshGOs[0].Get(); }

    MeshRenderer* windowRenderer = nullptr;
    SceneObject* jammedIndicator = nullptr;
};

}  // namespace zv::test
