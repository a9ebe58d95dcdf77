#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

template <class T> class Reflect;

// A second place for an element on screens wider than they are tall: its rect takes the wide
// position and size there, and goes back to the ones it was given in the data on a tall screen.
// The screen's shape is looked at as the element wakes and on every frame, so a window turned
// or resized moves it at once.
class WidePlacement : public Behaviour {
 public:
  static void Describe(Reflect<WidePlacement>& r);

  void Awake() override;
  void Update() override;

  void SetWide(Vector2 anchoredPosition, Vector2 sizeDelta) {
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    _applied = Shape::Unknown;
  }

 private:
  enum class Shape { Unknown, Tall, Wide };
  void Apply();

  Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};
  Vector2 _tallPosition{0, 0};
  Vector2 _tallSize{100, 100};
  bool _tallKnown = false;
  Shape _applied = Shape::Unknown;
};

}  // namespace platform
