#include "platform/render/GlShaders.h"

#include <algorithm>
#include <string>

namespace platform {

int MeshShaderKey::PointLightSlots(int count) { return std::clamp(count, 0, MOST_POINT_LIGHTS); }

namespace {

std::string Header(const MeshShaderKey& key) {
  return "#version 330 core\n#define FOG_MODE " + std::to_string(key.fogMode) + "\n#define SHADOWS " +
         (key.shadows ? "1" : "0") + "\n#define POINT_LIGHTS " + std::to_string(key.pointLights) +
         "\n#define LAMP_TABLE " + std::to_string(MeshShaderKey::LAMP_TABLE) + "\n";
}

// Fog by the distance to the camera; `mode` is a constant in the mesh programs, so only its own
// formula is left after compiling.
const char* FOG_GLSL = R"(
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 colour, float d, int mode) {
  if (mode == 0) return colour;
  float f;
  if (mode == 1)
    f = uFogParams.y > uFogParams.x ? (d - uFogParams.x) / (uFogParams.y - uFogParams.x) : step(uFogParams.y, d);
  else if (mode == 2) f = 1.0 - exp(-uFogParams.z * d);
  else f = 1.0 - exp(-(uFogParams.z * d) * (uFogParams.z * d));
  return mix(colour, uFogColor, clamp(f, 0.0, 1.0));
}
)";

// The sun and the ambient light are worked out at the corners: the meshes are faceted, so a flat
// face gets the same light at every corner as it would at every pixel. What changes across a face
// is left to the pixels: the shadow, the fog and the lamps' pools of light. The shadow map's
// coordinates and the way to the camera are affine in the world position, so interpolating them
// gives each pixel exactly what it would compute.
const char* MESH_VS_BODY = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vBase;
out vec3 vAmbient;  // light from every side: the ambient, or all of the colour when unlit
out vec3 vSun;      // the sun's share, before the shadow
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;   // where in the sun's depth map, and the depth to compare, bias taken off
#endif
#if FOG_MODE != 0
uniform vec3 uCameraPosition;
out vec3 vFromCamera;
#endif
#if POINT_LIGHTS > 0
// Which of the frame's lamps reach this mesh: set a draw, handed on unchanged to its pixels, so
// that the lamps themselves stay the same for the whole frame.
uniform int uLampIndex[POINT_LIGHTS];
flat out int vLampIndex[POINT_LIGHTS];
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float lit = uUnlit != 0 ? 0.0 : max(dot(n, -uLightDirection), 0.0);
  vBase = uColor * aColor;
  vAmbient = uUnlit != 0 ? vec3(1.0) : uAmbient;
  vSun = uLightColor * lit;
#if SHADOWS
  // Pushed off the surface along its normal, and biased more on faces that graze the light.
  vec4 p = uShadowMatrix * vec4(world.xyz + n * 0.04, 1.0);
  vShadow = vec3(p.xy, p.z - (0.0006 + 0.0015 * (1.0 - lit)));
#endif
#if FOG_MODE != 0
  vFromCamera = world.xyz - uCameraPosition;
#endif
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) vLampIndex[i] = uLampIndex[i];
  vWorld = world.xyz;
  vNormal = n;
#endif
  gl_Position = uViewProjection * world;
})";

const char* MESH_FS_BODY = R"(
in vec4 vBase;
in vec3 vAmbient;
in vec3 vSun;
uniform int uUnlit;
out vec4 fragColor;
#if SHADOWS
in vec3 vShadow;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;  // its border reads as lit: outside the map is in the sun
#endif
#if FOG_MODE != 0
in vec3 vFromCamera;
#endif
#if POINT_LIGHTS > 0
in vec3 vWorld;
in vec3 vNormal;
flat in int vLampIndex[POINT_LIGHTS];
uniform vec3 uPointPositions[LAMP_TABLE];  // the frame's lamps; the last one gives no light
uniform vec3 uPointColors[LAMP_TABLE];
uniform float uPointRanges[LAMP_TABLE];

// Lamps: each lights the faces turned to it, fading smoothly to nothing at its range.
vec3 PointLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    int lamp = vLampIndex[i];
    vec3 d = uPointPositions[lamp] - vWorld;
    float dist = length(d);
    float fade = clamp(1.0 - dist / uPointRanges[lamp], 0.0, 1.0);
    float facing = max(dot(n, d / max(dist, 0.0001)), 0.0);
    sum += uPointColors[lamp] * (fade * fade) * (0.25 + 0.75 * facing);
  }
  return sum;
}
#endif

void main() {
  vec3 light = vAmbient;
#if SHADOWS
  // The comparison sampler filters 2x2 texels at once, so one lookup already gives a soft edge.
  float sunlit = vShadow.z >= 1.0 ? 1.0 : texture(uShadowMap, vShadow);
  light += vSun * (1.0 - uShadowStrength * (1.0 - sunlit));
#else
  light += vSun;
#endif
#if POINT_LIGHTS > 0
  if (uUnlit == 0) light += PointLights(normalize(vNormal));
#endif
  vec3 colour = vBase.rgb * light;
#if FOG_MODE != 0
  colour = ApplyFog(colour, length(vFromCamera), FOG_MODE);
#endif
  fragColor = vec4(colour, vBase.a);
})";

}  // namespace

namespace glsl {

std::string MeshVertex(const MeshShaderKey& key) { return Header(key) + MESH_VS_BODY; }

std::string MeshFragment(const MeshShaderKey& key) { return Header(key) + FOG_GLSL + MESH_FS_BODY; }

// Depth only, from the sun.
const char* const DEPTH_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); })";

const char* const DEPTH_FS = R"(#version 330 core
void main() {})";

// The sky lies on the far plane and is drawn after the opaque meshes, so only the pixels they
// leave uncovered pay for it. The ray to the far plane, scaled by its w, is linear across the
// screen: worked out per corner, it interpolates to the same direction a pixel would compute.
const char* const SKY_VS = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
noperspective out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;  // one big triangle
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = (far.xyz - uCameraPosition * far.w) * sign(far.w);
  gl_Position = vec4(p, 1.0, 1.0);
})";

const char* const SKY_FS = R"(#version 330 core
noperspective in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  // Above and below the horizon alike: one power a pixel, where both sides would pay for two.
  bool up = h >= 0.0;
  vec3 c = mix(uHorizon, up ? uTop : uBottom, pow(abs(h), up ? 0.55 : 0.45));
  fragColor = vec4(c, 1.0);
})";

const char* const DISC_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

std::string DiscFragment(int fogMode) {
  return "#version 330 core\n#define FOG_MODE " + std::to_string(fogMode) + "\n" + FOG_GLSL + R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  if (dot(vCorner, vCorner) > 1.0) discard;
  fragColor = vec4(ApplyFog(vColor.rgb, length(vWorld - uCameraPosition), FOG_MODE), vColor.a);
})";
}

const char* const UI_VS = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* const UI_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; })";

// Plain coloured triangles: what the textured program gives with plain white, without the lookup.
const char* const UI_PLAIN_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

}  // namespace glsl

}  // namespace platform
