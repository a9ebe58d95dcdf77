#pragma once
#include "platform/math/Math.h"

namespace fortfire {

// What a hit does to a body it reaches: the way it pushes (a unit vector, or zero when it does
// not push at all) and how hard (the shot kind's force, faded with distance for a blast).
struct Blow {
  platform::Vector3 direction{0.0f};
  float strength = 0.0f;
  // An area blast throws harder than a shot that strikes one body.
  bool blast = false;
};

}  // namespace fortfire
