#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

namespace fortfire {

// A designer-configured tween animation. Play calls its callback once when the animation ends.
class CustomAnimation : public platform::Behaviour {
 public:
  using Callback = std::function<void()>;

  virtual void Play(Callback callback) = 0;
  void Play() { Play(nullptr); }
  virtual void Stop() = 0;
};

}  // namespace fortfire
