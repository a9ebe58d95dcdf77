#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace fortfire {

// Fits its rectangle to the screen's safe area, once, on creation.
class UISafeArea : public platform::Behaviour {
 public:
  void Awake() override;

 private:
  void Fit();

  platform::Ref<platform::RectTransform> _rectTransform;
};

}  // namespace fortfire
