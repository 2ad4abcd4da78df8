/*
 * Enters the render component types and the texture, mesh and material file loaders into two
 * shared registries.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneText.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace zv {

// Components are registered by type alone, while each asset loader is registered with its kind, a
// folder, a file extension and a function from path to asset. A new render component or file
// format takes its own entry here.
void RegisterRenderTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<TrailRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<Light>();
    registry.Register<LightingSettings>();
    registry.Register<Outline>();
    registry.Register<SceneText>();
    registry.Register<ScreenAnchor>();
    registry.Register<ScreenFit>();

    // Textures first: materials name them, and folders load in the order their loaders were registered.
    AssetDatabase& db = AssetDatabase::Instance();
    // The lambda's declared return type turns the loader's result into a pointer to the base
    // Asset, and `error` is passed through by reference so the loader can fill it in.
    db.RegisterLoader(Texture::kAssetKind, "textures", ".png",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return Texture::LoadImageFile(path, error);
                      });
    // Same kind and folder as the .png loader; the extension decides between an image and a
    // description.
    db.RegisterLoader(Texture::kAssetKind, "textures", ".json",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return Texture::LoadDescription(path, error);
                      });
    // Also .json, so the folder and kind are what separate meshes from texture descriptions and
    // materials.
    db.RegisterLoader(Mesh::kAssetKind, "meshes", ".json",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return Mesh::LoadFile(path, error);
                      });
    db.RegisterLoader(Material::kAssetKind, "materials", ".json",
                      [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                          return Material::LoadFile(path, error);
                      });
}

}  // namespace zv
