#include "damage/RagdollController.h"

#include "damage/Bone.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

PLATFORM_COMPONENT(RagdollController);

void RagdollController::Awake() {
  _animator = GetComponentInChildren<platform::Animator>();
  _bones.clear();
  for (auto* body : GetComponentsInChildren<platform::Rigidbody>()) {
    platform::GameObject& object = body->gameObject();
    if (object.layer() != BONE_LAYER) continue;
    Bone* bone = object.GetComponent<Bone>();
    if (!bone) bone = &object.AddComponent<Bone>();
    _bones.emplace_back(bone);
  }
}

void RagdollController::Start() { DisableRagdoll(); }

Bone* RagdollController::Root() const {
  return _bones.empty() ? nullptr : _bones[ROOT_BONE_INDEX].Get();
}

void RagdollController::DisableRagdoll() {
  if (auto* animator = _animator.Get()) animator->SetEnabled(true);
  for (auto& ref : _bones) {
    Bone* bone = ref.Get();
    if (!bone) continue;
    if (auto* c = bone->Collider()) c->SetIsTrigger(true);
    if (auto* b = bone->Rigidbody()) b->SetIsKinematic(true);
    // An animated figure needs no joints: the physics would only solve them between bodies the
    // animation moves anyway.
    if (auto* joint = bone->GetComponent<platform::CharacterJoint>()) joint->SetEnabled(false);
  }
  _isActive = false;
}

void RagdollController::EnableRagdoll() {
  if (_isActive) return;
  if (auto* animator = _animator.Get()) animator->SetEnabled(false);
  for (auto& ref : _bones) {
    Bone* bone = ref.Get();
    if (!bone) continue;
    if (auto* c = bone->Collider()) c->SetIsTrigger(false);
    if (auto* b = bone->Rigidbody()) b->SetIsKinematic(false);
    // Joined only now: the joints' rest is the pose the figure died in, so the body does not
    // snap back to its template pose as it falls.
    if (auto* joint = bone->GetComponent<platform::CharacterJoint>()) joint->SetEnabled(true);
  }
  _isActive = true;
}

void RagdollController::AddForceToRootBone(const platform::Vector3& force) {
  Bone* root = Root();
  if (!root || !root->Rigidbody()) return;
  root->Rigidbody()->AddForce(force, platform::ForceMode::Impulse);
}

}  // namespace fortfire
