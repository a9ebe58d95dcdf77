#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// A proving ground for designers: every living unit below it aims at the target and fires its
// volleys there, again and again, so each kind's shots, flashes, sounds and hits can be watched.
class FiringRange : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<FiringRange>& r);

  void Start() override;

 private:
  platform::Routine FireRoutine();
  void FireAll();

  platform::Ref<platform::Transform> _target;
  float _startDelay = 0.5f;
  float _interval = 2.5f;
  float _angle = 25.0f;
  float _radius = 1.5f;
};

}  // namespace fortfire
