#include "platform/data/SceneLoader.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/JsonReader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zv {
namespace {

const char* const kObjectKeys = "(name, active, layer, position, rotation, scale, components, children, or template)";

// "A/B/C/.../X/Y/Z" for a path too long to read in a message.
std::string ShortPath(const std::string& path) {
    std::vector<size_t> slashes;
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/') slashes.push_back(i);
    if (slashes.size() < 8) return path;
    return path.substr(0, slashes[2]) + "/..." + path.substr(slashes[slashes.size() - 3]);
}

int DepthOf(const SceneObject* o) {
    int depth = 0;
    for (; o; o = o->Parent()) ++depth;
    return depth;
}

// One load's worth of building: objects are made dormant and references deferred.
class Builder {
public:
    // `depth`: how deep the objects built go in already (the parent's depth when copying under an object).
    Builder(ReadContext& ctx, Engine& engine, int depth = 0) : ctx(ctx), engine(engine), depth(depth) {}

    SceneObject* BuildObject(const Json& j, Scene* scene, SceneObject* parent, bool scopeRoot = false) {
        if (!j.is_object()) {
            ctx.Error(ExpectedGot("an object {\"name\": ...}", j));
            return nullptr;
        }
        // Counted across placed templates too: a chain of templates nests like children written out.
        if (depth >= SceneLoader::kMaxObjectDepth) {
            std::string at = std::move(ctx.objectPath);
            ctx.objectPath = ShortPath(at);
            ctx.Error("objects nested more than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                      " deep (children and placed templates together); flatten the hierarchy");
            ctx.objectPath = std::move(at);
            return nullptr;
        }
        ++depth;
        SceneObject* built =
            j.contains("template") ? BuildPlacement(j, scene, parent) : BuildPlain(j, scene, parent, scopeRoot);
        --depth;
        return built;
    }

    // The component types' own checks of their data, once the load's references are resolved.
    void RunChecks() {
        for (const auto& [obj, component] : built) {
            const ComponentRegistry::Type* t = ComponentRegistry::Instance().Find(component->TypeName());
            if (!t || !t->check) continue;
            ctx.objectPath = obj->Path();
            ComponentScope in(ctx, component->TypeName());
            t->check(*component, ctx);
        }
        ctx.objectPath.clear();
    }

private:
    SceneObject* BuildPlain(const Json& j, Scene* scene, SceneObject* parent, bool scopeRoot) {
        std::string name = "Object";
        if (j.contains("name")) {
            if (!j["name"].is_string()) {
                ctx.Error("object name: " + ExpectedGot("a string", j["name"]));
                return nullptr;
            }
            name = j["name"].get<std::string>();
        }
        SceneObject* obj = engine.CreateDormantObject(name, scene, parent);
        if (scopeRoot) ctx.scope.root = obj;
        ctx.objectPath = obj->Path();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "name" || k == "components" || k == "children") continue;
            if (!ApplyProperty(obj, k, it.value())) ctx.Error("unknown object key '" + k + "' " + kObjectKeys);
        }
        if (j.contains("components")) ReadComponents(obj, j["components"]);
        if (j.contains("children")) BuildChildren(obj, j["children"]);
        return obj;
    }

    SceneObject* BuildPlacement(const Json& j, Scene* scene, SceneObject* parent) {
        const Json& t = j["template"];
        if (!t.is_string()) {
            ctx.Error("template: " + ExpectedGot("a template name", t));
            return nullptr;
        }
        std::string tname = t.get<std::string>();
        auto asset = (ctx.Assets() ? ctx.Assets() : &AssetDatabase::Instance())->Find<TemplateAsset>(tname);
        if (!asset) {
            ctx.Error("unknown template '" + tname + "' (a template is a file in templates/, named by its file name)");
            return nullptr;
        }
        for (const auto& open : ctx.templateStack)
            if (open == tname) {
                std::string chain;
                for (const auto& s : ctx.templateStack) chain += s + " -> ";
                ctx.Error("template cycle: " + chain + tname +
                          "; a template cannot place itself, directly or through others");
                return nullptr;
            }

        ReadScope outerScope = ctx.scope;
        std::string outerFile = ctx.File();
        ctx.templateStack.push_back(tname);
        ctx.SetFile(asset->file);
        ctx.scope = {scene, nullptr, asset->rootName};
        SceneObject* root = BuildObject(*asset->root, scene, parent, true);
        ctx.templateStack.pop_back();
        ctx.SetFile(outerFile);
        ctx.scope = outerScope;
        if (!root) return nullptr;
        root->SetSourceTemplate(tname);

        if (j.contains("name")) {
            if (j["name"].is_string())
                root->SetName(j["name"].get<std::string>());
            else
                ctx.Error("object name: " + ExpectedGot("a string", j["name"]));
        }
        ctx.objectPath = root->Path();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "template" || k == "name" || k == "overrides" || k == "components" || k == "children") continue;
            if (!ApplyProperty(root, k, it.value()))
                ctx.Error("unknown key '" + k +
                          "' on a placed template (template, name, active, layer, position, "
                          "rotation, scale, overrides, components, children)");
        }
        if (j.contains("overrides")) ApplyOverrides(root, tname, j["overrides"]);
        if (j.contains("components")) ReadComponents(root, j["components"]);
        if (j.contains("children")) BuildChildren(root, j["children"]);
        return root;
    }

    bool ApplyProperty(SceneObject* obj, const std::string& k, const Json& v) {
        ctx.component.clear();
        FieldPathScope at(ctx, k);
        if (k == "active") {
            bool b = true;
            if (FieldCodec<bool>::Read(b, v, ctx)) obj->SetActive(b);
        } else if (k == "layer") {
            int layer = 0;
            if (FieldCodec<int>::Read(layer, v, ctx)) {
                if (layer < 0 || layer >= SceneObject::kLayerCount)
                    ctx.Error("layer " + std::to_string(layer) + " out of range 0.." +
                              std::to_string(SceneObject::kLayerCount - 1));
                else
                    obj->SetLayer(layer);
            }
        } else if (k == "position") {
            Vec3 p;
            if (FieldCodec<Vec3>::Read(p, v, ctx)) obj->SetLocalPosition(p);
        } else if (k == "rotation") {
            Quat q;
            if (FieldCodec<Quat>::Read(q, v, ctx)) obj->SetLocalRotation(q);
        } else if (k == "scale") {
            Vec3 s;
            if (FieldCodec<Vec3>::Read(s, v, ctx)) obj->SetLocalScale(s);
        } else {
            return false;
        }
        return true;
    }

    void ReadComponents(SceneObject* obj, const Json& list) {
        ctx.objectPath = obj->Path();
        if (!list.is_array()) {
            ctx.Error("components: " + ExpectedGot("an array", list));
            return;
        }
        for (const Json& cj : list) {
            ctx.objectPath = obj->Path();
            ctx.component.clear();
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.Error("a component needs a \"type\" name, got " + DescribeJson(cj));
                continue;
            }
            std::string type = cj["type"].get<std::string>();
            const ComponentRegistry::Type* t = ComponentRegistry::Instance().Find(type);
            if (!t) {
                ctx.Error("unknown component type '" + type + "'" +
                          NameHint(type, ComponentRegistry::Instance().Names()));
                continue;
            }
            std::unique_ptr<Component> c = t->create();
            ComponentScope in(ctx, type);
            ReadFields(*c, *t, cj);
            if (t->check) built.emplace_back(obj, c.get());
            obj->AddComponent(std::move(c));
        }
    }

    void ReadFields(Component& c, const ComponentRegistry::Type& t, const Json& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& k = it.key();
            if (k == "type") continue;
            if (k == "enabled") {
                FieldPathScope at(ctx, k);
                bool b = true;
                if (FieldCodec<bool>::Read(b, it.value(), ctx)) c.SetEnabled(b);
                continue;
            }
            const auto* e = t.fields.Find(k);
            if (!e) {
                std::vector<std::string> names{"enabled"};
                for (const auto& entry : t.fields.Entries()) names.push_back(entry.name);
                ctx.Error("unknown field '" + k + "'" + NameHint(k, names));
                continue;
            }
            e->read(c, it.value(), ctx);
        }
    }

    void BuildChildren(SceneObject* obj, const Json& list) {
        if (!list.is_array()) {
            ctx.objectPath = obj->Path();
            ctx.Error("children: " + ExpectedGot("an array", list));
            return;
        }
        for (const Json& child : list) {
            BuildObject(child, obj->GetScene(), obj);
            // The child leaves its own path in the context, so the parent's is restored before the
            // next entry or whatever follows the list.
            ctx.objectPath = obj->Path();
        }
    }

    void ApplyOverrides(SceneObject* root, const std::string& tname, const Json& overrides) {
        if (!overrides.is_object()) {
            ctx.Error("overrides: " + ExpectedGot("an object of \"path#Component\": {fields}", overrides));
            return;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            ctx.objectPath = root->Path();
            ctx.component.clear();
            const std::string& key = it.key();
            size_t hash = key.find('#');
            std::string rel = key.substr(0, hash);
            std::string type = hash == std::string::npos ? "" : key.substr(hash + 1);
            SceneObject* target = rel.empty() ? root : root->Find(rel);
            if (!target) {
                ctx.Error("override '" + key + "': template '" + tname + "' has no object '" + rel + "'");
                continue;
            }
            ctx.objectPath = target->Path();
            const Json& fields = it.value();
            if (!fields.is_object()) {
                ctx.Error("override '" + key + "': " + ExpectedGot("an object of fields", fields));
                continue;
            }
            if (type.empty()) {
                for (auto f = fields.begin(); f != fields.end(); ++f)
                    if (!ApplyProperty(target, f.key(), f.value()))
                        ctx.Error("unknown object key '" + f.key() +
                                  "' (an object override sets active, layer, "
                                  "position, rotation or scale; \"path#Component\" overrides a component)");
                continue;
            }
            const ComponentRegistry::Type* t = ComponentRegistry::Instance().Find(type);
            Component* c = nullptr;
            for (const auto& comp : target->Components())
                if (type == comp->TypeName()) {
                    c = comp.get();
                    break;
                }
            if (!t || !c) {
                ctx.Error("override '" + key + "': object '" + target->Path() + "' has no " + type +
                          " component; name one of its components after the '#'");
                continue;
            }
            ComponentScope in(ctx, type);
            ReadFields(*c, *t, fields);
        }
    }

    ReadContext& ctx;
    Engine& engine;
    int depth;
    // Components whose type checks its data, with the object each is on.
    std::vector<std::pair<SceneObject*, Component*>> built;
};

// Throws away the roots a failed build added (those from `first` on), leaving what the scene held before.
void DiscardRoots(Scene& scene, Engine& engine, size_t first) {
    // Goes from the back, so removing a root does not shift the ones still to be visited. With 5
    // roots and first = 3, indexes 4 and 3 are discarded and 0 to 2 stay.
    for (size_t i = scene.Roots().size(); i > first; --i) engine.DiscardDormant(scene.Roots()[i - 1].get());
}

// Describes the object as it stands, with all children and components written out, including those
// that came from a template. The template name is added under "sourceTemplate", which is
// information for the reader and not a key the builder knows.
Json DumpObject(const SceneObject& o) {
    Json j;
    j["name"] = o.Name();
    j["active"] = o.ActiveSelf();
    j["layer"] = o.Layer();
    j["position"] = FieldCodec<Vec3>::Write(o.LocalPosition());
    j["rotation"] = FieldCodec<Quat>::Write(o.LocalRotation());
    j["scale"] = FieldCodec<Vec3>::Write(o.LocalScale());
    if (!o.SourceTemplate().empty()) j["sourceTemplate"] = o.SourceTemplate();
    Json comps = Json::array();
    for (const auto& c : o.Components()) {
        Json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        // A component whose type is not registered has no field table and is listed with its type
        // and enabled state only.
        if (const auto* t = ComponentRegistry::Instance().Find(c->TypeName()))
            for (const auto& e : t->fields.Entries()) cj[e.name] = e.write(*c);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (const auto& c : o.Children()) children.push_back(DumpObject(*c));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

bool SceneLoader::ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool SceneLoader::ParseJson(const std::string& text, const std::string& label, Json& out, std::string& error) {
    return JsonReader::Parse(text, label, out, error);
}

bool SceneLoader::BuildScene(Scene& scene, const Json& doc, const std::string& label,
                             std::vector<std::string>& errors) {
    Engine& engine = Engine::Current();
    ReadContext ctx(label, &AssetDatabase::Instance());
    ctx.scope = {&scene, nullptr, {}};
    const size_t firstRoot = scene.Roots().size();
    if (!doc.is_object()) {
        ctx.Error(ExpectedGot("a scene {\"name\": ..., \"objects\": [...]}", doc));
    } else if (!doc.contains("objects")) {
        ctx.Error("a scene needs \"objects\": [...], the list of its root objects (it may be empty)");
    } else if (!doc["objects"].is_array()) {
        ctx.Error("objects: " + ExpectedGot("an array of objects", doc["objects"]));
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "name" && it.key() != "objects")
                ctx.Error("unknown scene key '" + it.key() + "' (a scene has only \"name\" and \"objects\")");
        Builder builder(ctx, engine);
        for (const Json& o : doc["objects"]) {
            builder.BuildObject(o, &scene, nullptr);
            ctx.objectPath.clear();
        }
        if (!ctx.Failed() && ctx.ResolveAll()) builder.RunChecks();
    }
    if (ctx.Failed()) {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        Log::Error("{0}", ctx.Errors().front());
        DiscardRoots(scene, engine, firstRoot);
        return false;
    }
    return true;
}

bool SceneLoader::BuildSceneFromText(Scene& scene, const std::string& text, const std::string& label,
                                     std::vector<std::string>& errors) {
    Json doc;
    std::string error;
    if (!ParseJson(text, label, doc, error)) {
        errors.push_back(error);
        Log::Error("{0}", error);
        return false;
    }
    return BuildScene(scene, doc, label, errors);
}

bool SceneLoader::BuildSceneFromFile(Scene& scene, const std::string& path, std::vector<std::string>& errors) {
    std::string text, error;
    if (!ReadFile(path, text, error)) {
        errors.push_back(error);
        Log::Error("{0}", error);
        return false;
    }
    // The path also serves as the label that error messages start with.
    return BuildSceneFromText(scene, text, path, errors);
}

std::shared_ptr<TemplateAsset> SceneLoader::TemplateFromText(const std::string& name, const std::string& text,
                                                             const std::string& label, std::string& error) {
    auto root = std::make_shared<Json>();
    if (!ParseJson(text, label, *root, error)) return nullptr;
    if (!root->is_object()) {
        error = label + ": " + ExpectedGot("one object, the template's root {\"name\": ...}", *root);
        return nullptr;
    }
    auto t = std::make_shared<TemplateAsset>();
    t->SetName(name);
    t->file = label;
    t->rootName = root->contains("name") && (*root)["name"].is_string() ? (*root)["name"].get<std::string>() : name;
    t->root = std::move(root);
    return t;
}

std::shared_ptr<TemplateAsset> SceneLoader::LoadTemplateFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return nullptr;
    // "props/Lamp.json" gives "Lamp". Without a slash, npos + 1 is 0 and the whole path is used;
    // only the last extension is cut, so "Lamp.big.json" becomes "Lamp.big".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return TemplateFromText(name, text, path, error);
}

namespace {
struct Pose {
    Vec3 position;
    Quat rotation;
};
// Both optional pointers may be null: without errors, only the first problem is logged, and
// without a pose the copy stays where the template puts it.
SceneObject* Copy(const TemplateAsset& asset, SceneObject* parent, std::vector<std::string>* errors, const Pose* pose);
}  // namespace

SceneObject* SceneLoader::Instantiate(const TemplateAsset& asset, SceneObject* parent,
                                      std::vector<std::string>* errors) {
    return Copy(asset, parent, errors, nullptr);
}

SceneObject* SceneLoader::Instantiate(const TemplateAsset& asset, const Vec3& position, const Quat& rotation,
                                      SceneObject* parent) {
    Pose pose{position, rotation};
    return Copy(asset, parent, nullptr, &pose);
}

namespace {
SceneObject* Copy(const TemplateAsset& asset, SceneObject* parent, std::vector<std::string>* errors, const Pose* pose) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->GetScene() : engine.Scenes().ActiveScene();
    if (!scene || !asset.root) {
        Log::Error("Template {0} cannot be copied: {1}", asset.Name(),
                   scene ? "it holds no data" : "no scene is loaded");
        return nullptr;
    }
    ReadContext ctx(asset.file, &AssetDatabase::Instance());
    ctx.templateStack.push_back(asset.Name());
    ctx.scope = {scene, nullptr, asset.rootName};
    Builder builder(ctx, engine, DepthOf(parent));
    SceneObject* root = builder.BuildObject(*asset.root, scene, parent, true);
    if (root && !ctx.Failed() && ctx.ResolveAll()) builder.RunChecks();
    if (!root || ctx.Failed()) {
        if (errors) errors->insert(errors->end(), ctx.Errors().begin(), ctx.Errors().end());
        Log::Error("{0}",
                   ctx.Errors().empty() ? "Template " + asset.Name() + " failed to build" : ctx.Errors().front());
        if (root) engine.DiscardDormant(root);
        return nullptr;
    }
    root->SetSourceTemplate(asset.Name());
    // The pose is the copy's before it wakes, so Awake already sees where it stands.
    if (pose) root->SetPositionAndRotation(pose->position, pose->rotation);
    engine.Wake(root);
    return root;
}
}  // namespace

// The name is looked up in the shared database, and the copy is then made without a list for
// errors, so problems appear only in the log.
SceneObject* SceneLoader::Instantiate(const std::string& templateName, SceneObject* parent) {
    auto asset = AssetDatabase::Instance().Find<TemplateAsset>(templateName);
    if (!asset) {
        Log::Error("Unknown template {0}", templateName);
        return nullptr;
    }
    return Instantiate(*asset, parent);
}

Json SceneLoader::Dump(const SceneObject& object) { return DumpObject(object); }

}  // namespace zv
