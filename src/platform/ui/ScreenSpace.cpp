/*
 * Converts between world points, screen pixels and anchored positions. The world variant projects
 * through the camera and hands the pixel position to AnchoredPositionAtScreenPoint, which runs the
 * parent's placement backwards. Camera pixels are used as screen pixels there without conversion.
 */
#include "platform/ui/ScreenSpace.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

namespace platform {

WorldScreenPoint WorldToScreenPoint(const Camera& camera, const Vector3& world) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  WorldScreenPoint out;
  out.position = {p.x, p.y};
  out.depth = p.z;
  out.inFront = p.z > 0;
  out.onScreen = out.inFront && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(camera.pixelWidth()) &&
                 p.y <= static_cast<float>(camera.pixelHeight());
  return out;
}

Vector2 AnchoredPositionAtScreenPoint(const RectTransform& element, Vector2 screenPoint) {
  const Transform* parentTransform = element.transform().parent();
  UiPlacement parent;
  if (parentTransform) {
    parent = PlaceInCanvas(parentTransform->gameObject());
  } else {
    // A root element lies on the screen itself.
    parent.layout = parent.screen = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  // The parent's mapping to pixels is a scale and an offset; undo it.
  const UiMapping& m = parent.toScreen;
  // A parent scaled to zero on an axis has no inverse, so 1 stands in to avoid dividing by zero.
  const Vector2 scale(m.scale.x != 0 ? m.scale.x : 1.0f, m.scale.y != 0 ? m.scale.y : 1.0f);
  const Vector2 layoutPoint = (screenPoint - m.offset) / scale;
  const Rect& area = parent.layout;
  const Vector2 anchorLow = area.min() + area.size() * element.anchorMin();
  const Vector2 anchorHigh = area.min() + area.size() * element.anchorMax();
  // Solves RectTransform::LayoutIn for the anchored position, so the two must change together.
  // With parent scale 2 and no offset, pixel (300, 200) is layout point (150, 100); centred
  // anchors in a 200x100 parent at the origin leave (50, 50).
  return layoutPoint - glm::mix(anchorLow, anchorHigh, element.pivot());
}

std::optional<Vector2> AnchoredPositionAtWorldPoint(const RectTransform& element, const Camera& camera,
                                                    const Vector3& world) {
  const WorldScreenPoint p = WorldToScreenPoint(camera, world);
  // Only depth is tested, so a point in front but outside the picture still gets a position.
  if (!p.inFront) return std::nullopt;
  return AnchoredPositionAtScreenPoint(element, p.position);
}

std::optional<Vector2> ScreenTapPoint(const RectTransform& element) {
  if (!element.gameObject().activeInHierarchy()) return std::nullopt;
  const Rect r = element.ScreenRect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return r.center();
}

}  // namespace platform
