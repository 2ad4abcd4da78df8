#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class AssetDatabase;
class ObjectPathIndex;
class Scene;
class SceneObject;

// Where object paths in a file are looked up: a whole scene, or one template copy whose root is
// named in the file by the template's own root name.
struct ReadScope {
    Scene* scene = nullptr;
    SceneObject* root = nullptr;
    std::string rootName;
    // Set while a load resolves its references: lookups by name instead of sibling scans.
    const ObjectPathIndex* index = nullptr;

    SceneObject* Find(std::string_view path) const;
};

// State of one load: where in the file we are (for messages), the problems found, and the
// references to resolve once every object exists.
class ReadContext {
public:
    ReadContext(std::string file, AssetDatabase* assets) : file(std::move(file)), assets(assets) {}

    // "file: object path: Component.field: problem", leaving out parts that do not apply.
    void Error(std::string_view problem);
    std::string Where() const;
    bool Failed() const { return !errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }

    // A reference resolved after the build phase; returns an empty string or the problem.
    void Defer(std::function<std::string(const ReadScope&)> resolve);
    // Runs every deferred resolution; true when all succeeded.
    bool ResolveAll();

    AssetDatabase* Assets() const { return assets; }
    const std::string& File() const { return file; }
    void SetFile(std::string value) { file = std::move(value); }

    // Position tracking, kept by the loader and the record codecs.
    std::string objectPath;
    std::string component;
    std::vector<std::string> fieldPath;
    ReadScope scope;
    std::vector<std::string> templateStack;

private:
    struct Pending {
        std::string where;
        ReadScope scope;
        std::function<std::string(const ReadScope&)> resolve;
    };
    std::string file;
    AssetDatabase* assets;
    std::vector<std::string> errors;
    std::vector<Pending> pending;
};

// Keeps the context's field path in step with nested records and arrays.
class FieldPathScope {
public:
    FieldPathScope(ReadContext& ctx, std::string part) : ctx(ctx) { ctx.fieldPath.push_back(std::move(part)); }
    ~FieldPathScope() { ctx.fieldPath.pop_back(); }
    FieldPathScope(const FieldPathScope&) = delete;
    FieldPathScope& operator=(const FieldPathScope&) = delete;

private:
    ReadContext& ctx;
};

// Names the component being read for the messages in its extent, and forgets it after: what is read next
// (an object's children, another override) is not that component's.
class ComponentScope {
public:
    ComponentScope(ReadContext& ctx, std::string type) : ctx(ctx) { ctx.component = std::move(type); }
    ~ComponentScope() { ctx.component.clear(); }
    ComponentScope(const ComponentScope&) = delete;
    ComponentScope& operator=(const ComponentScope&) = delete;

private:
    ReadContext& ctx;
};

}  // namespace zv
