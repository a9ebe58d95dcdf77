/*
 * Finds the cameras in use and converts points between world, viewport and screen. Cameras enter a
 * shared registry when constructed and leave it when destroyed, and the static lookups filter that
 * list. The point conversions work from the field of view, aspect and transform rather than from
 * projectionMatrix, so its field of view limits are repeated in them and must stay equal.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/window/Screen.h"

namespace platform {

PLATFORM_COMPONENT(Camera);

namespace {

// The registry also holds disabled, inactive and soon to be destroyed cameras, so lookups must
// pass through this test.
bool IsLive(const Camera* c) {
  return c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy();
}

}  // namespace

void Camera::Describe(Reflect<Camera>& r) {
  r.Field("_fieldOfView", &Camera::_fieldOfView);
  r.Field("_nearClipPlane", &Camera::_nearClipPlane);
  r.Field("_farClipPlane", &Camera::_farClipPlane);
  r.Field("_depth", &Camera::_depth);
  r.Field("_clearFlags", &Camera::_clearFlags);
  r.Field("_backgroundColor", &Camera::_backgroundColor);
  r.Field("_isMain", &Camera::_isMain);
  r.Field("_cullingMask", &Camera::_cullingMask);
  r.Field("_targetTexture", &Camera::_targetTexture);
}

Camera::Camera() { RenderRegistry<Camera>::Add(this); }
Camera::~Camera() { RenderRegistry<Camera>::Remove(this); }

// The lower limit of 1 keeps aspect() from dividing by zero on an empty texture.
int Camera::pixelWidth() const { return _targetTexture ? std::max(1, _targetTexture->width()) : Screen::width(); }
int Camera::pixelHeight() const { return _targetTexture ? std::max(1, _targetTexture->height()) : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Camera* Camera::main() {
  for (Camera* c : RenderRegistry<Camera>::All())
    if (c->_isMain && IsLive(c)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : RenderRegistry<Camera>::All())
    if (IsLive(c)) out.push_back(c);
  // A stable sort keeps cameras of equal depth in registry order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

// Scale is left out, so camera-space distances stay in world units.
Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::glViewMatrix() const {
  return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * worldToCameraMatrix();
}

// The limits keep the matrix finite: a near plane of 0.3 with a far plane of 0.1 gives a far plane
// of 0.3003.
Matrix4 Camera::projectionMatrix() const {
  const float fov = std::clamp(_fieldOfView, 0.01f, 179.0f);
  const float nearPlane = std::max(_nearClipPlane, 1e-4f);
  const float farPlane = std::max(_farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

// At distance z the view is z * tanHalf high on either side of its centre. With 60 degrees, a
// point 10 ahead and 5.77 up lands at y = 1, the top edge.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 v = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  const float tanHalf = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)) * 0.5f);
  // A point in the camera's own plane has no projection; keep the maths finite.
  const float z = std::abs(v.z) < 1e-6f ? (v.z < 0 ? -1e-6f : 1e-6f) : v.z;
  const float ndcX = v.x / (z * tanHalf * aspect());
  const float ndcY = v.y / (z * tanHalf);
  // Returns the unadjusted z; a negative one means the point is behind the camera, where x and y
  // come out mirrored.
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

// Inverse of WorldToViewportPoint; a z of 0 gives the camera's own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  const float tanHalf = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)) * 0.5f);
  const float ndcX = vp.x * 2.0f - 1.0f, ndcY = vp.y * 2.0f - 1.0f;
  const Vector3 local(ndcX * tanHalf * aspect() * vp.z, ndcY * tanHalf * vp.z, vp.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
  return ViewportToWorldPoint({p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z});
}

// The ray starts on the near plane and ignores vp.z. Its direction comes from a point at distance
// 1, so it holds even with a near plane of 0.
Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  const Vector3 eye = transform().position();
  const Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, _nearClipPlane});
  const Vector3 far = ViewportToWorldPoint({vp.x, vp.y, 1.0f});
  return Ray(onNear, far - eye);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
  return ViewportPointToRay({p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), 0.0f});
}

}  // namespace platform
