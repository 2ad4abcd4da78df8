#include "platform/desktop/SceneRenderer.h"

#include "platform/desktop/GlShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <map>
#include <tuple>

namespace zv {
namespace {

using Pass = RenderList::Pass;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

GlInstance InstanceOf(const Mat4& world, const Material& m) {
    GlInstance i;
    i.model = world;
    glm::mat3 n = glm::mat3(world);
    const float det = glm::determinant(n);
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

bool SceneRenderer::Batch::Joins(const Batch& o) const {
    return vertexArray != 0 && vertexArray == o.vertexArray && indexStart == o.indexStart &&
           indexCount == o.indexCount && texture == o.texture && lit == o.lit && cull == o.cull && blend == o.blend &&
           mask == o.mask;
}

std::unique_ptr<SceneRenderer> SceneRenderer::Create(GlTextureCache& textures, std::string& error) {
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(textures, instances));
    if (!r->scene.Build("scene", GlShaders::kSceneVertex, GlShaders::kSceneFragment, error)) return nullptr;
    if (!r->sky.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment, error)) return nullptr;
    return r;
}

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

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray);
    glDeleteVertexArrays(1, &streamVertexArray);
    glDeleteBuffers(1, &streamVertexBuffer);
    glDeleteBuffers(1, &streamIndexBuffer);
    glDeleteBuffers(1, &instanceBuffer);
}

void SceneRenderer::BuildStrip(const RenderItem& item, const RenderList& list, Batch& b) const {
    const auto& pts = item.strip;
    const size_t n = pts.size();
    const bool ortho = list.camera && list.camera->orthographic;
    const Vec3 forward = ViewRow(list.view, 2);
    float along = 0, total = 0;
    for (size_t i = 1; i < n; ++i) total += glm::length(pts[i].position - pts[i - 1].position);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = pts[i].position;
        Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        Vec3 toCamera = ortho ? -forward : list.cameraPosition - p;
        Vec3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        side = len > 1e-8f ? side / len : ViewRow(list.view, 1);
        if (i > 0) along += glm::length(p - pts[i - 1].position);
        const float u = total > 0 ? along / total : 0;
        const Vec3 half = side * (pts[i].width * 0.5f);
        b.vertices.push_back(MakeVertex(p - half, -side, {u, 0}, pts[i].color));
        b.vertices.push_back(MakeVertex(p + half, side, {u, 1}, pts[i].color));
        if (i > 0) {
            const auto k = static_cast<uint32_t>(2 * i);
            b.indices.insert(b.indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
}

void SceneRenderer::BuildParticles(const RenderItem& item, const RenderList& list, Batch& b) const {
    const Vec3 right = ViewRow(list.view, 0), up = ViewRow(list.view, 1);
    for (const Particle& p : *item.particles) {
        const Vec3 c = Vec3(item.world * Vec4(p.position, 1.0f));
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const auto k = static_cast<uint32_t>(b.vertices.size());
        b.vertices.push_back(MakeVertex(c - r - u, glm::normalize(-right - up), {0, 0}, p.color));
        b.vertices.push_back(MakeVertex(c - r + u, glm::normalize(-right + up), {0, 1}, p.color));
        b.vertices.push_back(MakeVertex(c + r + u, glm::normalize(right + up), {1, 1}, p.color));
        b.vertices.push_back(MakeVertex(c + r - u, glm::normalize(right - up), {1, 0}, p.color));
        b.indices.insert(b.indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
}

SceneRenderer::Batch SceneRenderer::MakeBatch(const RenderItem& item, const RenderList& list) {
    Batch b;
    const Material& m = item.material;
    b.texture = textures.Get(m.mainTexture.Shared());
    b.lit = item.kind == RenderItem::Kind::Mesh && (m.shader == Material::Shader::Lit || m.shader == Material::Shader::LitTransparent);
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
            if (item.blendedPositions) {
                const auto& positions = *item.blendedPositions;
                const auto* normals = item.blendedNormals;
                b.vertices = item.mesh->vertices;
                for (size_t i = 0; i < b.vertices.size() && i < positions.size(); ++i) {
                    b.vertices[i].position = positions[i];
                    if (normals && i < normals->size()) b.vertices[i].normal = (*normals)[i];
                }
                b.indices.assign(item.mesh->indices.begin() + sub.indexStart,
                                 item.mesh->indices.begin() + sub.indexStart + sub.indexCount);
                b.indexCount = sub.indexCount;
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
    return b;
}

void SceneRenderer::SetBlend(Blend blend) {
    if (blend == Blend::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::SetMaskTest(RenderItem::Mask mask, unsigned extraBits, unsigned extraRef) {
    if (mask == RenderItem::Mask::None && extraBits == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const unsigned bit = mask == RenderItem::Mask::InsideWindows ? 1u : 0u;
    const unsigned read = (mask == RenderItem::Mask::None ? 0u : 1u) | extraBits;
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bit | extraRef), read);
}

void SceneRenderer::Submit(const Batch& b, Stats& stats) {
    if (b.indexCount <= 0 || b.instances.empty()) return;
    if (b.vertexArray) {
        glBindVertexArray(b.vertexArray);
    } else {
        glBindVertexArray(streamVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, streamVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Mesh::Vertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)),
                     b.indices.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(GlInstance)), b.instances.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    b.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(b.indexStart) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instances.size()));
    ++stats.drawCalls;
    stats.triangles += b.triangles;
}

void SceneRenderer::SetCameraUniforms(const RenderList& list) {
    scene.Use();
    const Mat4 vp = list.projection * list.view;
    glUniformMatrix4fv(scene.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform2f(scene.Uniform("uViewportSize"), static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glUniform1f(scene.Uniform("uOutlinePixels"), 0);
    glUniform1i(scene.Uniform("uTexture"), 0);
    glUniform3fv(scene.Uniform("uCameraPosition"), 1, glm::value_ptr(list.cameraPosition));

    const LightingSettings* l = list.lighting;
    const bool trilight = l && l->ambientMode == LightingSettings::AmbientMode::Trilight;
    glUniform1i(scene.Uniform("uTrilight"), trilight ? 1 : 0);
    const Vec3 ambient = l ? Rgb(l->ambientColor) : Vec3(0.2f);
    glUniform3fv(scene.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    if (l) {
        glUniform3fv(scene.Uniform("uAmbientSky"), 1, glm::value_ptr(Rgb(l->ambientSkyColor)));
        glUniform3fv(scene.Uniform("uAmbientEquator"), 1, glm::value_ptr(Rgb(l->ambientEquatorColor)));
        glUniform3fv(scene.Uniform("uAmbientGround"), 1, glm::value_ptr(Rgb(l->ambientGroundColor)));
    }
    int fogMode = 0;
    if (l && l->fog) fogMode = 1 + static_cast<int>(l->fogMode);
    glUniform1i(scene.Uniform("uFogMode"), fogMode);
    if (l) {
        glUniform3fv(scene.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(l->fogColor)));
        glUniform3f(scene.Uniform("uFogParams"), l->fogStart, l->fogEnd, l->fogDensity);
    }

    Vec4 positions[kMaxLights], spots[kMaxLights];
    Vec3 radiance[kMaxLights];
    float ranges[kMaxLights];
    int count = 0;
    for (const Light* light : list.lights) {
        if (count == kMaxLights) break;
        const SceneObject* o = light->Owner();
        const Vec3 forward = o->Forward();
        switch (light->type) {
            case Light::Type::Directional: positions[count] = Vec4(forward, 0); break;
            case Light::Type::Point: positions[count] = Vec4(o->Position(), 1); break;
            case Light::Type::Spot: positions[count] = Vec4(o->Position(), 2); break;
        }
        spots[count] = Vec4(forward, std::cos(light->spotAngle * 0.5f * math::kDeg2Rad));
        radiance[count] = Vec3(light->Radiance());
        ranges[count] = light->range;
        ++count;
    }
    glUniform1i(scene.Uniform("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(scene.Uniform("uLightPosition[0]"), count, glm::value_ptr(positions[0]));
        glUniform4fv(scene.Uniform("uLightSpot[0]"), count, glm::value_ptr(spots[0]));
        glUniform3fv(scene.Uniform("uLightRadiance[0]"), count, glm::value_ptr(radiance[0]));
        glUniform1fv(scene.Uniform("uLightRange[0]"), count, ranges);
    }
}

void SceneRenderer::DrawSky(const RenderList& list) {
    const LightingSettings* l = list.lighting;
    sky.Use();
    const Mat4 inverse = glm::inverse(list.projection * list.view);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky.Uniform("uSkyTop"), 1, glm::value_ptr(Rgb(l->skyTopColor)));
    glUniform3fv(sky.Uniform("uSkyHorizon"), 1, glm::value_ptr(Rgb(l->skyHorizonColor)));
    glUniform3fv(sky.Uniform("uSkyBottom"), 1, glm::value_ptr(Rgb(l->skyBottomColor)));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawPass(const RenderList& list, Pass pass, Stats& stats) {
    const auto& items = list.Items(pass);
    if (items.empty()) return;
    std::vector<Batch> batches;
    batches.reserve(items.size());
    // Opaque passes batch by key (near-to-far kept within a batch); transparent ones only
    // neighbours, since their order is the blend order.
    using Key = std::tuple<unsigned, int, int, unsigned, bool, bool, int, int>;
    std::map<Key, size_t> open;
    for (const RenderItem& item : items) {
        if (item.kind == RenderItem::Kind::Mesh && !item.mesh) continue;
        Batch b = MakeBatch(item, list);
        if (pass == Pass::Windows) {
            b.cull = false;
            b.blend = Blend::None;
        }
        if (pass == Pass::Transparent) {
            if (!batches.empty() && batches.back().Joins(b)) {
                batches.back().instances.push_back(b.instances.front());
                batches.back().triangles += b.triangles;
                continue;
            }
        } else if (b.vertexArray) {
            Key key{b.vertexArray, b.indexStart, b.indexCount, b.texture, b.lit, b.cull, static_cast<int>(b.blend),
                    static_cast<int>(b.mask)};
            auto [it, fresh] = open.try_emplace(key, batches.size());
            if (!fresh) {
                batches[it->second].instances.push_back(b.instances.front());
                batches[it->second].triangles += b.triangles;
                continue;
            }
        }
        batches.push_back(std::move(b));
    }
    stats.items += static_cast<int>(items.size());
    for (const Batch& b : batches) {
        glUniform1i(scene.Uniform("uMode"), b.lit ? 0 : 1);
        glUniform1i(scene.Uniform("uAdditive"), b.blend == Blend::Additive ? 1 : 0);
        if (pass != Pass::Windows) {
            SetBlend(b.blend);
            SetMaskTest(b.mask);
        }
        Submit(b, stats);
    }
}

void SceneRenderer::DrawOutlines(const RenderList& list, Stats& stats) {
    if (list.outlines.empty()) return;
    struct Outlined {
        Batch batch;
        const RenderList::OutlineDraw* draw;
        Vec3 centre;
    };
    std::vector<Outlined> drawn;
    for (const auto& o : list.outlines) {
        const auto& items = list.Items(o.pass);
        if (o.item < 0 || o.item >= static_cast<int>(items.size())) continue;
        const RenderItem& item = items[static_cast<size_t>(o.item)];
        if (item.kind == RenderItem::Kind::Mesh && !item.mesh) continue;
        drawn.push_back({MakeBatch(item, list), &o, item.worldBounds.center});
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0x02);
    // First every outlined shape marks bit 1 where it shows, then the rings go where it does not.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUniform1i(scene.Uniform("uMode"), 1);
    for (auto& [b, o, centre] : drawn) {
        if (b.mask == RenderItem::Mask::None)
            glStencilFunc(GL_ALWAYS, 0x02, 0x00);
        else
            glStencilFunc(GL_EQUAL, 0x02 | (b.mask == RenderItem::Mask::InsideWindows ? 1 : 0), 0x01);
        Submit(b, stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    SetBlend(Blend::Alpha);
    glUniform1i(scene.Uniform("uMode"), 2);
    for (auto& [b, o, centre] : drawn) {
        SetMaskTest(b.mask, 0x02, 0);
        glUniform3fv(scene.Uniform("uOutlineCentre"), 1, glm::value_ptr(centre));
        glUniform4f(scene.Uniform("uOutlineColor"), o->color.r, o->color.g, o->color.b, o->color.a);
        glUniform1f(scene.Uniform("uOutlinePixels"), o->width * static_cast<float>(viewportHeight) / 1080.0f);
        b.cull = false;
        Submit(b, stats);
    }
    glUniform1f(scene.Uniform("uOutlinePixels"), 0);
    glStencilMask(0xFF);
}

void SceneRenderer::Draw(const RenderList& list, int framebufferWidth, int framebufferHeight, Stats& stats) {
    if (!list.camera) return;
    const Vec4 r = list.pixelRect;
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    viewportWidth = std::max(1, static_cast<int>(std::lround(r.z)));
    viewportHeight = std::max(1, static_cast<int>(std::lround(r.w)));
    glViewport(x, y, viewportWidth, viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, viewportWidth, viewportHeight);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const Camera& camera = *list.camera;
    const LightingSettings* l = list.lighting;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearDepth(1.0);
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    bool drawSky = false;
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            if (l && l->skybox == LightingSettings::SkyboxMode::Gradient) {
                drawSky = true;
            } else {
                const Color c = l ? l->skyColor : camera.backgroundColor;
                glClearColor(c.r, c.g, c.b, 1);
                clear |= GL_COLOR_BUFFER_BIT;
            }
            clear |= GL_DEPTH_BUFFER_BIT;
            break;
        case Camera::ClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        }
        case Camera::ClearFlags::DepthOnly: clear |= GL_DEPTH_BUFFER_BIT; break;
        case Camera::ClearFlags::Nothing: break;
    }
    glClear(clear);
    if (drawSky) DrawSky(list);

    SetCameraUniforms(list);
    glActiveTexture(GL_TEXTURE0);

    // Windows: stencil bit 0 only.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0x01);
    DrawPass(list, Pass::Windows, stats);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0x00);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    DrawPass(list, Pass::Opaque, stats);
    DrawPass(list, Pass::Inside, stats);
    DrawPass(list, Pass::Outside, stats);
    glDepthMask(GL_FALSE);
    DrawPass(list, Pass::Transparent, stats);
    DrawOutlines(list, stats);

    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace zv
