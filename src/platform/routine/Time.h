#pragma once

namespace platform {

// The game clock. Set by the engine's frame loop; read by everything else.
class Time {
 public:
  static float time() { return static_cast<float>(_time); }
  static double timeAsDouble() { return _time; }
  // Inside fixed steps this is the fixed step, as behaviours expect.
  static float deltaTime() { return _inFixedStep ? FIXED_STEP : _deltaTime; }
  static float unscaledDeltaTime() { return _deltaTime; }
  static float fixedDeltaTime() { return FIXED_STEP; }
  static long frameCount() { return _frameCount; }
  static bool inFixedStep() { return _inFixedStep; }

  static constexpr float FIXED_STEP = 0.02f;

 private:
  friend class Engine;
  friend struct TimeTestAccess;  // tests and benchmarks that drive the clock by hand
  static void Reset() { _time = 0; _deltaTime = 0; _frameCount = 0; _inFixedStep = false; }
  static void BeginFrame(double time, float delta) { _time = time; _deltaTime = delta; ++_frameCount; }
  static void SetTime(double t) { _time = t; }
  static void SetInFixedStep(bool v) { _inFixedStep = v; }

  static inline double _time = 0;
  static inline float _deltaTime = 0;
  static inline long _frameCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace platform
