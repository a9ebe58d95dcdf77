#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

template <class T> class Reflect;

class UiDrawList;
struct UiElement;

// Something the interface draws in its rectangle, with a colour; it can be the target of the
// pointer's raycasts.
class Graphic : public Behaviour {
 public:
  static void Describe(Reflect<Graphic>& r);

  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float alpha() const { return _color.a; }
  void SetAlpha(float a) { _color.a = a; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }
  // A multiplier applied over the colour (buttons tint their graphic on press).
  const Color& tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }

  // The colour drawn, with the tint and the alpha of the groups above.
  Color DrawColor(float groupAlpha) const;
  // Adds this graphic's triangles for its place on screen.
  virtual void Fill(UiDrawList& list, const UiElement& element) = 0;

 private:
  Color _color{1, 1, 1, 1};
  Color _tint{1, 1, 1, 1};
  bool _raycastTarget = true;
};

}  // namespace platform
