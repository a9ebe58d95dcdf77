#pragma once
#include <optional>

#include "platform/ui/Rect.h"

namespace platform {

// The part of the screen free of notches and rounded corners, in pixels (origin bottom left).
// The whole screen unless a backend or a test says otherwise.
class SafeArea {
 public:
  static Rect Get();
  static void Set(const Rect& area) { _area = area; }
  static void Reset() { _area.reset(); }

 private:
  static inline std::optional<Rect> _area;
};

}  // namespace platform
