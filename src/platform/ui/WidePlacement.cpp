/*
 * Switches a RectTransform between its tall and wide position and size, writing only when the
 * screen's shape changes or SetWide has reset it.
 */
#include "platform/ui/WidePlacement.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

namespace platform {

PLATFORM_COMPONENT(WidePlacement);

void WidePlacement::Describe(Reflect<WidePlacement>& r) {
  r.Field("_anchoredPosition", &WidePlacement::_anchoredPosition);
  r.Field("_sizeDelta", &WidePlacement::_sizeDelta);
}

void WidePlacement::Awake() { Apply(); }

void WidePlacement::Update() { Apply(); }

void WidePlacement::Apply() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Read once, before the first write: later the rect may hold the wide values.
  if (!_tallKnown) {
    _tallPosition = rect->anchoredPosition();
    _tallSize = rect->sizeDelta();
    _tallKnown = true;
  }
  // A square screen counts as tall.
  const Shape shape = Screen::width() > Screen::height() ? Shape::Wide : Shape::Tall;
  if (shape == _applied) return;
  _applied = shape;
  rect->SetAnchoredPosition(shape == Shape::Wide ? _anchoredPosition : _tallPosition);
  rect->SetSizeDelta(shape == Shape::Wide ? _sizeDelta : _tallSize);
}

}  // namespace platform
