/*
 * Gives renderers their material slots, per-slot overrides and the shared steps of building render
 * items. MakeItem fills in what every item has, taking its look from ResolveLook; AppendMeshItems
 * and the AppendStripItem pair then add geometry, bounds and triangle counts. Items point into the
 * renderer's overrides and strip points, so those must stay put until the list has been drawn.
 */
#include "platform/render/Renderer.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderItem.h"

#include <algorithm>
#include <cmath>

namespace zv {

void Renderer::DescribeFields(FieldTable<Renderer>& t) {
    t.Add("materials", &Renderer::materials)
        .Add("castShadows", &Renderer::castShadows)
        .Add("receiveShadows", &Renderer::receiveShadows)
        .Add("windowWriter", &Renderer::windowWriter);
}

// Any slot can be asked for: negative, past the end or empty all give the default material.
const Material& Renderer::SharedMaterial(int slot) const {
    if (slot >= 0 && slot < MaterialCount() && materials[slot]) return *materials[slot].Get();
    return *Material::Default();
}

void Renderer::SetSharedMaterial(int slot, AssetRef<Material> material) {
    if (slot < 0) {
        Log::Error("{0} on {1}: material slot {2} is negative", TypeName(), Owner() ? Owner()->Path() : "nothing",
                   slot);
        return;
    }
    // Growing leaves the slots between empty: setting slot 3 with one material gives four slots,
    // and 1 and 2 draw with the default.
    if (slot >= MaterialCount()) materials.resize(slot + 1);
    materials[slot] = std::move(material);
}

MaterialPropertyBlock& Renderer::Properties(int slot) {
    if (slot < 0) {
        Log::Error("{0} on {1}: material slot {2} is negative", TypeName(), Owner() ? Owner()->Path() : "nothing",
                   slot);
        // The caller still gets a usable reference, but what it writes there reaches no slot and
        // is cleared on the next bad call.
        scratch.Clear();
        return scratch;
    }
    // Growth can move the blocks, so a reference returned earlier may no longer be valid.
    if (slot >= static_cast<int>(overrides.size())) overrides.resize(slot + 1);
    return overrides[slot];
}

const MaterialPropertyBlock* Renderer::FindProperties(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(overrides.size()) || overrides[slot].Empty()) return nullptr;
    return &overrides[slot];
}

Material Renderer::ResolvedMaterial(int slot) const {
    // A copy, so applying the block leaves the shared material unchanged for its other users.
    Material m = SharedMaterial(slot);
    if (const MaterialPropertyBlock* block = FindProperties(slot)) m.Apply(*block);
    return m;
}

// Resolves the drawn values without copying the material as ResolvedMaterial does: the texture
// stays a pointer into the material or into the override entry.
void Renderer::ResolveLook(int slot, RenderItem& item) const {
    const Material& m = SharedMaterial(slot);
    item.material = &m;
    item.materialSlot = slot;
    item.color = m.color;
    item.emission = m.emission;
    item.texture = &m.mainTexture;
    item.textureScale = m.textureScale;
    item.textureOffset = m.textureOffset;
    item.shader = m.shader;
    item.renderQueue = m.RenderQueue();
    item.overrides = FindProperties(slot);
    if (!item.overrides) return;
    // As Material::Apply would write them, for the values drawn.
    using Type = MaterialPropertyBlock::Type;
    for (const auto& e : item.overrides->Entries()) {
        const bool main = e.id == Material::Ids::MainTex;
        if (e.type == Type::Color && e.id == Material::Ids::Color)
            item.color = {e.value.x, e.value.y, e.value.z, e.value.w};
        else if (e.type == Type::Color && e.id == Material::Ids::Emission)
            item.emission = {e.value.x, e.value.y, e.value.z, e.value.w};
        else if (e.type == Type::Texture && main)
            item.texture = &e.texture;
        else if (e.type == Type::TextureScale && main)
            item.textureScale = {e.value.x, e.value.y};
        else if (e.type == Type::TextureOffset && main)
            item.textureOffset = {e.value.x, e.value.y};
    }
}

RenderItem Renderer::MakeItem(int slot) const {
    RenderItem item;
    item.renderer = this;
    item.world = Owner()->LocalToWorld();
    item.layer = Owner()->Layer();
    ResolveLook(slot, item);
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.windowWriter = windowWriter;
    return item;
}

void Renderer::AppendMeshItems(const Mesh& mesh, const Bounds& localBounds, const std::vector<Vec3>* positions,
                               const std::vector<Vec3>* normals, std::vector<RenderItem>& out) const {
    if (!mesh.IsValid()) {
        // Reported once per mesh and version, since this can run for every list built; a new
        // version that is still invalid is reported again.
        if (reportedMesh != &mesh || reportedVersion != mesh.Version()) {
            reportedMesh = &mesh;
            reportedVersion = mesh.Version();
            Log::Error("{0} on {1}: mesh '{2}' is not drawn: {3}", TypeName(), Owner()->Path(), mesh.Name(),
                       mesh.Problem());
        }
        return;
    }
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        Mesh::SubMesh sm = mesh.GetSubMesh(s);
        if (sm.indexCount == 0) continue;
        // Submesh s uses material slot s, and skipped empty submeshes still count, so later ones
        // keep their slots.
        RenderItem item = MakeItem(s);
        item.kind = RenderItem::Kind::Mesh;
        item.mesh = &mesh;
        item.subMesh = s;
        item.blendedPositions = positions;
        item.blendedNormals = normals;
        item.worldBounds = localBounds.Transformed(item.world);
        item.triangles = sm.indexCount / 3;
        out.push_back(std::move(item));
    }
}

}  // namespace zv

namespace zv {

void Renderer::AppendStripItem(std::vector<RenderItem::StripPoint> strip, std::vector<RenderItem>& out) const {
    // The item keeps only a pointer to the points, so they have to live in the renderer; the next
    // strip replaces them.
    stripPoints = std::move(strip);
    AppendStripItem(out);
}

void Renderer::AppendStripItem(std::vector<RenderItem>& out) const {
    const auto& strip = stripPoints;
    if (strip.size() < 2) return;
    RenderItem item = MakeItem(0);
    item.kind = RenderItem::Kind::Strip;
    // Strip points are already in the world.
    item.world = Mat4(1.0f);
    Bounds b = Bounds::Empty();
    float widest = 0;
    for (const auto& p : strip) {
        b.Encapsulate(p.position);
        widest = std::max(widest, std::fabs(p.width));
    }
    // The points alone give bounds without the ribbon's thickness; the padding covers its width so
    // that visible edges are not culled.
    b.Expand(widest);
    item.worldBounds = b;
    // Two triangles per segment: 5 points make 4 segments and 8 triangles.
    item.triangles = 2 * static_cast<int>(strip.size() - 1);
    item.strip = &stripPoints;
    out.push_back(item);
}

}  // namespace zv
