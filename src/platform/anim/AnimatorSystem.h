#pragma once
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator;
class AimConstraint;
class Engine;

// Steps every enabled animator after the frame's routines, then applies the aim constraints
// so that they turn what the animators posed.
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) {}
  void OnAfterRoutines(float dt) override;

 private:
  // Animators and constraints sign themselves in while they are enabled.
  friend class Animator;
  friend class AimConstraint;
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void Register(AimConstraint& constraint);
  void Unregister(AimConstraint& constraint);

  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<AimConstraint>> _constraints;
};

}  // namespace platform
