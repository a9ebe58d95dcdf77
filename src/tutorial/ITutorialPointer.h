#pragma once
#include <functional>

#include "platform/math/Math.h"

namespace platform { class RectTransform; }

namespace fortfire {

// The finger the lessons show: it glides to a point and presses there, or mimes a drag between
// two points until told to stop. The interface's pointer implements it.
class ITutorialPointer {
 public:
  virtual ~ITutorialPointer() = default;

  virtual bool TryShow(bool animation) = 0;
  virtual bool TryHide(bool animation) = 0;
  // Glides to where a camera shows the world `position`; `callback` (may be empty) runs on
  // arrival. A point no camera shows in front of it leaves the finger where it is and never
  // calls back. A move that is not part of a drag ends a drag mime first.
  virtual void MoveToPosition(const platform::Vector3& position, std::function<void()> callback, bool dragging) = 0;
  // Glides to the centre of an interface element's rect on screen; the same rules otherwise.
  virtual void MoveToElement(const platform::RectTransform& element, std::function<void()> callback) = 0;
  virtual void SetClickAnimation(bool active) = 0;
  virtual void PlayDragAnimation(const platform::Vector3& beginPoint, const platform::Vector3& endPoint) = 0;
  virtual void TryStopDragAnimation() = 0;
};

}  // namespace fortfire
