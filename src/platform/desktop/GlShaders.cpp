#include "platform/desktop/GlShaders.h"

namespace zv {

const char* const GlShaders::kSceneVertex = R"(#version 330 core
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
uniform vec2 uViewportSize;
// Pixels to push the outline ring out along the screen-space normal; 0 otherwise.
uniform float uOutlinePixels;
uniform vec3 uOutlineCentre;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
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

const char* const GlShaders::kSceneFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;

uniform int uMode;
uniform sampler2D uTexture;
uniform vec4 uOutlineColor;
uniform vec3 uCameraPosition;

uniform int uTrilight;
uniform vec3 uAmbient;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;

const int kMaxLights = 4;
uniform int uLightCount;
// xyz: the direction the light shines (directional) or its position; w: 0 directional, 1 point, 2 spot.
uniform vec4 uLightPosition[kMaxLights];
uniform vec3 uLightRadiance[kMaxLights];
// xyz: a spot's direction, w: cosine of its half angle.
uniform vec4 uLightSpot[kMaxLights];
uniform float uLightRange[kMaxLights];

// 0 none, 1 linear, 2 exponential, 3 exponential squared.
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform bool uAdditive;

out vec4 fragColor;

vec3 Ambient(vec3 n) {
    if (uTrilight == 0) return uAmbient;
    float up = n.y;
    return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
}

float FogVisibility(float d) {
    d = max(d, 0.0);
    if (uFogMode == 1) {
        if (uFogParams.y <= uFogParams.x) return d < uFogParams.x ? 1.0 : 0.0;
        return clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
    }
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    if (uFogMode == 3) { float x = uFogParams.z * d; return exp(-x * x); }
    return 1.0;
}

void main() {
    if (uMode == 2) { fragColor = uOutlineColor; return; }
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 rgb = base.rgb;
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = Ambient(n);
        for (int i = 0; i < uLightCount; ++i) {
            vec4 p = uLightPosition[i];
            vec3 toLight;
            float attenuation = 1.0;
            if (p.w == 0.0) {
                toLight = -normalize(p.xyz);
            } else {
                vec3 d = p.xyz - vWorldPosition;
                float dist = length(d);
                toLight = d / max(dist, 1e-5);
                float f = clamp(1.0 - dist / max(uLightRange[i], 1e-5), 0.0, 1.0);
                attenuation = f * f;
                if (p.w == 2.0) {
                    float c = dot(-toLight, normalize(uLightSpot[i].xyz));
                    attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.1), c);
                }
            }
            light += uLightRadiance[i] * max(dot(n, toLight), 0.0) * attenuation;
        }
        rgb *= light;
    }
    rgb += vEmission;
    float visibility = FogVisibility(length(vWorldPosition - uCameraPosition));
    rgb = uAdditive ? rgb * visibility : mix(uFogColor, rgb, visibility);
    fragColor = vec4(rgb, base.a);
}
)";

const char* const GlShaders::kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const GlShaders::kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, up) : mix(uSkyHorizon, uSkyBottom, -up);
    fragColor = vec4(c, 1.0);
}
)";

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
