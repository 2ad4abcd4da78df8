#pragma once

#include "support/EngineFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

#include <gmock/gmock.h>

#include <ostream>

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace zv::test {

// A 1280 x 720 screen, the render types registered, and a few builders for scenes to draw.
class RenderFixture : public EngineFixture {
protected:
    RenderFixture() { RegisterRenderTypes(); }
    ~RenderFixture() override { AssetDatabase::Instance().Clear(); }

    Camera* MakeCamera(const std::string& name, const Vec3& position = Vec3(0.0f), const Vec3& euler = Vec3(0.0f)) {
        SceneObject* o = Make(name);
        o->SetPosition(position);
        o->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    // A unit box `distance` in front of the origin, looking along +z.
    MeshRenderer* MakeBox(const std::string& name, int layer = 0, const Vec3& position = {0, 0, 5}) {
        SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = ProceduralMesh::Shape::Box;
        return r;
    }

    // Loads a scene file's text additively, live, the way a level loads; null (with `errors`) when refused.
    Scene* LoadSceneText(const std::string& text) {
        errors.clear();
        engine.Scenes().SetBuildList({{"Loaded", [this, text](Scene& s) {
                                           return SceneLoader::BuildSceneFromText(s, text, "level.json", errors);
                                       }}});
        return engine.Scenes().LoadScene(0, true);
    }

    static std::shared_ptr<Material> MakeMaterial(const std::string& name,
                                                  Material::Shader shader = Material::Shader::Lit,
                                                  Color color = Color::White()) {
        auto m = std::make_shared<Material>();
        m->SetName(name);
        m->shader = shader;
        m->color = color;
        return m;
    }

    std::vector<std::string> errors;
};

// Within a thousandth of a unit on every axis.
MATCHER_P(Near3, expected, "") { return glm::length(arg - expected) < 1e-3f; }

}  // namespace zv::test
