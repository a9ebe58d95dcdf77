/*
 * Clamps each side separately, so 0 by 700 becomes 1 by 700.
 */
#include "platform/window/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

}  // namespace platform
