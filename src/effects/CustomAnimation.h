#pragma once
#include <functional>
#include <string>

#include "effects/AnimationLoopProperties.h"
#include "effects/AnimationProperties.h"
#include "effects/TweenSequenceAnimation.h"

namespace fortfire {

// A designer-configured tween animation. Play calls its callback once when the animation
// ends; a killed or endless animation never calls it.
class CustomAnimation : public TweenSequenceAnimation {
 public:
  using Callback = std::function<void()>;
  static void Describe(platform::Reflect<CustomAnimation>& r);

  void OnEnable() override;
  virtual void Play(Callback callback) = 0;
  void Play() { Play(nullptr); }
  virtual void Stop() = 0;

  const std::string& Name() const { return _name; }
  // Set-up from code (screens built in code, tests).
  void SetProperties(const AnimationProperties& properties) { _properties = properties; }
  void SetLoop(bool loop, const AnimationLoopProperties& properties = {}) {
    _loop = loop;
    _loopProperties = properties;
  }
  void SetPlayOnEnable(bool value) { _playOnEnable = value; }

 protected:
  // The shared end of every play: completion callback, start delay and looping.
  void PostProcessAnimation(Callback callback);

  std::string _name;
  AnimationProperties _properties;
  bool _playOnEnable = false;
  bool _loop = false;
  AnimationLoopProperties _loopProperties;
};

}  // namespace fortfire
