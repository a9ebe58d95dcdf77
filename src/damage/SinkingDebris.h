#pragma once
#include "platform/core/Behaviour.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// A loose piece of broken scenery that lies where it fell for a while, then sinks into the
// ground and is gone, so a long battle does not pile up bodies.
class SinkingDebris : public platform::Behaviour {
 public:
  static constexpr float DEFAULT_DELAY = 4.0f;
  static constexpr float DEFAULT_SINK_DURATION = 1.5f;
  static constexpr float DEFAULT_DEPTH = 2.5f;

  static void Describe(platform::Reflect<SinkingDebris>& r);
  void Update() override;

  // Seconds lying still before sinking, seconds of sinking, and how far down it goes.
  void Setup(float delay, float sinkDuration, float depth);
  bool IsSinking() const { return _sinking; }

 private:
  void BeginSinking();

  float _delay = DEFAULT_DELAY;
  float _sinkDuration = DEFAULT_SINK_DURATION;
  float _depth = DEFAULT_DEPTH;
  float _age = 0.0f;
  bool _sinking = false;
  bool _gone = false;
};

}  // namespace fortfire
