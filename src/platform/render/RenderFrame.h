#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

class UiDrawList;

// One mesh part to draw: a primitive's part, or a slot of a run-time mesh when `runtime` is
// set (kept alive by the frame's runtimeMeshes). The same for every camera that sees it.
struct MeshDraw {
  PrimitiveType mesh = PrimitiveType::Box;
  int subMesh = 0;
  Matrix4 model{1.0f};
  Color color;
  bool unlit = false;
  const MeshData* runtime = nullptr;
  int layer = 0;
  Bounds bounds;  // of the whole mesh, in the world
  bool operator==(const MeshDraw&) const = default;
};

// A camera-facing disc (a particle or a sprite dot).
struct BillboardDraw {
  Vector3 position{0.0f};
  float size = 1.0f;
  bool sizeInPixels = false;
  Color color;
  int layer = 0;
  bool operator==(const BillboardDraw&) const = default;
};

struct CameraDraw {
  Matrix4 view{1.0f};  // OpenGL view (looks along -z)
  Matrix4 projection{1.0f};
  Vector3 position{0.0f};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  float tanHalfFov = 0.577f;
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background;
  LayerMask cullingMask = LayerMask::All();
  int targetTexture = 0;       // a render texture's id in the texture store; 0 is the screen
  int width = 1, height = 1;   // the target's size in pixels
  std::array<Vector4, 6> frustum{};  // planes (normal, offset); inside is positive

  // Whether a mesh is on one of this camera's layers and (partly) inside its view.
  bool Sees(const MeshDraw& d) const { return cullingMask.Contains(d.layer) && InView(d.bounds); }
  bool Sees(const BillboardDraw& b) const { return cullingMask.Contains(b.layer); }
  bool InView(const Bounds& b) const;
  bool operator==(const CameraDraw&) const = default;
};

// A lamp lighting what is near it: full at its position, fading to nothing at its range.
struct PointLightDraw {
  Vector3 position;
  Color color;  // colour times intensity
  float range = 1;
  bool operator==(const PointLightDraw&) const = default;
};

struct FrameLighting {
  Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  Color lightColor{0, 0, 0, 1};               // colour times intensity; black with no light
  Color ambient;
  Color skyTop, skyHorizon, skyBottom;
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
  float fogStart = 0, fogEnd = 1, fogDensity = 0;
  Color fogColor;
  bool shadows = false;      // the sun casts shadows this frame
  float shadowDistance = 70;
  float shadowStrength = 0.85f;
  std::vector<PointLightDraw> pointLights;  // the nearest to the main camera first, at most Light::MAX_POINT_LIGHTS
  bool operator==(const FrameLighting&) const = default;
};

// Everything one frame draws, gathered from the scene's components.
struct RenderFrame {
  int width = 1;
  int height = 1;
  std::vector<CameraDraw> cameras;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // colours with alpha below 1, drawn after the opaque ones
  std::vector<BillboardDraw> billboards;  // particles, then sprite dots by sorting order
  // The run-time mesh of every renderer, drawn or not (once per renderer): a backend keeps the
  // GPU copies of these and frees the others.
  std::vector<std::shared_ptr<const MeshData>> runtimeMeshes;
  FrameLighting lighting;
  const UiDrawList* ui = nullptr;

  // Fills the frame from the live components (meshes, lights, particles, sprites, cameras).
  // Cameras come in drawing order: those drawing into render textures first, each group by depth.
  void Gather(int pixelWidth, int pixelHeight, const UiDrawList* uiList);
  // How many of the opaque and transparent parts a camera sees.
  size_t VisibleCount(const CameraDraw& camera) const;
};

}  // namespace platform
