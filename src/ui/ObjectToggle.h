/*
 * Declares a toggle whose state is seen as one of two objects being active, set either by
 * reflection or by Setup.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "ui/Toggle.h"

namespace fortfire {

// Shows one object when on and another when off.
class ObjectToggle : public Toggle {
 public:
  static void Describe(platform::Reflect<ObjectToggle>& r);
  // Only stores the pair; neither object changes until OnActive or OnDisabled next runs.
  void Setup(platform::GameObject* activeObject, platform::GameObject* disabledObject) {
    _activeObject.Reset(activeObject);
    _disabledObject.Reset(disabledObject);
  }

 protected:
  void OnActive() override;
  void OnDisabled() override;

 private:
  void Show(bool active);

  platform::Ref<platform::GameObject> _activeObject;
  platform::Ref<platform::GameObject> _disabledObject;
};

}  // namespace fortfire
