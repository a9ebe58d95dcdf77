#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace fortfire {

class CharacterMovement;
class CustomPathAgent;

// The base of characters that walk the level: once a frame it steps straight towards the path's
// current corner and moves on to the next corner on arrival. Arrival is judged on the ground
// plane, as the walk is, so a corner on a slope above or below is still reached.
class NPC : public platform::Behaviour {
 public:
  void Awake() override;

  // One frame of walking the laid path: true while walking or on reaching a corner that is not
  // the last, false without a path or once the last corner is reached.
  bool TryFollowPath();
  void MoveToPosition(const platform::Vector3& position);
  // Turns towards `position` on the ground plane; a point straight above or below (or here)
  // leaves the heading as it is.
  void RotateToPosition(const platform::Vector3& position);
  // The unit vector from the character towards `targetPosition`; zero when it is right here.
  platform::Vector3 GetDirectionToPosition(const platform::Vector3& targetPosition) const;

  CharacterMovement* Movement() const { return _movement.Get(); }
  CustomPathAgent* Agent() const { return _agent.Get(); }

 private:
  platform::Ref<CharacterMovement> _movement;
  platform::Ref<CustomPathAgent> _agent;
};

}  // namespace fortfire
