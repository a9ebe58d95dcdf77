#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/EnumNames.h"
#include "platform/ui/RectTransform.h"

namespace platform {

template <class T> class Reflect;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
PLATFORM_ENUM_NAMES(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

// How a canvas that scales with the screen follows a screen of another shape than its reference:
// by a blend of width and height (`_matchWidthOrHeight`), by the smaller ratio so the whole
// reference layout fits on screen (Expand: a phone narrower than the reference still shows
// every button whole), or by the larger one so the layout fills the screen (Shrink).
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand, Shrink };
PLATFORM_ENUM_NAMES(CanvasScreenMatch, "MatchWidthOrHeight", "Expand", "Shrink")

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
  void SetScreenMatch(CanvasScreenMatch match) { _screenMatch = match; }
  // The factor used in ConstantPixelSize mode.
  void SetConstantScaleFactor(float factor) { _scaleFactor = factor; }

  // The part of the screen its elements are laid out in, as fractions of the screen (0..1 on
  // each axis); the whole screen unless set. A frame that keeps clear of notches or an ad
  // strip sets it; the scale factor still follows the whole screen.
  void SetLayoutAnchors(Vector2 min, Vector2 max);
  Vector2 layoutAnchorMin() const { return _layoutMin; }
  Vector2 layoutAnchorMax() const { return _layoutMax; }

  // The canvas's own placement: its layout part of the screen.
  UiPlacement Placement() const;
  // The outermost canvas above (or on) an object, or null.
  static Canvas* RootOf(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;
  long registrationOrder() const { return _registrationOrder; }

 private:
  CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{540, 960};
  CanvasScreenMatch _screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
  float _matchWidthOrHeight = 0;
  float _scaleFactor = 1;
  int _sortOrder = 0;
  Vector2 _layoutMin{0, 0};
  Vector2 _layoutMax{1, 1};
  long _registrationOrder = 0;
};

}  // namespace platform
