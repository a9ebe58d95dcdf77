#pragma once
#include <functional>
#include <memory>

#include "effects/AnimationProperties.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"
#include "tutorial/ITutorialPointer.h"
#include "ui/UIPanel.h"

namespace platform {
class Animator;
class Camera;
class Canvas;
class RectTransform;
class Tween;
}  // namespace platform

namespace fortfire {

// The tutorial's finger on the main canvas. It glides to a point and presses there, or mimes
// a drag between two world points (to the start, press, slide to the end, lift, rest a second)
// until it is told to stop.
class TutorialPointer : public UIPanel, public ITutorialPointer {
 public:
  static void Describe(platform::Reflect<TutorialPointer>& r);

  static constexpr const char* ANIMATOR_CLICK_BOOL = "Click";
  static constexpr const char* ANIMATOR_DRAG_BOOL = "Drag";
  static constexpr float DRAG_REST = 1.0f;

  void Awake() override;

  bool TryShow(bool animation) override { return UIPanel::TryShow(animation); }
  bool TryHide(bool animation) override;
  void MoveToPosition(const platform::Vector3& position, std::function<void()> callback, bool dragging) override;
  void MoveToElement(const platform::RectTransform& element, std::function<void()> callback) override;
  void SetClickAnimation(bool active) override;
  void PlayDragAnimation(const platform::Vector3& beginPoint, const platform::Vector3& endPoint) override;
  void TryStopDragAnimation() override;

  // The first enabled camera that shows `position` in front of it, inside its picture.
  static platform::Camera* GetPositionCamera(const platform::Vector3& position);

  bool IsDragging() const { return static_cast<bool>(_dragRoutine); }
  bool IsClicking() const;
  bool IsDragPose() const;
  platform::Vector2 FingerPosition() const;

  // Scene set-up from code (tests).
  void SetFinger(platform::RectTransform* finger, platform::Animator* animator);
  void SetMoveAnimation(const AnimationProperties& properties) { _moveAnimation = properties; }

 private:
  void GlideTo(platform::Vector2 anchored, std::function<void()> callback);
  // Glides to where a camera shows `position`; false, leaving the finger, when none does.
  bool TryGlideToWorld(const platform::Vector3& position, std::function<void()> callback = nullptr);
  // Ends a mime and forgets its handle; any move under way still glides to its end, but its
  // arrival does nothing any more.
  void StopDrag();
  platform::Routine DragRoutine();
  void SetDragAnimation(bool active);

  platform::Ref<platform::RectTransform> _movingFinger;
  AnimationProperties _moveAnimation{0.5f, platform::Ease::OutQuad, 1.7f};
  platform::Ref<platform::Animator> _animator;
  platform::Ref<platform::Canvas> _canvas;
  platform::RoutineHandle _dragRoutine;
  platform::Vector3 _dragBeginPoint{0.0f};
  platform::Vector3 _dragEndPoint{0.0f};
  std::shared_ptr<platform::Tween> _moveTween;
  // Counts the moves: an arrival of an older move than the last one calls nothing back.
  long _moveNumber = 0;
};

}  // namespace fortfire
