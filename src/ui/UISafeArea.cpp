#include "ui/UISafeArea.h"

#include "platform/data/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/window/Screen.h"

namespace fortfire {

PLATFORM_COMPONENT(UISafeArea);

void UISafeArea::Awake() {
  _rectTransform.Reset(GetComponent<platform::RectTransform>());
  Fit();
}

void UISafeArea::Fit() {
  platform::RectTransform* rect = _rectTransform.Get();
  if (!rect) return;
  const platform::Rect area = platform::SafeArea::Get();
  const platform::Vector2 screen(static_cast<float>(platform::Screen::width()),
                                 static_cast<float>(platform::Screen::height()));
  rect->SetAnchorMin(area.min() / screen);
  rect->SetAnchorMax(area.max() / screen);
}

}  // namespace fortfire
