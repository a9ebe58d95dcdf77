#pragma once
#include <optional>

#include "platform/math/Math.h"

namespace platform {

class Camera;
class RectTransform;

// Where a world point shows in a camera's picture, for interface elements that follow objects
// (floating health bars, pointers at units).
struct WorldScreenPoint {
  Vector2 position{0.0f};  // pixels of the camera's target, x right, y up
  float depth = 0;         // distance in front of the camera along its forward
  bool inFront = false;    // behind the camera the position means nothing: hide the element
  bool onScreen = false;   // in front and inside the target's pixels
};

WorldScreenPoint WorldToScreenPoint(const Camera& camera, const Vector3& world);

// The anchored position that puts an element's pivot on a screen point, through its parent's
// layout, canvas scale and scale animations.
Vector2 AnchoredPositionAtScreenPoint(const RectTransform& element, Vector2 screenPoint);

// The same for a world point seen by a camera; none when the point is behind the camera.
std::optional<Vector2> AnchoredPositionAtWorldPoint(const RectTransform& element, const Camera& camera,
                                                    const Vector3& world);

// The screen point at the centre of an element (where a tutorial pointer taps), or none when
// the element has no area or is not active.
std::optional<Vector2> ScreenTapPoint(const RectTransform& element);

}  // namespace platform
