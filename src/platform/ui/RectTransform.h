#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

template <class T> class Reflect;

// A 2D mapping p -> p * scale + offset, from a canvas's layout space to screen pixels.
struct UiMapping {
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
  Vector2 Apply(Vector2 p) const { return p * scale + offset; }
  Rect Apply(const Rect& r) const { return Rect::FromMinMax(Apply(r.min()), Apply(r.max())); }
  UiMapping Then(const UiMapping& inner) const {  // this after inner
    return {scale * inner.scale, scale * inner.offset + offset};
  }
};

// The rectangle of an interface element inside its parent's rectangle, in canvas units. It
// lives beside the object's Transform; the Transform's local scale scales the element about
// its pivot (scale animations), its position and rotation are not used by the interface.
class RectTransform final : public Component {
 public:
  static void Describe(Reflect<RectTransform>& r);

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  void SetPivot(Vector2 v) { _pivot = v; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
  // Stretches over the whole parent.
  void SetStretch();

  // This element's rectangle inside `parent` (both in the same layout space).
  Rect LayoutIn(const Rect& parent) const;
  // The local scale about the pivot of `layout`, as a mapping of layout space.
  UiMapping OwnScale(const Rect& layout) const;

  // Where the element is on screen now, in pixels, following its parents up to the canvas.
  Rect ScreenRect() const;
  // Its size in canvas units (before any local scale).
  Vector2 Size() const;

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};
};

// Layout of one element within its canvas: the element's rect in layout space and the mapping
// to screen pixels of its children's layout space.
struct UiPlacement {
  Rect layout;         // canvas units
  UiMapping toScreen;  // maps layout space (including this element's own scale) to pixels
  Rect screen;         // the element's rect in pixels
};

// Where an object is within its outermost canvas (the screen when there is none).
UiPlacement PlaceInCanvas(const GameObject& object);
// Places an element given its parent's placement (objects without a RectTransform fill their
// parent).
UiPlacement PlaceElement(const GameObject& object, const UiPlacement& parent);

}  // namespace platform
