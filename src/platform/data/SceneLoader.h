#pragma once

#include "platform/engine/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zv {

class Scene;
class SceneObject;
class TemplateAsset;

// Builds scene objects from scene and template files. Loading is two-phase: every object and
// component is built first, then references are resolved. Any problem fails the whole load with
// messages naming the file, the object path, the component, the field and what is wrong; nothing
// half-built ever reaches the game.
//
// An object:  {"name": "Guard", "active": true, "layer": 10, "position": [0, 0, 5],
//              "rotation": [0, 90, 0], "scale": [1, 1, 1],
//              "components": [{"type": "Character", "enabled": true, "speed": 2}],
//              "children": [ ... ]}
// A placed template:  {"template": "Alien", "name": "Alien 2", "position": [1, 0, 3],
//              "overrides": {"Body#MeshRenderer": {"color": [1, 0, 0]}, "Body": {"active": false}}}
// A scene file:  {"name": "Level 1", "objects": [ ... ]}.  A template file: one object.
// References are paths from the scene root ("Level/Section 1/Guard"), inside a template from the
// template's root ("Alien/Body"); "Path#Type" or "Path#2" picks a component.
class SceneLoader {
public:
    // How deep objects may nest, counting through placed templates: far beyond any real scene, and well
    // within the stack of the loader and of everything that walks the hierarchy.
    static constexpr int kMaxObjectDepth = 256;

    static bool ReadFile(const std::string& path, std::string& text, std::string& error);
    // Never throws: malformed text gives "label: malformed JSON at line L, column C: ...", and a number out of a
    // double's range or too deep a nesting a message of the same kind (see JsonReader).
    static bool ParseJson(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error);

    static bool BuildScene(Scene& scene, const nlohmann::json& doc, const std::string& label,
                           std::vector<std::string>& errors);
    static bool BuildSceneFromText(Scene& scene, const std::string& text, const std::string& label,
                                   std::vector<std::string>& errors);
    static bool BuildSceneFromFile(Scene& scene, const std::string& path, std::vector<std::string>& errors);

    static std::shared_ptr<TemplateAsset> TemplateFromText(const std::string& name, const std::string& text,
                                                           const std::string& label, std::string& error);
    static std::shared_ptr<TemplateAsset> LoadTemplateFile(const std::string& path, std::string& error);

    // Copies a template under the parent (or to the active scene's root) and gives it its lifecycle.
    // Null, with the reason logged, when the template's data is bad.
    static SceneObject* Instantiate(const TemplateAsset& asset, SceneObject* parent = nullptr,
                                    std::vector<std::string>* errors = nullptr);
    static SceneObject* Instantiate(const TemplateAsset& asset, const Vec3& position, const Quat& rotation,
                                    SceneObject* parent = nullptr);
    // By asset name, from the asset database.
    static SceneObject* Instantiate(const std::string& templateName, SceneObject* parent = nullptr);

    // Every object and field as the loader would read it back (debug dump).
    static nlohmann::json Dump(const SceneObject& object);
};

}  // namespace zv
