/*
 * Holds the GLSL text for drawing the scene, the sky and the canvas, and puts switches in front of
 * the scene pair. Both scene stages derive SPLIT_SHADING from the same defines, so they must be
 * built with the same list or their inputs and outputs will not match. Without it the vertex stage
 * finishes the colour and the pixel adds only fog; with it, colour, light and emission travel
 * separately. The light arrays hold directional lights first, up to uDirectionalCount, then local
 * ones up to uLightCount, four at most in all.
 */
#include "platform/desktop/GlShaders.h"

#include <fmt/core.h>

namespace zv {

// Builds one variant of the scene sources. The list {"TEXTURED"} gives the version line, then
// "#define TEXTURED 1", then the source; an empty list gives the version line and the source,
// which is the plain vertex-shaded form.
std::string GlShaders::Variant(const char* source, std::initializer_list<const char*> defines) {
    // GLSL accepts only blanks and comments before the version line, so it goes first. The sky and
    // canvas sources carry their own and must be compiled as they are, not passed through here.
    std::string out = "#version 330 core\n";
    // The shaders only ask whether a name is defined, so the value 1 is never read. The newline
    // matters: a directive ends with its line.
    for (const char* d : defines) out += fmt::format("#define {0} 1\n", d);
    return out + source;
}

// Ambient and directional lights are summed per vertex: on a software rasteriser per-pixel
// lighting cost more than everything else in a frame, and a directional light on a flat face is
// the same either way. Point and spot lights, which change across a face, stay per pixel.
const char* const GlShaders::kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iUvTransform;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uViewportSize;
// Pixels to push the outline ring out along the screen-space normal; 0 otherwise.
uniform float uOutlinePixels;
uniform vec3 uOutlineCentre;

uniform bool uLit;
uniform int uTrilight;
uniform vec3 uAmbient;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
const int kMaxLights = 4;
uniform int uDirectionalCount;
// Unit vectors towards each directional light.
uniform vec3 uToDirectional[kMaxLights];
uniform vec3 uDirectionalRadiance[kMaxLights];

#if defined(TEXTURED) || defined(LOCAL_LIGHTS)
#define SPLIT_SHADING
#endif

out vec3 vFromCamera;
#ifdef SPLIT_SHADING
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out vec3 vEmission;
#else
// Nothing left for the pixel but fog: the vertex's colour is final, and fewer values to
// interpolate make small triangles cheaper to set up.
out vec4 vShaded;
#endif
#ifdef LOCAL_LIGHTS
out vec3 vNormal;
#endif

vec3 Ambient(vec3 n) {
    if (uTrilight == 0) return uAmbient;
    float up = n.y;
    return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vFromCamera = world.xyz - uCameraPosition;
    vec4 color = aColor * iColor;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 light = vec3(1.0);
    if (uLit) {
        light = Ambient(n);
        for (int i = 0; i < uDirectionalCount; ++i)
            light += uDirectionalRadiance[i] * max(dot(n, uToDirectional[i]), 0.0);
    }
#ifdef SPLIT_SHADING
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = color;
    vLight = light;
    vEmission = iEmission.rgb;
#else
    vShaded = vec4(color.rgb * light + iEmission.rgb, color.a);
#endif
#ifdef LOCAL_LIGHTS
    vNormal = n;
#endif
    gl_Position = uViewProjection * world;
    if (uOutlinePixels > 0.0) {
        // Away from the shape's centre on the screen: a ring of even width around convex shapes,
        // whatever their normals (a box's split normals would only shift its faces).
        vec4 centre = uViewProjection * vec4(uOutlineCentre, 1.0);
        vec2 d = (gl_Position.xy / gl_Position.w - centre.xy / centre.w) * uViewportSize;
        float len = length(d);
        if (len > 1e-6)
            gl_Position.xy += d / len * uOutlinePixels * 2.0 / uViewportSize * gl_Position.w;
    }
}
)";

// Local lights fade with the square of the distance left: at range 10 and distance 5, f is 0.5 and
// the attenuation 0.25. A spot softens over the first tenth inside its cone edge: with a cosine of
// 0.5 it rises from nothing at 0.5 to full at 0.55. Emission is added after lighting but before
// fog. Linear fog from 10 to 30 is uFog = (1.5, -0.05, 0, 0), which gives visibility 0.5 at
// distance 20; (1, 0, 0, 0) means no fog. The normal is normalised again because interpolation
// shortens it.
const char* const GlShaders::kSceneFragment = R"(
#if defined(TEXTURED) || defined(LOCAL_LIGHTS)
#define SPLIT_SHADING
#endif

in vec3 vFromCamera;
#ifdef SPLIT_SHADING
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vEmission;
#else
in vec4 vShaded;
#endif
#ifdef LOCAL_LIGHTS
in vec3 vNormal;
#endif

uniform sampler2D uTexture;
uniform vec4 uOutlineColor;
// Black for additive draws, which fade out in fog instead of taking its colour.
uniform vec3 uFogColor;
// Visibility at distance d: clamp(x + y d, 0, 1) * exp2(d (z + w d)), covering no fog, linear,
// exponential and squared exponential without branches.
uniform vec4 uFog;

#ifdef LOCAL_LIGHTS
const int kMaxLights = 4;
uniform vec3 uCameraPosition;
// Point and spot lights follow the directional ones in these arrays.
uniform int uDirectionalCount;
uniform int uLightCount;
// xyz: the light's position; w: 1 point, 2 spot.
uniform vec4 uLightPosition[kMaxLights];
uniform vec3 uLightRadiance[kMaxLights];
// xyz: a spot's unit direction, w: cosine of its half angle.
uniform vec4 uLightSpot[kMaxLights];
uniform float uLightRange[kMaxLights];
#endif

out vec4 fragColor;

void main() {
#ifdef OUTLINE
    fragColor = uOutlineColor;
#elif !defined(SPLIT_SHADING)
    vec4 base = vShaded;
    vec3 rgb = vShaded.rgb;
#else
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 light = vLight;
#ifdef LOCAL_LIGHTS
    vec3 n = normalize(vNormal);
    vec3 position = uCameraPosition + vFromCamera;
    for (int i = uDirectionalCount; i < uLightCount; ++i) {
        vec4 p = uLightPosition[i];
        vec3 d = p.xyz - position;
        float dist = length(d);
        vec3 toLight = d / max(dist, 1e-5);
        float f = clamp(1.0 - dist / max(uLightRange[i], 1e-5), 0.0, 1.0);
        float attenuation = f * f;
        if (p.w == 2.0) {
            float c = dot(-toLight, uLightSpot[i].xyz);
            attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.1), c);
        }
        light += uLightRadiance[i] * max(dot(n, toLight), 0.0) * attenuation;
    }
#endif
    vec3 rgb = base.rgb * light + vEmission;
#endif
#ifndef OUTLINE
    float d = length(vFromCamera);
    float visibility = clamp(uFog.x + uFog.y * d, 0.0, 1.0) * exp2(d * (uFog.z + uFog.w * d));
    fragColor = vec4(mix(uFogColor, rgb, visibility), base.a);
#endif
}
)";

// The ray through each corner is worked out per vertex: points at a fixed depth are affine in
// screen position, so the interpolated ray is exact and a pixel only normalises it.
const char* const GlShaders::kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Colours a pixel by the height of its view ray. The vertex stage makes the corners (-1, -1), (3,
// -1) and (-1, 3) from the vertex number alone, one triangle that covers the screen without any
// attributes. The ray arrives with no fixed length, so it is normalised here: up = 0.25 lies a
// quarter of the way from horizon to top, and -1 is the bottom colour. Both branches give the
// horizon at 0, so no seam shows there.
const char* const GlShaders::kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    float up = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    vec3 c = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, up) : mix(uSkyHorizon, uSkyBottom, -up);
    fragColor = vec4(c, 1.0);
}
)";

// Maps screen units to clip space with y = 0 at the bottom: x = 480 on a 1920 wide screen becomes
// -0.5. The fill rule is flat, taken from one vertex of each triangle, so the vertices of a quad
// must all carry the same one. The fill point is apart from the texture coordinate, so the fill
// test does not depend on which part of a texture is sampled. Radial fills start at the bottom for
// origin 0: amount 0.25 clockwise shows the quarter where x and y are both under 0.5.
const char* const GlShaders::kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
// x: 0 no fill, 1 horizontal, 2 vertical, 3 radial; y: origin; z: clockwise; w: amount.
layout(location = 3) in vec4 aFill;
layout(location = 4) in vec2 aFillPoint;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vFill;
out vec2 vFillPoint;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    vFillPoint = aFillPoint;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fill test mirrors Image::FillCovers, the model's definition of what a fill shows.
const char* const GlShaders::kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vFill;
in vec2 vFillPoint;
uniform sampler2D uTexture;
out vec4 fragColor;

bool Covers(int method, int origin, bool clockwise, float amount, vec2 uv) {
    if (amount <= 0.0) return false;
    if (amount >= 1.0) return true;
    if (method == 1) return (origin == 0 ? uv.x : 1.0 - uv.x) < amount;
    if (method == 2) return (origin == 0 ? uv.y : 1.0 - uv.y) < amount;
    vec2 d = uv - vec2(0.5);
    if (d.x == 0.0 && d.y == 0.0) return true;
    vec2 starts[4] = vec2[4](vec2(0, -1), vec2(1, 0), vec2(0, 1), vec2(-1, 0));
    vec2 s = starts[clamp(origin, 0, 3)];
    float angle = degrees(atan(s.x * d.y - s.y * d.x, s.x * d.x + s.y * d.y));
    if (angle < 0.0) angle += 360.0;
    if (clockwise && angle > 0.0) angle = 360.0 - angle;
    return angle < amount * 360.0;
}

void main() {
    if (vFill.x > 0.5 && !Covers(int(vFill.x + 0.5), int(vFill.y + 0.5), vFill.z > 0.5, vFill.w, vFillPoint)) discard;
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace zv
