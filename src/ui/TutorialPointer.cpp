#include "ui/TutorialPointer.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"

namespace fortfire {

PLATFORM_COMPONENT(TutorialPointer);

void TutorialPointer::Describe(platform::Reflect<TutorialPointer>& r) {
  r.Base<UIPanel>();
  r.Field("_movingFinger", &TutorialPointer::_movingFinger);
  r.Field("_moveAnimation", &TutorialPointer::_moveAnimation);
  r.Field("_animator", &TutorialPointer::_animator);
  r.Property("IsDragging", &TutorialPointer::IsDragging);
  r.Property("IsClicking", &TutorialPointer::IsClicking);
  r.Property("IsDragPose", &TutorialPointer::IsDragPose);
  r.Property("FingerPosition", &TutorialPointer::FingerPosition);
  r.Check([](const TutorialPointer& p, platform::Checker& c) {
    if (!p._movingFinger) c.Fail("_movingFinger", "names no interface element: the finger would not move");
    if (!(p._moveAnimation.Duration() >= 0.0f)) c.Fail("_moveAnimation/_duration", "must be 0 or more");
  });
}

void TutorialPointer::SetFinger(platform::RectTransform* finger, platform::Animator* animator) {
  _movingFinger.Reset(finger);
  _animator.Reset(animator);
}

void TutorialPointer::Awake() { _canvas = GetComponentInParent<platform::Canvas>(); }

bool TutorialPointer::TryHide(bool animation) {
  StopDrag();
  SetClickAnimation(false);
  return UIPanel::TryHide(animation);
}

platform::Camera* TutorialPointer::GetPositionCamera(const platform::Vector3& position) {
  for (platform::Camera* camera : platform::Camera::allCameras()) {
    // A camera drawing into a picture (a preview) does not show the point on the screen.
    if (camera->targetTexture()) continue;
    const platform::Vector3 viewport = camera->WorldToViewportPoint(position);
    // Behind the camera the viewport point is mirrored: it means nothing.
    if (viewport.z <= 0.0f) continue;
    if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) return camera;
  }
  return nullptr;
}

void TutorialPointer::MoveToPosition(const platform::Vector3& position, std::function<void()> callback, bool dragging) {
  if (!dragging) StopDrag();
  TryGlideToWorld(position, std::move(callback));
}

bool TutorialPointer::TryGlideToWorld(const platform::Vector3& position, std::function<void()> callback) {
  auto* finger = _movingFinger.Get();
  platform::Camera* camera = GetPositionCamera(position);
  if (!finger || !camera) return false;
  auto anchored = platform::AnchoredPositionAtWorldPoint(*finger, *camera, position);
  if (!anchored) return false;
  GlideTo(*anchored, std::move(callback));
  return true;
}

void TutorialPointer::MoveToElement(const platform::RectTransform& element, std::function<void()> callback) {
  StopDrag();
  auto* finger = _movingFinger.Get();
  if (!finger) return;
  auto tap = platform::ScreenTapPoint(element);
  if (!tap) return;
  GlideTo(platform::AnchoredPositionAtScreenPoint(*finger, *tap), std::move(callback));
}

void TutorialPointer::GlideTo(platform::Vector2 anchored, std::function<void()> callback) {
  auto* finger = _movingFinger.Get();
  if (!finger) return;
  const long move = ++_moveNumber;
  // A new move takes over from one under way; the older one's arrival never comes.
  if (_moveTween) _moveTween->Kill(false);
  auto tween = platform::DOAnchorPos(*finger, anchored, _moveAnimation.Duration());
  tween->SetEase(_moveAnimation.Ease(), _moveAnimation.EaseOvershoot());
  platform::Ref<TutorialPointer> self(this);
  tween->OnComplete([self, move, callback = std::move(callback)] {
    auto* pointer = self.Get();
    if (!pointer || pointer->_moveNumber != move) return;
    if (callback) callback();
  });
  _moveTween = tween;
}

void TutorialPointer::SetClickAnimation(bool active) {
  if (auto* animator = _animator.Get()) animator->SetBool(ANIMATOR_CLICK_BOOL, active);
}

void TutorialPointer::SetDragAnimation(bool active) {
  if (auto* animator = _animator.Get()) animator->SetBool(ANIMATOR_DRAG_BOOL, active);
}

bool TutorialPointer::IsClicking() const {
  auto* animator = _animator.Get();
  return animator && animator->GetBool(ANIMATOR_CLICK_BOOL);
}

bool TutorialPointer::IsDragPose() const {
  auto* animator = _animator.Get();
  return animator && animator->GetBool(ANIMATOR_DRAG_BOOL);
}

platform::Vector2 TutorialPointer::FingerPosition() const {
  auto* finger = _movingFinger.Get();
  return finger ? finger->anchoredPosition() : platform::Vector2(0.0f);
}

void TutorialPointer::PlayDragAnimation(const platform::Vector3& beginPoint, const platform::Vector3& endPoint) {
  StopDrag();
  SetClickAnimation(false);
  _dragBeginPoint = beginPoint;
  _dragEndPoint = endPoint;
  _dragRoutine = StartAsync(DragRoutine());
}

void TutorialPointer::TryStopDragAnimation() {
  if (!_dragRoutine) return;
  StopDrag();
  SetDragAnimation(false);
}

void TutorialPointer::StopDrag() {
  if (!_dragRoutine) return;
  StopRoutine(_dragRoutine);
  _dragRoutine = {};
  // The glide under way finishes, but its arrival must not press or lift the finger.
  ++_moveNumber;
}

platform::Routine TutorialPointer::DragRoutine() {
  // One loop, one handle: each cycle is twice the move plus a rest. The poses change when the
  // waits (as long as the glides) end, not on the glides' arrivals: in the frame where both fall
  // due the next glide would take over first and the arrival would never come.
  while (true) {
    const float move = _moveAnimation.Duration();
    const bool toBegin = TryGlideToWorld(_dragBeginPoint);
    co_await platform::WaitForSeconds(move);
    if (toBegin) SetDragAnimation(true);
    const bool toEnd = TryGlideToWorld(_dragEndPoint);
    co_await platform::WaitForSeconds(move);
    if (toEnd) SetDragAnimation(false);
    co_await platform::WaitForSeconds(DRAG_REST);
  }
}

}  // namespace fortfire
