#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderItem.h"
#include "platform/render/RenderRegistry.h"

#include <vector>

namespace zv {

class Mesh;

// Base of everything that draws: mesh, skinned mesh, line and trail renderers and particle
// systems. It holds the shared materials by slot and this renderer's own overrides per slot.
//
// A window writer ("window": the scanner's screen, a flash, a portal window) is drawn only into
// the stencil, marking where layer 6 shows and layer 7 hides; see RenderList.h.
class Renderer : public Component {
    ZV_COMPONENT(Renderer)
public:
    std::vector<AssetRef<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    bool windowWriter = false;

    static void DescribeFields(FieldTable<Renderer>& t);
    ~Renderer() override { RenderRegistry::Track(this, listed, false); }

    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // The default material when the slot is empty or missing.
    const Material& SharedMaterial(int slot = 0) const;
    // Swaps the shared material of a slot (growing the list); this renderer's overrides stay.
    void SetSharedMaterial(int slot, AssetRef<Material> material);
    // This renderer's own values for a slot, created on first use. They win over the shared
    // material and never reach it, nor any other renderer.
    MaterialPropertyBlock& Properties(int slot = 0);
    const MaterialPropertyBlock* FindProperties(int slot) const;
    void ClearProperties() { overrides.clear(); }
    // The shared material of the slot with this renderer's overrides applied.
    Material ResolvedMaterial(int slot = 0) const;
    // The same values into an item, by reference to the material and the overrides (no copy).
    void ResolveLook(int slot, RenderItem& item) const;

    // Appends this renderer's draws with their geometry, world placement, resolved material,
    // bounds and triangle count. The render list adds layer, mask and depth, and drops what the
    // camera does not see.
    virtual void AppendItems(std::vector<RenderItem>& out) const = 0;

protected:
    // An item with the common parts filled in from this renderer and its object.
    RenderItem MakeItem(int slot) const;
    // One item per non-empty submesh of a usable mesh, submesh i with material slot i. A broken
    // mesh is reported once per edit and not drawn.
    void AppendMeshItems(const Mesh& mesh, const Bounds& localBounds, const std::vector<Vec3>* positions,
                         const std::vector<Vec3>* normals, std::vector<RenderItem>& out) const;
    // A ribbon through world-space points (lines and trails), material slot 0; nothing for fewer than two.
    // The first takes the points; the second draws what the renderer has put in StripPoints(), which
    // allocates nothing once its storage has grown.
    void AppendStripItem(std::vector<RenderItem::StripPoint> strip, std::vector<RenderItem>& out) const;
    void AppendStripItem(std::vector<RenderItem>& out) const;
    // This renderer's strip, emptied, its storage kept from frame to frame.
    std::vector<RenderItem::StripPoint>& StripPoints() const {
        stripPoints.clear();
        return stripPoints;
    }

private:
    friend class RenderRegistry;
    void OnAttached() final { RenderRegistry::Track(this, listed, true); }

    RenderRegistry::Entry listed;
    mutable std::vector<RenderItem::StripPoint> stripPoints;
    mutable const Mesh* reportedMesh = nullptr;
    mutable uint64_t reportedVersion = ~0ull;
    std::vector<MaterialPropertyBlock> overrides;
    MaterialPropertyBlock scratch;
};

}  // namespace zv
