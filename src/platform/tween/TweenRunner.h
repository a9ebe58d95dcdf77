#pragma once
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace platform {

class Engine;

// Steps every live tween once a frame, after Update and the routines. A tween made during a
// frame starts counting on the next one, so a one-second tween made at time T ends at T + 1.
class TweenRunner : public EngineSystem {
 public:
  explicit TweenRunner(Engine& engine) {}
  void OnAfterRoutines(float dt) override;

  // Starts stepping a tween (the tween helpers do this for every tween they make).
  void Add(const TweenPtr& tween);
  // Kills every tween bound to `target`; returns how many.
  int Kill(const Object& target, bool complete = false);
  size_t ActiveCount() const;

  // The runner of the running engine; throws when there is no engine.
  static TweenRunner& Current();

 private:
  std::vector<TweenPtr> _tweens;
};

}  // namespace platform
