/*
 * Keeps assets in a two-level map, kind then name, and fills it from disk through registered
 * loaders. Loaders have to be registered before LoadFolder runs, since it walks just that list, in
 * registration order. Each file that yields an asset passes a clash check and then goes through
 * Add. The map from kind/name to source path lets a repeated load replace an asset while a second
 * file with the same name is refused.
 */
#include "platform/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

namespace zv {

AssetDatabase& AssetDatabase::Instance() {
    static AssetDatabase db;
    return db;
}

void AssetDatabase::Add(const std::string& kind, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    // std::move is only a cast here, so Name() still reads a live asset; an asset already stored
    // under that name is replaced.
    assets[kind][asset->Name()] = std::move(asset);
}

std::shared_ptr<Asset> AssetDatabase::Find(const std::string& kind, const std::string& name) const {
    auto k = assets.find(kind);
    if (k == assets.end()) return nullptr;
    auto a = k->second.find(name);
    return a == k->second.end() ? nullptr : a->second;
}

std::vector<std::string> AssetDatabase::Names(const std::string& kind) const {
    std::vector<std::string> out;
    auto k = assets.find(kind);
    if (k != assets.end())
        for (const auto& [name, _] : k->second) out.push_back(name);
    return out;
}

void AssetDatabase::Clear() {
    assets.clear();
    sourceFiles.clear();
}

void AssetDatabase::RegisterLoader(std::string kind, std::string folder, std::string extension, FileLoader loader) {
    // Registering the same kind, folder and extension again swaps the function, so repeated setup
    // doesn't load a folder twice.
    for (auto& l : loaders)
        if (l.kind == kind && l.folder == folder && l.extension == extension) {
            l.load = std::move(loader);
            return;
        }
    loaders.push_back({std::move(kind), std::move(folder), std::move(extension), std::move(loader)});
}

bool AssetDatabase::LoadFolder(const std::string& contentRoot, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    size_t before = errors.size();
    for (const auto& l : loaders) {
        fs::path dir = fs::path(contentRoot) / l.folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(dir, ec), end; it != end && !ec; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == l.extension) files.push_back(it->path());
        // Directory order is unspecified; sorting makes the same file win a name clash on each
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::string error;
            std::shared_ptr<Asset> a = l.load(f.string(), error);
            if (!a) {
                errors.push_back(error.empty() ? f.string() + ": could not be read" : error);
                continue;
            }
            if (a->Name().empty()) a->SetName(f.stem().string());
            std::string key = l.kind + "/" + a->Name();
            std::string path = fs::weakly_canonical(f, ec).string();
            auto known = sourceFiles.find(key);
            // An asset put in by Add has no source path, so a file claiming its name is refused
            // too.
            if (Find(l.kind, a->Name()) && (known == sourceFiles.end() || known->second != path)) {
                errors.push_back(f.string() + ": a " + l.kind + " asset named '" + a->Name() + "' already exists" +
                                 (known != sourceFiles.end() ? " (from " + known->second + ")" : ""));
                continue;
            }
            sourceFiles[key] = path;
            Add(l.kind, std::move(a));
        }
    }
    return errors.size() == before;
}

}  // namespace zv
