/*
 * Computes where interface elements lie, in layout units and in pixels. PlaceInCanvas gathers an
 * object's ancestors up to the canvas, then runs PlaceElement from the outermost inwards, so that
 * a parent's placement is ready before its child needs it. Nothing is cached: ScreenRect and Size
 * walk the parents again on every call.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Screen.h"

namespace platform {

PLATFORM_COMPONENT(RectTransform);

void RectTransform::Describe(Reflect<RectTransform>& r) {
  r.Field("_anchorMin", &RectTransform::_anchorMin);
  r.Field("_anchorMax", &RectTransform::_anchorMax);
  r.Field("_pivot", &RectTransform::_pivot);
  r.Field("_anchoredPosition", &RectTransform::_anchoredPosition);
  r.Field("_sizeDelta", &RectTransform::_sizeDelta);
}

void RectTransform::SetStretch() {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _sizeDelta = {0, 0};
  _anchoredPosition = {0, 0};
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
  const Vector2 anchorLow = parent.min() + parent.size() * _anchorMin;
  const Vector2 anchorHigh = parent.min() + parent.size() * _anchorMax;
  const Vector2 size = (anchorHigh - anchorLow) + _sizeDelta;
  // The pivot is placed first and the rectangle hung around it. In a 200x100 parent at the origin,
  // centred anchors and pivot with a 100x100 size delta give pivot (100, 50) and corner (50, 0).
  const Vector2 pivotAt = glm::mix(anchorLow, anchorHigh, _pivot) + _anchoredPosition;
  const Vector2 min = pivotAt - size * _pivot;
  return {min.x, min.y, size.x, size.y};
}

UiMapping RectTransform::OwnScale(const Rect& layout) const {
  const Vector3 s = transform().localScale();
  const Vector2 scale{s.x, s.y};
  // The offset keeps the pivot still: with the pivot at 50 and scale 2 it is -50, and 50 * 2 - 50
  // is 50 again.
  const Vector2 pivotAt = layout.min() + layout.size() * _pivot;
  // p -> pivot + (p - pivot) * scale
  return {scale, pivotAt - pivotAt * scale};
}

UiPlacement PlaceElement(const GameObject& object, const UiPlacement& parent) {
  UiPlacement p;
  if (auto* rect = object.GetComponent<RectTransform>()) {
    p.layout = rect->LayoutIn(parent.layout);
    // The own scale applies before the parent's mapping, and children inherit both; the layout
    // rectangle itself stays unscaled.
    p.toScreen = parent.toScreen.Then(rect->OwnScale(p.layout));
  } else {
    p.layout = parent.layout;
    p.toScreen = parent.toScreen;
  }
  p.screen = p.toScreen.Apply(p.layout);
  return p;
}

UiPlacement PlaceInCanvas(const GameObject& object) {
  Canvas* canvas = Canvas::RootOf(object);
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // The canvas's own object is left out because its Placement starts the chain.
    if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    chain.push_back(&t->gameObject());
  }
  UiPlacement placement;
  if (canvas) {
    placement = canvas->Placement();
  } else {
    placement.layout = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    placement.screen = placement.layout;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = PlaceElement(**it, placement);
  return placement;
}

Rect RectTransform::ScreenRect() const { return PlaceInCanvas(gameObject()).screen; }

Vector2 RectTransform::Size() const { return PlaceInCanvas(gameObject()).layout.size(); }

}  // namespace platform
