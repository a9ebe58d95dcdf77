#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

class UiDrawList;

// One mesh part to draw: the same for every camera.
struct MeshDraw {
  PrimitiveType mesh = PrimitiveType::Box;
  int subMesh = 0;
  Matrix4 model{1.0f};
  Color color;
  bool unlit = false;
};

// A camera-facing disc (a particle or a sprite dot).
struct BillboardDraw {
  Vector3 position{0.0f};
  float size = 1.0f;
  bool sizeInPixels = false;
  Color color;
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
};

struct FrameLighting {
  Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  Color lightColor{0, 0, 0, 1};               // colour times intensity; black with no light
  Color ambient;
  Color skyTop, skyHorizon, skyBottom;
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
  float fogStart = 0, fogEnd = 1, fogDensity = 0;
  Color fogColor;
};

// Everything one frame draws, gathered from the scene's components.
struct RenderFrame {
  int width = 1;
  int height = 1;
  std::vector<CameraDraw> cameras;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // colours with alpha below 1, drawn after the opaque ones
  std::vector<BillboardDraw> billboards;  // particles, then sprite dots by sorting order
  FrameLighting lighting;
  const UiDrawList* ui = nullptr;

  // Fills the frame from the live components (meshes, lights, particles, sprites, cameras).
  void Gather(int pixelWidth, int pixelHeight, const UiDrawList* uiList);
};

}  // namespace platform
