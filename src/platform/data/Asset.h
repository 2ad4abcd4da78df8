#pragma once

#include <memory>
#include <string>

namespace zv {

// Base of every named asset (templates, materials, sprites, clips, curves). Each kind says its
// name in a static `kAssetKind`, which data files and messages use.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

private:
    std::string name;
};

// A field that names an asset; resolved when the data is read.
template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset(std::move(asset)) {}
    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return static_cast<bool>(asset); }
    const std::shared_ptr<T>& Shared() const { return asset; }

private:
    std::shared_ptr<T> asset;
};

}  // namespace zv
