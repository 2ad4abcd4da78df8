#pragma once

#include "platform/data/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace zv {

// An object tree kept as data; copies are built into scenes by SceneLoader::Instantiate.
class TemplateAsset : public Asset {
public:
    static constexpr const char* kAssetKind = "template";

    std::string file;
    std::shared_ptr<const nlohmann::json> root;
    // The root's name as written in the file; paths inside the template start with it.
    std::string rootName;
};

}  // namespace zv
