#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform { class Animator; }

namespace fortfire {

class Bone;

// Turns an animated character into loose physics bones (and back). Bones are the rigid bodies
// below it on the bone layer; others are never made loose. The bones' joints hold only while
// the body is loose.
class RagdollController : public platform::Behaviour {
 public:
  static constexpr int BONE_LAYER = 10;
  static constexpr int ROOT_BONE_INDEX = 0;

  void Awake() override;
  void Start() override;

  void EnableRagdoll();
  // Re-applies the animated state even when already animated.
  void DisableRagdoll();
  // Needs at least one bone; without one it does nothing.
  void AddForceToRootBone(const platform::Vector3& force);

  bool IsActive() const { return _isActive; }
  const std::vector<platform::Ref<Bone>>& Bones() const { return _bones; }
  Bone* Root() const;

 private:
  platform::Ref<platform::Animator> _animator;
  std::vector<platform::Ref<Bone>> _bones;
  bool _isActive = false;
};

}  // namespace fortfire
