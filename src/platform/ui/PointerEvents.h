#pragma once
#include "platform/math/Math.h"

namespace platform {

class GameObject;

// What a pointer handler learns about the pointer (screen pixels, x right, y up).
struct PointerEventData {
  Vector2 position{0};
  Vector2 delta{0};          // movement since the last event of this press
  Vector2 pressPosition{0};  // where the press began
  GameObject* pointerPress = nullptr;           // the object that took the press, if any
  GameObject* pointerCurrentRaycast = nullptr;  // the topmost raycast target under the pointer
  bool dragging = false;
};

// Pointer handlers: behaviours that implement these receive the events of the interface event
// system. An event goes to the topmost raycast target under the pointer and bubbles up its
// parents to the first object with a handler for it; every handler on that object is called.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Sent when the pointer is released over the object that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent on every move of a press, to the drag handler found at the press.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace platform
