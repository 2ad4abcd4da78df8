/*
 * Draws one camera's RenderList with OpenGL. Draw sets up the viewport, clears, snapshots camera
 * and lights into member state, then runs the passes in a fixed order: windows into stencil bit 0,
 * opaque, inside, outside, sky, transparent, outlines. DrawPass turns items into batches through
 * MakeBatch, merges those with equal geometry and state into instanced draws and hands them to
 * Submit. Culling, level of detail and uniform uploads read the camera and viewport members, so
 * they rely on Draw having set these first. Outlines use stencil bit 1, which keeps the window
 * marks in bit 0 intact.
 */
#include "platform/desktop/SceneRenderer.h"

#include "platform/desktop/GlShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "platform/desktop/Gl.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

using Pass = RenderList::Pass;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Packs what may differ between items of one batch: matrix, normal matrix, colours and texture
// transform. Anything else an item varies in has to be part of Batch::Joins and BatchKey, or
// merged items would be drawn with the first one's value.
GlInstance InstanceOf(const Mat4& world, const RenderItem& m) {
    GlInstance i;
    i.model = world;
    glm::mat3 n = glm::mat3(world);
    const float det = glm::determinant(n);
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // gives normals a factor of (0.5, 1, 1). A flattened object has no inverse, so identity stands
    // in; a uniform scale of about 0.0001 or less already falls under the limit.
    n = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(n)) : glm::mat3(1.0f);
    i.normal0 = n[0];
    i.normal1 = n[1];
    i.normal2 = n[2];
    i.color = {m.color.r, m.color.g, m.color.b, m.color.a};
    i.emission = {m.emission.r, m.emission.g, m.emission.b, 0};
    i.uvTransform = {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y};
    return i;
}

// The camera's axes in the world: rows of the view matrix's rotation.
Vec3 ViewRow(const Mat4& view, int row) { return glm::normalize(Vec3(view[0][row], view[1][row], view[2][row])); }

Mesh::Vertex MakeVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
    Mesh::Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    v.color = c;
    return v;
}

}  // namespace

// A batch with streamed geometry has vertex array 0 and joins nothing, because its vertices live
// in the batch itself. The instances are left out of the comparison, since each carries its own
// data into the merged draw.
bool SceneRenderer::Batch::Joins(const Batch& o) const {
    return vertexArray != 0 && vertexArray == o.vertexArray && indexStart == o.indexStart &&
           indexCount == o.indexCount && texture == o.texture && lit == o.lit && cull == o.cull && blend == o.blend &&
           mask == o.mask;
}

// Needs a current GL context. The instance buffer has to exist before the constructor runs, which
// describes its layout in the stream vertex array. The first program that fails to build ends the
// work with null and the reason in error.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GlTextureCache& textures, std::string& error) {
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    // From here the renderer owns the instance buffer, so an early return below frees it through
    // the destructor.
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(textures, instances));
    auto build = [&](GlProgram& p, const char* name, std::initializer_list<const char*> defines) {
        const std::string vertex = GlShaders::Variant(GlShaders::kSceneVertex, defines);
        const std::string fragment = GlShaders::Variant(GlShaders::kSceneFragment, defines);
        return p.Build(name, vertex.c_str(), fragment.c_str(), error);
    };
    // The slot number is a pair of flags, 1 for textured and 2 for local lights, and ProgramFor
    // computes it the same way. Reordering these builds without changing it would pick the wrong
    // shader.
    if (!build(r->scene[0].program, "scene", {}) || !build(r->scene[1].program, "textured scene", {"TEXTURED"}) ||
        !build(r->scene[2].program, "scene with local lights", {"LOCAL_LIGHTS"}) ||
        !build(r->scene[3].program, "textured scene with local lights", {"TEXTURED", "LOCAL_LIGHTS"}) ||
        !build(r->outline.program, "outline", {"OUTLINE"}))
        return nullptr;
    if (!r->sky.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment, error)) return nullptr;
    return r;
}

// Boils each fog mode down to four coefficients: a constant, a factor for distance, and exponents
// for distance and squared distance. No fog is {1, 0, 0, 0}. The exponents are scaled by the
// base-2 logarithm of e, so that 2 raised to them equals e raised to the plain density terms.
Vec4 SceneRenderer::FogTerms(const LightingSettings* l) {
    if (!l || !l->fog) return {1, 0, 0, 0};
    constexpr float kLog2e = 1.44269504f;
    switch (l->fogMode) {
        case LightingSettings::FogMode::Linear: {
            if (l->fogEnd > l->fogStart) {
                const float span = l->fogEnd - l->fogStart;
                // This is (end - distance) / (end - start) split into constant and slope. Start 10
                // and end 30 give 1.5 and -0.05, which makes 1 at distance 10 and 0 at distance
                // 30.
                return {l->fogEnd / span, -1.0f / span, 0, 0};
            }
            // A step at the start: a slope steep enough that only points right at it are partly fogged.
            constexpr float kSteep = 1e5f;
            // With a start of 10 the sum is (10 - distance) * 100000: it reaches 1 only 0.00001
            // before the start and 0 at the start. This branch also keeps the division above from
            // meeting a zero or negative span.
            return {l->fogStart * kSteep, -kSteep, 0, 0};
        }
        case LightingSettings::FogMode::Exponential:
            return {1, 0, -l->fogDensity * kLog2e, 0};
        case LightingSettings::FogMode::ExponentialSquared:
            return {1, 0, 0, -l->fogDensity * l->fogDensity * kLog2e};
    }
    return {1, 0, 0, 0};
}

// The element buffer must be bound while the stream vertex array is, because GL records that
// binding in the vertex array and Submit later uploads indices without binding the buffer again.
// The sky's array gets no attributes here, as DrawSky feeds no vertex data.
SceneRenderer::SceneRenderer(GlTextureCache& textures, unsigned instanceBuffer)
    : textures(textures), instanceBuffer(instanceBuffer), meshes(instanceBuffer) {
    glGenVertexArrays(1, &skyVertexArray);
    glGenVertexArrays(1, &streamVertexArray);
    glGenBuffers(1, &streamVertexBuffer);
    glGenBuffers(1, &streamIndexBuffer);
    glBindVertexArray(streamVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndexBuffer);
    GlInstance::DescribeAttributes(instanceBuffer);
    glBindVertexArray(0);
}

// The context must still be current here. The instance buffer was generated in Create but is
// released with the rest, since the renderer took it over.
SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray);
    glDeleteVertexArrays(1, &streamVertexArray);
    glDeleteBuffers(1, &streamVertexBuffer);
    glDeleteBuffers(1, &streamIndexBuffer);
    glDeleteBuffers(1, &instanceBuffer);
}

// Builds a ribbon that turns towards the camera: two vertices per point, half the width to either
// side, with u running from 0 to 1 by length and v across. Points are used as world positions,
// which is why MakeBatch pairs them with an identity matrix. A single point yields two vertices
// and no indices, so Submit draws nothing.
void SceneRenderer::BuildStrip(const RenderItem& item, const RenderList& list, Batch& b) const {
    const auto& pts = *item.strip;
    const size_t n = pts.size();
    const bool ortho = list.camera && list.camera->orthographic;
    const Vec3 forward = ViewRow(list.view, 2);
    float along = 0, total = 0;
    for (size_t i = 1; i < n; ++i) total += glm::length(pts[i].position - pts[i - 1].position);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = pts[i].position;
        // Inner points take the direction from the previous to the next neighbour, so both
        // segments at a bend share one pair of vertices. The clamped indices leave the two ends
        // with their only segment.
        Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        // Under an orthographic camera the lines of sight are parallel, so one direction serves
        // all points and the camera position plays no part.
        Vec3 toCamera = ortho ? -forward : list.cameraPosition - p;
        Vec3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        // The cross product vanishes when the strip runs straight at the camera or neighbouring
        // points coincide. The camera's up axis then replaces it, which avoids dividing by zero.
        side = len > 1e-8f ? side / len : ViewRow(list.view, 1);
        if (i > 0) along += glm::length(p - pts[i - 1].position);
        const float u = total > 0 ? along / total : 0;
        const Vec3 half = side * (pts[i].width * 0.5f);
        b.vertices.push_back(MakeVertex(p - half, -side, {u, 0}, pts[i].color));
        b.vertices.push_back(MakeVertex(p + half, side, {u, 1}, pts[i].color));
        if (i > 0) {
            const auto k = static_cast<uint32_t>(2 * i);
            // Joins this point's pair of vertices to the one before. Point 1 has k = 2 and gives
            // triangles 0 1 2 and 1 3 2. Winding does not matter, as strips are drawn without
            // culling.
            b.indices.insert(b.indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
}

// Makes one camera-facing quad per particle. The item's matrix moves the centres, but the size is
// applied along the camera axes afterwards, so scaling the item spreads the particles without
// enlarging them. The corner normals point away from the centre within the quad's plane.
void SceneRenderer::BuildParticles(const RenderItem& item, const RenderList& list, Batch& b) const {
    const Vec3 right = ViewRow(list.view, 0), up = ViewRow(list.view, 1);
    for (const Particle& p : *item.particles) {
        const Vec3 c = Vec3(item.world * Vec4(p.position, 1.0f));
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Indices start from the vertices already in the batch: the second particle has k = 4 and
        // adds 4 5 6 and 4 6 7.
        const auto k = static_cast<uint32_t>(b.vertices.size());
        b.vertices.push_back(MakeVertex(c - r - u, glm::normalize(-right - up), {0, 0}, p.color));
        b.vertices.push_back(MakeVertex(c - r + u, glm::normalize(-right + up), {0, 1}, p.color));
        b.vertices.push_back(MakeVertex(c + r + u, glm::normalize(right + up), {1, 1}, p.color));
        b.vertices.push_back(MakeVertex(c + r - u, glm::normalize(right - up), {1, 0}, p.color));
        b.indices.insert(b.indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
}

// Picks a coarser shared mesh for a procedural shape that is small on screen. Null means the item
// keeps its own mesh, and world is written only when a replacement is returned.
const Mesh* SceneRenderer::LodMesh(const RenderItem& item, Mat4& world) {
    if (!shapeLod || item.kind != RenderItem::Kind::Mesh || item.blendedPositions || item.subMesh != 0) return nullptr;
    const auto* r = dynamic_cast<const MeshRenderer*>(item.renderer);
    // A replacement fits only when the item draws the very mesh its renderer supplies for the
    // shape. An assigned mesh, or another one put into the item, has to be drawn as it is.
    if (!r || r->mesh || !ShapeLod::HasLevels(r->shape) || item.mesh != r->GetMesh()) return nullptr;
    const Vec3 size = r->size;
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return nullptr;  // mirrored or flat: the item's own mesh
    // The round section's radius in the world; rings follow y too on spheres and capsules.
    const Vec3 axes(glm::length(Vec3(item.world[0])) * size.x, glm::length(Vec3(item.world[1])) * size.y,
                    glm::length(Vec3(item.world[2])) * size.z);
    const bool ringed = r->shape == ProceduralMesh::Shape::Sphere || r->shape == ProceduralMesh::Shape::Capsule;
    const float radius = 0.5f * std::max({axes.x, axes.z, ringed ? axes.y : 0.0f});
    // Its nearest possible distance along the view, so nothing close is ever drawn coarse.
    const float w =
        (camera.viewProjection * Vec4(item.worldBounds.center, 1.0f)).w - glm::length(item.worldBounds.extents);
    // Under perspective, projection[1][1] is the cotangent of half the vertical field of view. At
    // 60 degrees and a height of 1080 it is 1.732, giving about 935 pixels per unit at distance 1,
    // so a radius of 0.5 at distance 10 covers about 47 pixels.
    const float pixelsPerUnit = std::fabs(camera.projection[1][1]) * static_cast<float>(viewportHeight) * 0.5f;
    // Orthographic size does not depend on distance. In perspective, bounds that reach the eye or
    // lie behind it have no usable depth, so the shape counts as enormous instead of being divided
    // by a tiny or negative number.
    const float pixelRadius = camera.orthographic ? radius * pixelsPerUnit
                              : w > 1e-3f         ? radius * pixelsPerUnit / w
                                                  : 1e9f;
    const int segments = ShapeLod::SegmentsFor(pixelRadius);
    if (segments == ShapeLod::kLevels[0]) return nullptr;
    // The level meshes are looked up by shape and segment count alone, so the renderer's size has
    // to go into the matrix. Shapes of different sizes can then share one mesh and one batch.
    world = item.world * glm::scale(Mat4(1.0f), size);
    return lods.Get(r->shape, segments);
}

// Fills a pool slot with one item as a batch of a single instance. A vertex array of 0 after this
// means the geometry sits in vertices and indices for Submit to upload; otherwise it comes from a
// mesh cache. Mesh items must have a mesh, which both callers check beforehand.
void SceneRenderer::MakeBatch(const RenderItem& item, const RenderList& list, Batch& b) {
    b.Reset();
    const RenderItem& m = item;
    static const std::shared_ptr<Texture> kNoTexture;
    b.texture = textures.Get(m.texture ? m.texture->Shared() : kNoTexture);
    // Strips and particles come out unlit whatever shader their material names.
    b.lit = item.kind == RenderItem::Kind::Mesh &&
            (m.shader == Material::Shader::Lit || m.shader == Material::Shader::LitTransparent);
    b.blend = m.shader == Material::Shader::Additive ? Blend::Additive
              : (m.shader == Material::Shader::LitTransparent || m.shader == Material::Shader::UnlitTransparent)
                  ? Blend::Alpha
                  : Blend::None;
    b.mask = item.mask;
    b.triangles = item.triangles;
    switch (item.kind) {
        case RenderItem::Kind::Mesh: {
            b.instances.push_back(InstanceOf(item.world, m));
            const Mesh::SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
            // Blended shapes differ per item, so their vertices are rebuilt here and streamed. All
            // the mesh's vertices are copied because its indices count from the first one, while
            // only this submesh's indices follow, which is why indexStart stays 0. Vertices beyond
            // the end of the blended data keep their original values.
            if (item.blendedPositions) {
                const auto& positions = *item.blendedPositions;
                const auto* normals = item.blendedNormals;
                b.vertices.assign(item.mesh->vertices.begin(), item.mesh->vertices.end());
                for (size_t i = 0; i < b.vertices.size() && i < positions.size(); ++i) {
                    b.vertices[i].position = positions[i];
                    if (normals && i < normals->size()) b.vertices[i].normal = (*normals)[i];
                }
                b.indices.assign(item.mesh->indices.begin() + sub.indexStart,
                                 item.mesh->indices.begin() + sub.indexStart + sub.indexCount);
                b.indexCount = sub.indexCount;
            } else if (Mat4 world; const Mesh* lod = LodMesh(item, world)) {
                // The instance built above used the item's own matrix; the level mesh needs the
                // one that includes size. The triangle count is replaced too, so the statistics
                // show what is really drawn.
                b.instances.front() = InstanceOf(world, m);
                b.vertexArray = meshes.Get(*lod).vertexArray;
                b.indexStart = 0;
                b.indexCount = static_cast<int>(lod->indices.size());
                b.triangles = b.indexCount / 3;
            } else {
                GlMeshCache::Geometry g = meshes.Get(*item.mesh);
                b.vertexArray = g.vertexArray;
                b.indexStart = sub.indexStart;
                b.indexCount = sub.indexCount;
            }
            break;
        }
        case RenderItem::Kind::Strip:
            b.cull = false;
            // The vertices are built in world space already, so applying the item's matrix here
            // would move them twice.
            b.instances.push_back(InstanceOf(Mat4(1.0f), m));
            BuildStrip(item, list, b);
            b.indexCount = static_cast<int>(b.indices.size());
            break;
        case RenderItem::Kind::Particles:
            b.cull = false;
            b.instances.push_back(InstanceOf(Mat4(1.0f), m));
            if (item.particles) BuildParticles(item, list, b);
            b.indexCount = static_cast<int>(b.indices.size());
            break;
    }
}

// Returns a reused slot to its defaults. Clearing the vectors keeps their storage, which is what
// makes the pools worthwhile; a field added to Batch needs a line here or it would leak in from an
// earlier item.
void SceneRenderer::Batch::Reset() {
    vertexArray = 0;
    indexStart = indexCount = 0;
    texture = 0;
    lit = cull = true;
    blend = Blend::None;
    mask = RenderItem::Mask::None;
    triangles = 0;
    instances.clear();
    vertices.clear();
    indices.clear();
}

// Growing the pool may move its batches, so a reference from an earlier call must not be held
// across this one. The slot counts as taken only once the caller raises its own counter.
SceneRenderer::Batch& SceneRenderer::NextBatch(std::vector<Batch>& pool, size_t used) {
    if (pool.size() <= used) pool.resize(used + 1);
    return pool[used];
}

void SceneRenderer::SetBlend(Blend blend) {
    if (blend == Blend::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Colour is weighted by source alpha, but alpha itself accumulates as coverage: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour factors for alpha would give 0.5 instead.
    glBlendFuncSeparate(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

// Sets the stencil comparison only; the operations and the write mask stay as the caller left
// them. Bit 0 is compared when the item is masked, and extraBits adds further bits that must equal
// extraRef.
void SceneRenderer::SetMaskTest(RenderItem::Mask mask, unsigned extraBits, unsigned extraRef) {
    if (mask == RenderItem::Mask::None && extraBits == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const unsigned bit = mask == RenderItem::Mask::InsideWindows ? 1u : 0u;
    const unsigned read = (mask == RenderItem::Mask::None ? 0u : 1u) | extraBits;
    // InsideWindows with extra bit 2 and reference 0 compares against 1 under mask 3: the pixel
    // must be in a window and not yet marked by an outline.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bit | extraRef), read);
}

// Gives the inclusive pixel range that the bounds may touch, cut to the viewport. Bounds wholly
// off screen come out inverted, with x0 > x1 or y0 > y1, and callers test for that.
SceneRenderer::PixelBox SceneRenderer::ScreenBox(const Bounds& bounds) const {
    const PixelBox all{viewportX, viewportY, viewportX + viewportWidth - 1, viewportY + viewportHeight - 1};
    Vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs, so i = 5 is the corner at +x, -y, +z.
        const Vec3 corner = bounds.center + bounds.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec4 clip = camera.viewProjection * Vec4(corner, 1.0f);
        // A corner at or behind the eye projects nowhere useful: take the whole view.
        if (clip.w <= 1e-5f) return all;
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    auto px = [](float ndc, int origin, int size) {
        // Clamping keeps corners near the eye plane, whose coordinates can be huge, within the
        // range of int. The limit of 2 still lies outside the view: with a width of 800 it lands
        // at 1200, so an off-screen box remains off screen.
        return static_cast<float>(origin) + (std::clamp(ndc, -2.0f, 2.0f) * 0.5f + 0.5f) * static_cast<float>(size);
    };
    // A pixel of margin on every side keeps rounding on the safe side.
    PixelBox b{static_cast<int>(std::floor(px(lo.x, viewportX, viewportWidth))) - 1,
               static_cast<int>(std::floor(px(lo.y, viewportY, viewportHeight))) - 1,
               static_cast<int>(std::ceil(px(hi.x, viewportX, viewportWidth))) + 1,
               static_cast<int>(std::ceil(px(hi.y, viewportY, viewportHeight))) + 1};
    b.x0 = std::max(b.x0, all.x0);
    b.y0 = std::max(b.y0, all.y0);
    b.x1 = std::min(b.x1, all.x1);
    b.y1 = std::min(b.y1, all.y1);
    return b;
}

// Decides whether an item limited to windows can show at all. It errs towards true, since a
// needless draw is still cut by the stencil test, whereas a wrong false would make the item
// vanish.
bool SceneRenderer::UnderAnyWindow(const RenderItem& item) const {
    if (!windowCulling) return true;
    if (windowBoxes.empty()) return false;
    // Strips and particles are built around the camera, blended shapes may leave their bounds.
    if (item.kind != RenderItem::Kind::Mesh || item.blendedPositions) return true;
    const PixelBox box = ScreenBox(item.worldBounds);
    for (const PixelBox& w : windowBoxes)
        if (w.Overlaps(box)) return true;
    return false;
}

// Finds a window's exact outline on screen when it is one convex quad. False only means that the
// window cannot be used to hide items; it still marks the stencil. The corners are written on
// success alone.
bool SceneRenderer::ScreenQuad(const RenderItem& window, std::array<Vec2, 4>& corners) const {
    if (window.kind != RenderItem::Kind::Mesh || !window.mesh || window.blendedPositions) return false;
    const Mesh& mesh = *window.mesh;
    const Mesh::SubMesh sub = mesh.GetSubMesh(window.subMesh);
    if (mesh.vertices.size() != 4 || sub.indexCount != 6 || sub.indexStart < 0 ||
        static_cast<size_t>(sub.indexStart + sub.indexCount) > mesh.indices.size())
        return false;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec4 clip =
            camera.viewProjection * window.world * Vec4(mesh.vertices[static_cast<size_t>(i)].position, 1);
        // A corner at or behind the eye has no valid projection, so the outline would be wrong.
        if (clip.w <= 1e-5f) return false;
        const Vec2 ndc = Vec2(clip) / clip.w;
        p[i] = {static_cast<float>(viewportX) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportWidth),
                static_cast<float>(viewportY) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewportHeight)};
    }
    // Two triangles sharing a diagonal, the other corners on either side of it and the diagonal's
    // ends on either side of the other one: then they tile one convex quad.
    const uint32_t* t = mesh.indices.data() + sub.indexStart;
    // Counts how often each vertex is used. Indices 0 1 2 0 2 3 give 2 1 2 1, so 0 and 2 are the
    // ends of the shared diagonal and 1 and 3 the other corners.
    int count[4] = {0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (t[i] > 3) return false;
        ++count[t[i]];
    }
    int shared[2], other[2], ns = 0, no = 0;
    for (int i = 0; i < 4; ++i) {
        if (count[i] == 2 && ns < 2)
            shared[ns++] = i;
        else if (count[i] == 1 && no < 2)
            other[no++] = i;
    }
    if (ns != 2 || no != 2) return false;
    // Twice the signed area of triangle a b c: the sign tells on which side of the line from a to
    // b the point c lies, and 0 means on it.
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const Vec2 a = p[shared[0]], c = p[shared[1]], b = p[other[0]], d = p[other[1]];
    // Opposite sides give a negative product. For the unit square with its diagonal from (0,0) to
    // (1,1), the other corners give -1 and 1. A product of 0 means three corners in a line and is
    // refused as well.
    if (side(a, c, b) * side(a, c, d) >= 0 || side(b, d, a) * side(b, d, c) >= 0) return false;
    // Alternating diagonal ends with the other corners lists them in order round the outline,
    // which the edge walk in HiddenUnderAWindow depends on.
    corners = {a, b, c, d};
    return true;
}

// Tells whether an item kept out of windows lies wholly beneath a single window, so that the
// stencil would reject all of it. Doubtful cases return false and are drawn. An item covered only
// by two windows together also counts as visible.
bool SceneRenderer::HiddenUnderAWindow(const RenderItem& item) const {
    if (!windowCulling || windowQuads.empty() || item.kind != RenderItem::Kind::Mesh || item.blendedPositions)
        return false;
    const PixelBox box = ScreenBox(item.worldBounds);
    if (box.x0 > box.x1 || box.y0 > box.y1) return false;
    // The centres of the box's corner pixels, each at least half a pixel inside the quad.
    const Vec2 points[4] = {{box.x0 + 0.5f, box.y0 + 0.5f},
                            {box.x1 + 0.5f, box.y0 + 0.5f},
                            {box.x0 + 0.5f, box.y1 + 0.5f},
                            {box.x1 + 0.5f, box.y1 + 0.5f}};
    // The quads are convex, so when the four corner points lie inside one, the whole box between
    // them does too.
    for (const auto& q : windowQuads) {
        bool inside = true;
        for (int e = 0; e < 4 && inside; ++e) {
            const Vec2 from = q[static_cast<size_t>(e)], to = q[static_cast<size_t>((e + 1) % 4)];
            const Vec2 edge = to - from;
            const float length = glm::length(edge);
            // An edge without length has no direction to measure from, so this quad cannot prove
            // anything.
            if (length < 1e-6f) {
                inside = false;
                break;
            }
            // The corners run one way round; the sign of the first turn says which.
            const Vec2 next = q[static_cast<size_t>((e + 2) % 4)] - from;
            const float turn = edge.x * next.y - edge.y * next.x > 0 ? 1.0f : -1.0f;
            for (const Vec2& pt : points) {
                const Vec2 r = pt - from;
                // The cross product divided by the edge length is the point's distance from the
                // edge in pixels, made positive towards the inside. For an edge of (100, 0) and a
                // point 0.4 to its inner side it is 40 / 100 = 0.4, which is too close.
                if (turn * (edge.x * r.y - edge.y * r.x) / length < 0.5f) {
                    inside = false;
                    break;
                }
            }
        }
        if (inside) return true;
    }
    return false;
}

// Binds a program and uploads the camera values only if it has not had them since the last
// GatherCamera. Uniforms changed after that keep their new value until the next camera, so code
// that varies one must set it for each draw.
GlProgram& SceneRenderer::Use(SceneProgram& p) {
    p.program.Use();
    if (p.camera != cameraSerial) {
        SetCameraUniforms(p.program);
        p.camera = cameraSerial;
    }
    return p.program;
}

SceneRenderer::SceneProgram& SceneRenderer::ProgramFor(const Batch& b) {
    const bool textured = b.texture != textures.White();
    // True when at least one point or spot light is among those gathered. Unlit batches and scenes
    // with directional lights alone use the cheaper variants.
    const bool local = b.lit && camera.lightCount > camera.directionalCount;
    return scene[(textured ? 1 : 0) + (local ? 2 : 0)];
}

// Uploads whatever the batch brings and issues one instanced draw. Program, blending, depth and
// stencil state are the caller's business. Batches without indices or instances leave before
// touching GL or the counters.
void SceneRenderer::Submit(const Batch& b, Stats& stats) {
    if (b.indexCount <= 0 || b.instances.empty()) return;
    if (b.vertexArray) {
        glBindVertexArray(b.vertexArray);
    } else {
        // Binding the vertex array also brings its element buffer, so it must come before the
        // index upload; otherwise the indices would go into the buffer of whichever array was
        // bound.
        glBindVertexArray(streamVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, streamVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Mesh::Vertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)),
                     b.indices.data(), GL_STREAM_DRAW);
    }
    // One instance buffer serves all batches. glBufferData gives it fresh contents for each draw,
    // and GL guarantees that draws already issued still see the old ones.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(GlInstance)), b.instances.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    b.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    // The offset is in bytes: an indexStart of 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(b.indexStart) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instances.size()));
    ++stats.drawCalls;
    stats.triangles += b.triangles;
}

// Copies the matrices, lighting and lights into the camera member, which culling, LodMesh and the
// uniform uploads read afterwards. With no lighting settings, the ambient and fog colours keep
// their defaults. Each light must have an owner, as its direction and position come from there.
void SceneRenderer::GatherCamera(const RenderList& list) {
    CameraState& c = camera;
    c = {};
    c.viewProjection = list.projection * list.view;
    c.projection = list.projection;
    c.orthographic = list.camera && list.camera->orthographic;
    c.position = list.cameraPosition;
    if (const LightingSettings* l = list.lighting) {
        c.trilight = l->ambientMode == LightingSettings::AmbientMode::Trilight;
        c.ambient = Rgb(l->ambientColor);
        c.ambientSky = Rgb(l->ambientSkyColor);
        c.ambientEquator = Rgb(l->ambientEquatorColor);
        c.ambientGround = Rgb(l->ambientGroundColor);
        c.fogColor = Rgb(l->fogColor);
    }
    c.fog = FogTerms(list.lighting);
    // The list puts directional lights first, which the shaders rely on.
    for (const Light* light : list.lights) {
        // Lights past the limit are dropped in list order, which keeps the fixed-size arrays from
        // overflowing.
        if (c.lightCount == kMaxLights) break;
        const SceneObject* o = light->Owner();
        const Vec3 forward = o->Forward();
        const int i = c.lightCount++;
        c.lightRadiance[i] = Vec3(light->Radiance());
        c.lightRange[i] = light->range;
        // The spot angle is the full cone in degrees, so half of it is taken: 60 stores the cosine
        // of 30 degrees, about 0.866.
        c.lightSpot[i] = Vec4(glm::normalize(forward), std::cos(light->spotAngle * 0.5f * math::kDeg2Rad));
        switch (light->type) {
            case Light::Type::Directional:
                // Directional lights go into both sets of arrays. As they lead the list, their
                // index is the same in each, and the local lights start at directionalCount. The w
                // of lightPosition records the type: 0 directional, 1 point, 2 spot.
                c.toDirectional[c.directionalCount] = -glm::normalize(forward);
                c.directionalRadiance[c.directionalCount++] = c.lightRadiance[i];
                c.lightPosition[i] = Vec4(forward, 0);
                break;
            case Light::Type::Point:
                c.lightPosition[i] = Vec4(o->Position(), 1);
                break;
            case Light::Type::Spot:
                c.lightPosition[i] = Vec4(o->Position(), 2);
                break;
        }
    }
    // A new serial makes Use reload the uniforms of each program the next time it is bound.
    ++cameraSerial;
}

// The program must already be bound, since glUniform calls act on the current one. The light
// arrays are sent at full length with their real counts beside them, and the outline width starts
// at 0 so that shapes are first drawn at their true size.
void SceneRenderer::SetCameraUniforms(GlProgram& p) const {
    const CameraState& c = camera;
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(c.viewProjection));
    glUniform2f(p.Uniform("uViewportSize"), static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glUniform1f(p.Uniform("uOutlinePixels"), 0);
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(c.position));
    glUniform1i(p.Uniform("uTrilight"), c.trilight ? 1 : 0);
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(c.ambient));
    glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(c.ambientSky));
    glUniform3fv(p.Uniform("uAmbientEquator"), 1, glm::value_ptr(c.ambientEquator));
    glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(c.ambientGround));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(c.fogColor));
    glUniform4fv(p.Uniform("uFog"), 1, glm::value_ptr(c.fog));
    glUniform1i(p.Uniform("uDirectionalCount"), c.directionalCount);
    glUniform1i(p.Uniform("uLightCount"), c.lightCount);
    glUniform3fv(p.Uniform("uToDirectional[0]"), kMaxLights, glm::value_ptr(c.toDirectional[0]));
    glUniform3fv(p.Uniform("uDirectionalRadiance[0]"), kMaxLights, glm::value_ptr(c.directionalRadiance[0]));
    glUniform4fv(p.Uniform("uLightPosition[0]"), kMaxLights, glm::value_ptr(c.lightPosition[0]));
    glUniform4fv(p.Uniform("uLightSpot[0]"), kMaxLights, glm::value_ptr(c.lightSpot[0]));
    glUniform3fv(p.Uniform("uLightRadiance[0]"), kMaxLights, glm::value_ptr(c.lightRadiance[0]));
    glUniform1fv(p.Uniform("uLightRange[0]"), kMaxLights, c.lightRange);
}

// Drawn after the opaque passes at the far plane, so it shades only the pixels nothing covers.
void SceneRenderer::DrawSky(const RenderList& list) {
    // Must not be null: Draw asks for the sky only after checking the lighting settings.
    const LightingSettings* l = list.lighting;
    sky.Use();
    const Mat4 inverse = glm::inverse(camera.viewProjection);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky.Uniform("uSkyTop"), 1, glm::value_ptr(Rgb(l->skyTopColor)));
    glUniform3fv(sky.Uniform("uSkyHorizon"), 1, glm::value_ptr(Rgb(l->skyHorizonColor)));
    glUniform3fv(sky.Uniform("uSkyBottom"), 1, glm::value_ptr(Rgb(l->skyBottomColor)));
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    // The cleared depth is the far plane's own value, so a sky drawn at that depth would fail
    // GL_LESS everywhere. Equality has to pass here, and GL_LESS is put back for the transparent
    // items that follow.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVertexArray);
    // Three vertices make one triangle, drawn without any vertex attributes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
}

// Works in two steps: first the items are culled and gathered into batches, then the batches are
// drawn in the order in which they were opened. Because the drawing comes last, an item can still
// join a batch opened much earlier in the pass.
void SceneRenderer::DrawPass(const RenderList& list, Pass pass, Stats& stats) {
    const auto& items = list.Items(pass);
    if (items.empty()) return;
    stats.items += static_cast<int>(items.size());
    // Batches live from pass to pass with their storage, and so do the open batches' keys: one
    // stamp per pass tells this pass's from older ones, so a frame allocates nothing once warm.
    std::vector<Batch>& batches = batchPool;
    size_t used = 0;
    const uint64_t stamp = ++passStamp;
    // Keys of meshes and textures no longer drawn would pile up from frame to frame. Emptying the
    // map before the pass starts loses nothing, since older entries carry a stale stamp anyway.
    if (openBatches.size() > kMaxOpenKeys) openBatches.clear();
    // Opaque passes batch by key (near-to-far kept within a batch); transparent ones only
    // neighbours, since their order is the blend order.
    for (const RenderItem& item : items) {
        if (item.kind == RenderItem::Kind::Mesh && !item.mesh) continue;
        if (item.mask == RenderItem::Mask::InsideWindows && !UnderAnyWindow(item)) {
            ++stats.skippedOutsideWindows;
            continue;
        }
        if (item.mask == RenderItem::Mask::OutsideWindows && HiddenUnderAWindow(item)) {
            ++stats.skippedUnderWindows;
            continue;
        }
        // The slot is only borrowed until used is raised. An item that merges into another batch
        // leaves it to be overwritten by the next item.
        Batch& b = NextBatch(batches, used);
        MakeBatch(item, list, b);
        // A window marks its pixels whichever way it faces and whatever its material's blending.
        if (pass == Pass::Windows) {
            b.cull = false;
            b.blend = Blend::None;
        }
        if (pass == Pass::Transparent) {
            // Only the batch just before may take the item. For a sequence A B A this makes three
            // draws, where an opaque pass would make two.
            if (used > 0 && batches[used - 1].Joins(b)) {
                batches[used - 1].instances.push_back(b.instances.front());
                batches[used - 1].triangles += b.triangles;
                continue;
            }
        } else if (b.vertexArray) {
            const BatchKey key{b.vertexArray,
                               b.indexStart,
                               b.indexCount,
                               b.texture,
                               b.lit,
                               b.cull,
                               static_cast<int>(b.blend),
                               static_cast<int>(b.mask)};
            auto [it, fresh] = openBatches.try_emplace(key, OpenBatch{used, stamp});
            // An entry from an earlier pass names a slot that now holds something else. Only a
            // matching stamp proves the batch belongs to this pass; otherwise the entry is pointed
            // at the new slot below.
            if (!fresh && it->second.stamp == stamp) {
                Batch& open = batches[it->second.batch];
                open.instances.push_back(b.instances.front());
                open.triangles += b.triangles;
                continue;
            }
            it->second = {used, stamp};
        }
        ++used;
    }
    for (size_t i = 0; i < used; ++i) {
        const Batch& b = batches[i];
        GlProgram& p = Use(ProgramFor(b));
        glUniform1i(p.Uniform("uLit"), b.lit ? 1 : 0);
        // Additive surfaces fade to black in fog, so they add nothing at a distance; with the real
        // fog colour they would brighten the fog. The colour is set for each batch because
        // programs are shared between blend modes.
        const Vec3 fog = b.blend == Blend::Additive ? Vec3(0) : camera.fogColor;
        glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(fog));
        // The window pass relies on the stencil state from Draw. SetMaskTest would switch the
        // stencil off for unmasked items, and no window would be marked.
        if (pass != Pass::Windows) {
            SetBlend(b.blend);
            SetMaskTest(b.mask);
        }
        Submit(b, stats);
    }
}

// Draws coloured rings round chosen items using stencil bit 1: the shapes are marked first, then
// drawn again widened and kept out of the marks. Marking all shapes before any ring means that
// rings do not cross other outlined shapes. With the depth test off, the rings also show through
// objects in front.
void SceneRenderer::DrawOutlines(const RenderList& list, Stats& stats) {
    if (list.outlines.empty()) return;
    std::vector<Batch>& batches = outlinePool;
    outlined.clear();
    for (const auto& o : list.outlines) {
        const auto& items = list.Items(o.pass);
        if (o.item < 0 || o.item >= static_cast<int>(items.size())) continue;
        const RenderItem& item = items[static_cast<size_t>(o.item)];
        if (item.kind == RenderItem::Kind::Mesh && !item.mesh) continue;
        // The slot is taken at the current length of outlined, and the entry is added right after,
        // so batches[i] and outlined[i] describe the same item even when entries are skipped.
        MakeBatch(item, list, NextBatch(batches, outlined.size()));
        outlined.push_back({&o, item.worldBounds.center});
    }
    GlProgram& p = Use(outline);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Only bit 1 may change from here on, so the window marks in bit 0 survive for the masked
    // items.
    glStencilMask(0x02);
    // First every outlined shape marks bit 1 where it shows, then the rings go where it does not.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (size_t i = 0; i < outlined.size(); ++i) {
        const Batch& b = batches[i];
        if (b.mask == RenderItem::Mask::None)
            glStencilFunc(GL_ALWAYS, 0x02, 0x00);
        else
            glStencilFunc(GL_EQUAL, 0x02 | (b.mask == RenderItem::Mask::InsideWindows ? 1 : 0), 0x01);
        Submit(b, stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Inverting marks each ring pixel as it is drawn. Overlapping triangles then fail the test
    // there, so a translucent ring is blended once per pixel and stays even.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    SetBlend(Blend::Alpha);
    for (size_t i = 0; i < outlined.size(); ++i) {
        Batch& b = batches[i];
        const auto& [o, centre] = outlined[i];
        SetMaskTest(b.mask, 0x02, 0);
        glUniform3fv(p.Uniform("uOutlineCentre"), 1, glm::value_ptr(centre));
        glUniform4f(p.Uniform("uOutlineColor"), o->color.r, o->color.g, o->color.b, o->color.a);
        // The width is given for a view 1080 pixels high and scales with the real one: 3 becomes 6
        // at 2160.
        glUniform1f(p.Uniform("uOutlinePixels"), o->width * static_cast<float>(viewportHeight) / 1080.0f);
        b.cull = false;
        Submit(b, stats);
    }
    glUniform1f(p.Uniform("uOutlinePixels"), 0);
    glStencilMask(0xFF);
}

// Renders one camera into the framebuffer bound at the time, within the list's pixel rectangle.
// Later passes depend on the stencil and depth that earlier ones leave, so their order cannot be
// changed freely. Without a camera nothing happens, not even a clear.
void SceneRenderer::Draw(const RenderList& list, int framebufferWidth, int framebufferHeight, Stats& stats) {
    if (!list.camera) return;
    const Vec4 r = list.pixelRect;
    viewportX = static_cast<int>(std::lround(r.x));
    viewportY = static_cast<int>(std::lround(r.y));
    viewportWidth = std::max(1, static_cast<int>(std::lround(r.z)));
    viewportHeight = std::max(1, static_cast<int>(std::lround(r.w)));
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    // glClear ignores the viewport but obeys the scissor, so this confines the clear to the
    // camera's own rectangle and spares views drawn beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const Camera& cam = *list.camera;
    const LightingSettings* l = list.lighting;
    // The write masks apply to glClear as well. One left closed by earlier drawing would keep old
    // contents in that buffer.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1.0f);  // OpenGL ES has only the float form
#else
    glClearDepth(1.0);
#endif
    // The stencil is cleared under every flag, even Nothing, because the window and outline marks
    // belong to one Draw.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    bool drawSky = false;
    switch (cam.clearFlags) {
        case Camera::ClearFlags::Skybox:
            // The gradient sky later fills the pixels that nothing covers, so clearing the colour
            // would be wasted work. Other modes get a flat colour at once.
            if (l && l->skybox == LightingSettings::SkyboxMode::Gradient) {
                drawSky = true;
            } else {
                const Color c = l ? l->skyColor : cam.backgroundColor;
                glClearColor(c.r, c.g, c.b, 1);
                clear |= GL_COLOR_BUFFER_BIT;
            }
            clear |= GL_DEPTH_BUFFER_BIT;
            break;
        case Camera::ClearFlags::SolidColor: {
            const Color c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        }
        case Camera::ClearFlags::DepthOnly:
            clear |= GL_DEPTH_BUFFER_BIT;
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    glClear(clear);

    // Has to come before the first pass, which already needs the matrices and uniforms.
    GatherCamera(list);
    glActiveTexture(GL_TEXTURE0);

    // Windows: stencil bit 0 only.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    // Each window fragment passes and writes a 1, and the write mask limits that to bit 0. With
    // the depth test off, windows mark their full shape even when one lies behind another.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0x01);
    DrawPass(list, Pass::Windows, stats);
    windowBoxes.clear();
    windowQuads.clear();
    PixelBox under;  // every window's box together: nothing of layer 6 shows beyond it
    for (const RenderItem& w : list.Items(Pass::Windows)) {
        // Blended shapes may move beyond their bounds: such a window may be anywhere.
        const PixelBox box =
            w.kind == RenderItem::Kind::Mesh && !w.blendedPositions
                ? ScreenBox(w.worldBounds)
                : PixelBox{viewportX, viewportY, viewportX + viewportWidth - 1, viewportY + viewportHeight - 1};
        // A window that is off screen can neither show nor hide anything.
        if (box.x0 > box.x1 || box.y0 > box.y1) continue;
        // The first box replaces the initial value, later ones widen it: 10 to 20 and 40 to 60
        // make 10 to 60. Taking the minimum with an unset box could stretch it wrongly.
        under = windowBoxes.empty() ? box
                                    : PixelBox{std::min(under.x0, box.x0), std::min(under.y0, box.y0),
                                               std::max(under.x1, box.x1), std::max(under.y1, box.y1)};
        windowBoxes.push_back(box);
        if (std::array<Vec2, 4> q; ScreenQuad(w, q)) windowQuads.push_back(q);
    }

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The window marks are now read-only until the outlines, so no pass between can disturb the
    // tests set by SetMaskTest.
    glStencilMask(0x00);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    DrawPass(list, Pass::Opaque, stats);
    if (flushPerPass) glFlush();
    if (!windowCulling) {
        DrawPass(list, Pass::Inside, stats);
    } else if (!windowBoxes.empty()) {
        // The box includes its last pixel, hence the 1: columns 10 to 19 make a width of 10. The
        // full rectangle must return afterwards, or the following passes would be cut to the
        // windows.
        glScissor(under.x0, under.y0, under.x1 - under.x0 + 1, under.y1 - under.y0 + 1);
        DrawPass(list, Pass::Inside, stats);
        glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
    } else {
        // No window is on screen, so the pass is left out as a whole. Its items are still counted,
        // so the statistics add up as if DrawPass had skipped them one by one.
        stats.items += static_cast<int>(list.Items(Pass::Inside).size());
        stats.skippedOutsideWindows += static_cast<int>(list.Items(Pass::Inside).size());
    }
    DrawPass(list, Pass::Outside, stats);
    if (flushPerPass) glFlush();
    // The sky must come before the transparent items, which blend over it.
    if (drawSky) DrawSky(list);
    // Transparent items are still tested against the depth of the opaque ones but leave none
    // themselves, so they cannot block each other.
    glDepthMask(GL_FALSE);
    DrawPass(list, Pass::Transparent, stats);
    DrawOutlines(list, stats);

    // Later GL code starts with open write masks and no scissor or stencil test; a closed mask or
    // leftover scissor would silently limit its clears too.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace zv
