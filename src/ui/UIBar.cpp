/*
 * Keeps the clamped fill value and, when it changes, has the subclass redraw before listeners are
 * told.
 */
#include "ui/UIBar.h"

#include <algorithm>

#include "platform/data/Reflect.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

void UIBar::SetFillImage(platform::UiImage* image) { _fillImage.Reset(image); }

void UIBar::Describe(platform::Reflect<UIBar>& r) {
  r.Base<UIPanel>();
  r.Field("_fillImage", &UIBar::_fillImage);
  r.Field("_animations", &UIBar::_animations);
  r.Property("FillAmount", &UIBar::FillAmount);
}

void UIBar::SetFillAmount(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping: on a full bar, 1.5 becomes 1 and returns here without an event.
  if (value == _fillAmount) return;
  _fillAmount = value;
  RefreshImage();
  OnFillChangedEvent.Raise();
}

}  // namespace fortfire
