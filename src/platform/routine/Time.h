#pragma once
#include <cmath>

namespace platform {

// The game clock. Set by the engine's frame loop; read by everything else.
//
// The clock runs at the time scale: at 0.5 the game plays at half speed, at 0 it stands still
// (routines, tweens, fixed steps, physics, animators and particles all follow it). The real
// clock beside it never slows: it is for what must keep moving while the game is paused, such
// as the interface's own animations.
class Time {
 public:
  static float time() { return static_cast<float>(_time); }
  static double timeAsDouble() { return _time; }
  // Inside fixed steps this is the fixed step, as behaviours expect.
  static float deltaTime() { return _inFixedStep ? FIXED_STEP : _deltaTime; }
  static float fixedDeltaTime() { return FIXED_STEP; }
  static long frameCount() { return _frameCount; }
  static bool inFixedStep() { return _inFixedStep; }

  // The real clock: seconds and this frame's seconds at any time scale.
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static double unscaledTimeAsDouble() { return _unscaledTime; }
  static float unscaledDeltaTime() { return _unscaledDeltaTime; }

  static float timeScale() { return _timeScale; }
  // From the next frame on. Negative and non-finite scales are taken as 0 (stopped).
  static void SetTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

  static constexpr float FIXED_STEP = 0.02f;

 private:
  friend class Engine;
  friend struct TimeTestAccess;  // tests and benchmarks that drive the clock by hand
  static void Reset() {
    _time = 0;
    _deltaTime = 0;
    _unscaledTime = 0;
    _unscaledDeltaTime = 0;
    _timeScale = 1;
    _frameCount = 0;
    _inFixedStep = false;
  }
  // A frame of the game clock and of the real clock.
  static void BeginFrame(double time, float delta, double unscaledTime, float unscaledDelta) {
    _time = time;
    _deltaTime = delta;
    _unscaledTime = unscaledTime;
    _unscaledDeltaTime = unscaledDelta;
    ++_frameCount;
  }
  // A frame at time scale 1, where both clocks agree.
  static void BeginFrame(double time, float delta) { BeginFrame(time, delta, time, delta); }
  static void SetTime(double t) { _time = t; }
  static void SetInFixedStep(bool v) { _inFixedStep = v; }

  static inline double _time = 0;
  static inline float _deltaTime = 0;
  static inline double _unscaledTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline float _timeScale = 1;
  static inline long _frameCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace platform
