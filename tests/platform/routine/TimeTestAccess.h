#pragma once
// The game clock's engine-side setters, for tests (and benchmarks) that drive routines, voices
// or timestamps without an engine's frame loop.
#include "platform/routine/Time.h"

namespace platform {

struct TimeTestAccess {
  static void Reset() { Time::Reset(); }
  static void BeginFrame(double time, float delta) { Time::BeginFrame(time, delta); }
  static void SetTime(double t) { Time::SetTime(t); }
};

}  // namespace platform
