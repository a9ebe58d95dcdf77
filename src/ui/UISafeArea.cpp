/*
 * Turns the safe area from pixels into fractions of the screen and applies them as anchors. Awake
 * looks up the targets before the first fit, and Update compares the current screen size with the
 * last fitted one, so a fit runs only after a change.
 */
#include "ui/UISafeArea.h"

#include <algorithm>

#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/window/Screen.h"

namespace fortfire {

PLATFORM_COMPONENT(UISafeArea);

namespace {

platform::Vector2 ScreenSize() {
  return {static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())};
}

}  // namespace

void UISafeArea::Awake() {
  _rectTransform.Reset(GetComponent<platform::RectTransform>());
  _canvas.Reset(GetComponent<platform::Canvas>());
  Fit();
}

void UISafeArea::Update() {
  if (ScreenSize() != _fittedScreen) Fit();
}

void UISafeArea::Fit() {
  const platform::Vector2 screen = ScreenSize();
  // Recorded even when the size is unusable, so a zero-sized window is not retried every frame;
  // the next real size differs and triggers a fit.
  _fittedScreen = screen;
  if (screen.x <= 0 || screen.y <= 0) return;
  const platform::Rect area = platform::SafeArea::Get();
  platform::Vector2 min = area.min();
  // Nothing a player must press may sit under the banner along the bottom edge.
  min.y = std::max(min.y, platform::Ads().BannerPixelHeight());
  const platform::Vector2 max = area.max();
  if (auto* canvas = _canvas.Get()) {
    // For example, a bottom edge at 100 pixels on a screen 2000 high gives a lower anchor of 0.05.
    canvas->SetLayoutAnchors(min / screen, max / screen);
    return;
  }
  if (auto* rect = _rectTransform.Get()) {
    rect->SetAnchorMin(min / screen);
    rect->SetAnchorMax(max / screen);
  }
}

}  // namespace fortfire
