/*
 * Works out how many screen pixels one canvas unit covers and, from that, the rectangle in which a
 * canvas lays out its elements. Placement recomputes both from the current screen size on each
 * call, so no cached value needs refreshing after a resize. Enabling and disabling add the canvas
 * to the interface system and remove it.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace platform {

PLATFORM_COMPONENT(Canvas);

void Canvas::Describe(Reflect<Canvas>& r) {
  r.Field("_scaleMode", &Canvas::_scaleMode);
  r.Field("_referenceResolution", &Canvas::_referenceResolution);
  r.Field("_screenMatchMode", &Canvas::_screenMatch);
  r.Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight);
  r.Field("_scaleFactor", &Canvas::_scaleFactor);
  r.Field("_sortOrder", &Canvas::_sortOrder);
  r.Property("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::scaleFactor() const {
  // Zero or a negative factor counts as 1, since Placement divides by the result.
  if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1.0f;
  // At least 1, so that the ratios below never divide by zero.
  const float refW = std::max(1.0f, _referenceResolution.x);
  const float refH = std::max(1.0f, _referenceResolution.y);
  // Blending in log space keeps the match symmetric for screens larger and smaller than the
  // reference.
  const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
  const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
  switch (_screenMatch) {
    case CanvasScreenMatch::Expand: return std::exp2(std::min(logW, logH));
    case CanvasScreenMatch::Shrink: return std::exp2(std::max(logW, logH));
    case CanvasScreenMatch::MatchWidthOrHeight: break;
  }
  const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
  // With a 540x960 reference and a 1080x480 screen the logs are 1 and -1: a match of 0 gives 2, 1
  // gives 0.5, and 0.5 gives exactly 1.
  return std::exp2(logW + (logH - logW) * match);
}

UiPlacement Canvas::Placement() const {
  const float factor = scaleFactor();
  UiPlacement p;
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Fractions become pixels, then canvas units. On a 1080x1920 screen with factor 2 and anchors
  // (0, 0) to (1, 0.9), the layout is 540x864 units and p.screen is 1080x1728 pixels.
  const Vector2 min = screen * _layoutMin / factor;
  const Vector2 max = screen * _layoutMax / factor;
  p.layout = Rect::FromMinMax(min, max);
  p.toScreen = {Vector2(factor), Vector2(0)};
  p.screen = p.toScreen.Apply(p.layout);
  return p;
}

void Canvas::SetLayoutAnchors(Vector2 min, Vector2 max) {
  min = glm::clamp(min, Vector2(0), Vector2(1));
  max = glm::clamp(max, Vector2(0), Vector2(1));
  // An empty or inverted part would lay everything out at a point: keep the whole screen.
  if (max.x <= min.x || max.y <= min.y) {
    min = Vector2(0);
    max = Vector2(1);
  }
  _layoutMin = min;
  _layoutMax = max;
}

// Walks to the top without stopping at the first match, so the last canvas found, the outermost,
// is returned.
Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::OnEnable() {
  if (auto* engine = Engine::Current())
    if (auto* ui = engine->GetModule<UiSystem>()) _registrationOrder = ui->Register(*this);
}

void Canvas::OnDisable() {
  // The engine or its interface system may be absent here; then there is nothing to leave.
  if (auto* engine = Engine::Current())
    if (auto* ui = engine->GetModule<UiSystem>()) ui->Unregister(*this);
}

}  // namespace platform
