#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { class RectTransform; }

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
