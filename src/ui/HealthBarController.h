#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"

namespace platform {
class Camera;
class CanvasGroup;
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class HealthBarsHolder;
class IAlive;
class UIBar;

// A small health bar floating above a living object. It shows when the health changes and
// hides a while after the last change, or at once on death. The bar lives under the interface's
// health bars holder and goes with its object.
class HealthBarController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<HealthBarController>& r);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  UIBar* Bar() const { return _bar.Get(); }
  float HideDelay() const { return _hideDelay; }
  void SetHideDelay(float value) { _hideDelay = value; }
  float Offset() const { return _offset; }
  void SetOffset(float value) { _offset = value; }
  // Whether the bar is placed on screen this frame (false behind the camera or without one).
  bool IsPlaced() const { return _placed; }

  // Set-up from code (tests, objects built in code): takes this bar instead of a template's.
  void SetBar(UIBar* bar);

 private:
  void OnHealthChanged();
  void ShowAndHide();
  void Refresh();
  void Hide();
  platform::Routine HideBarRoutine();
  void PlaceBar();
  platform::Camera* ViewCamera();

  platform::Prefab _healthBarTemplate;
  float _offset = 1.5f;
  float _hideDelay = 1.5f;
  platform::Container* _container = nullptr;
  platform::Ref<IAlive> _health;
  platform::Ref<UIBar> _bar;
  platform::Ref<platform::CanvasGroup> _barGroup;
  platform::Ref<platform::Camera> _camera;
  // Health set while the object comes to life (and every spawn or merge does that) is not a
  // hit: the bar listens from the end of the object's first frame.
  bool _listening = false;
  bool _placed = false;
};

}  // namespace fortfire
