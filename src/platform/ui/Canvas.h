#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/EnumNames.h"
#include "platform/ui/RectTransform.h"

namespace platform {

template <class T> class Reflect;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
PLATFORM_ENUM_NAMES(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

// The root of an on-screen interface: covers the screen, scaled from a reference resolution.
// Canvases draw in sort order (higher on top); a canvas inside another one is an ordinary
// element of the outer one.
class Canvas : public Behaviour {
 public:
  static void Describe(Reflect<Canvas>& r);

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  int sortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
  // 0 follows the width, 1 the height, in between a blend (in log space).
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
  // The factor used in ConstantPixelSize mode.
  void SetConstantScaleFactor(float factor) { _scaleFactor = factor; }

  // The canvas's own placement: the whole screen.
  UiPlacement Placement() const;
  // The outermost canvas above (or on) an object, or null.
  static Canvas* RootOf(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;
  long registrationOrder() const { return _registrationOrder; }

 private:
  CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{540, 960};
  float _matchWidthOrHeight = 0;
  float _scaleFactor = 1;
  int _sortOrder = 0;
  long _registrationOrder = 0;
};

}  // namespace platform
