#pragma once

#include "platform/data/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zv {

// Every asset by kind and name. Kinds are filled by loaders that each module registers for a
// folder of the content tree (templates/, materials/, ...).
class AssetDatabase {
public:
    // Reads one file into an asset; returns null after logging the problem.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string& error)>;

    static AssetDatabase& Instance();

    void Add(const std::string& kind, std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> Find(const std::string& kind, const std::string& name) const;
    template <typename T>
    std::shared_ptr<T> Find(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(Find(T::kAssetKind, name));
    }
    std::vector<std::string> Names(const std::string& kind) const;
    void Clear();

    // Files with the extension under <content>/<folder>/ are read by the loader as assets of the kind.
    void RegisterLoader(std::string kind, std::string folder, std::string extension, FileLoader loader);
    // Loads every registered folder below the content root; collects problems instead of stopping.
    bool LoadFolder(const std::string& contentRoot, std::vector<std::string>& errors);

private:
    struct Loader {
        std::string kind, folder, extension;
        FileLoader load;
    };
    std::map<std::string, std::map<std::string, std::shared_ptr<Asset>>> assets;
    // Which file each loaded asset came from (kind/name -> path): reading a file again replaces its
    // asset, a second file claiming the same name is a clash.
    std::map<std::string, std::string> sourceFiles;
    std::vector<Loader> loaders;
};

}  // namespace zv
