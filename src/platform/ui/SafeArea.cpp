/*
 * Returns the area that was set, otherwise the current full screen size.
 */
#include "platform/ui/SafeArea.h"

#include "platform/window/Screen.h"

namespace platform {

Rect SafeArea::Get() {
  if (_area) return *_area;
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace platform
