#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Math.h"
#include "platform/render/Ray.h"

namespace platform {

template <class T> class Reflect;

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth };
PLATFORM_ENUM_NAMES(CameraClearFlags, "Skybox", "SolidColor", "Depth")

// A view of the world from its transform: looks along forward (+z at identity) with +x to the
// right and +y up, a vertical field of view in degrees, and the whole screen (or a render
// texture) as its target. It draws objects on the layers of its culling mask. Screen points are
// pixels of the target (x right, y up, origin at the bottom left); their z is the distance from
// the camera along its forward. The maths is the same with or without a window.
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float v) { _nearClipPlane = v; }
  float farClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float v) { _farClipPlane = v; }
  // Cameras draw from the lowest depth up (an overlay camera draws after the world camera).
  float depth() const { return _depth; }
  void SetDepth(float v) { _depth = v; }
  CameraClearFlags clearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
  const Color& backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
  // The camera the game looks through: aiming rays, floating bars, taps on world objects.
  // Marked in data with "_isMain": true; depth has no say in it.
  bool isMain() const { return _isMain; }
  void SetIsMain(bool v) { _isMain = v; }
  // The layers this camera draws (all by default).
  LayerMask cullingMask() const { return _cullingMask; }
  void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
  // Draws into this texture instead of the screen when set (not owned).
  RenderTexture* targetTexture() const { return _targetTexture; }
  void SetTargetTexture(RenderTexture* texture) { _targetTexture = texture; }

  // The target's size in pixels (the render texture, else the screen; at least 1x1).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // The active, enabled camera marked as main (the first made when several are), or null when
  // none is: a preview or overlay camera never becomes the main one by accident.
  static Camera* main();
  // Active, enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  Matrix4 worldToCameraMatrix() const;  // the game's axes: looks along +z
  Matrix4 projectionMatrix() const;     // OpenGL clip space, from the view matrix below
  Matrix4 glViewMatrix() const;         // worldToCamera with z flipped for OpenGL (looks along -z)

  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // (0, 0) bottom left to (1, 1) top right; z the distance along forward.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The point at distance z along forward under the screen pixel (x, y).
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

  static void Describe(Reflect<Camera>& r);

 private:
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  float _depth = 0.0f;
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  Color _backgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
  bool _isMain = false;
  LayerMask _cullingMask = LayerMask::All();
  RenderTexture* _targetTexture = nullptr;
};

}  // namespace platform
