#include "platform/window/FramePacer.h"

#include <algorithm>

namespace platform {

namespace {

// Smoothing of the busy time: a few frames' worth, so one slow frame does not flip the verdict.
constexpr double SMOOTHING = 0.1;
// A swap that waits for the display makes every frame last about one refresh period; frames
// that end well before it were not held back by the display.
constexpr double HONOURED_SHARE = 0.9;
// A cap within this share of the display's rate is what vertical sync gives anyway.
constexpr double SAME_RATE = 1.05;
constexpr double ASSUMED_REFRESH = 1.0 / 60.0;

}  // namespace

FramePacer::FramePacer(int fps) : _fps(std::max(0, fps)) {}

double FramePacer::SleepAfter(const Frame& frame) {
  const double busy = std::max(0.0, frame.busySeconds);
  if (!frame.visible) return std::max(0.0, 1.0 / HIDDEN_FPS - busy);
  if (_fps == 0) return 0;

  _smoothedBusy = _smoothedBusy < 0 ? busy : _smoothedBusy + SMOOTHING * (busy - _smoothedBusy);
  const double refresh = frame.refreshSeconds > 0 ? frame.refreshSeconds : ASSUMED_REFRESH;
  _vsyncHonoured = frame.vsyncRequested && _smoothedBusy >= HONOURED_SHARE * refresh;

  const double interval = 1.0 / _fps;
  if (_vsyncHonoured && interval <= refresh * SAME_RATE) return 0;
  return std::max(0.0, interval - busy);
}

}  // namespace platform
