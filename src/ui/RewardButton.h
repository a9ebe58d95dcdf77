#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
template <class T> class Reflect;
class Button;
}  // namespace platform

namespace fortfire {

// Greys out a button for a rewarded action while no rewarded ad is loaded, polling the ad
// service. With Refresh off (the action is free) it always shows the available look.
class RewardButton : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<RewardButton>& r);

  void Start() override;

  bool Refresh() const { return _refresh; }
  void SetRefresh(bool value) { _refresh = value; }
  bool HasAdState() const { return _hasAdState; }

 private:
  platform::Routine Poll();
  void ShowLook(bool available);

  platform::Ref<platform::Button> _button;
  platform::Ref<platform::GameObject> _defaultContent;
  platform::Ref<platform::GameObject> _loading;
  float _refreshRate = 0.5f;
  bool _refresh = true;
  bool _hasAdState = false;
};

}  // namespace fortfire
