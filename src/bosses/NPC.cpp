/*
 * Walks a character along the path laid by its agent, one call a frame. TryFollowPath picks the
 * current corner and MoveToPosition turns towards it and steps, with distances and headings taken
 * on the ground plane.
 */
#include "bosses/NPC.h"

#include "bosses/CharacterMovement.h"
#include "bosses/CustomPathAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace fortfire {

namespace {

float HorizontalDistance(const platform::Vector3& a, const platform::Vector3& b) {
  return glm::length(platform::Vector3(b.x - a.x, 0.0f, b.z - a.z));
}

}  // namespace

void NPC::Awake() {
  _movement = GetComponent<CharacterMovement>();
  _agent = GetComponent<CustomPathAgent>();
}

bool NPC::TryFollowPath() {
  auto* agent = _agent.Get();
  if (!agent || !agent->IsPathLaid()) return false;
  const platform::Vector3 corner = agent->CurrentPathCorner();
  // A corner at exactly the stop distance counts as reached. That call takes no step and just
  // moves the index on, so walking resumes with the next call.
  if (HorizontalDistance(transform().position(), corner) > agent->StopDistance()) {
    MoveToPosition(corner);
    return true;
  }
  return agent->TryIncreaseCurrentCornerIndex();
}

platform::Vector3 NPC::GetDirectionToPosition(const platform::Vector3& targetPosition) const {
  const platform::Vector3 d = targetPosition - transform().position();
  const float length = glm::length(d);
  // The threshold avoids dividing by a length near zero, which would give a meaningless or NaN
  // direction.
  return length > 1e-6f ? d / length : platform::Vector3(0.0f);
}

void NPC::RotateToPosition(const platform::Vector3& position) {
  const platform::Vector3 d = GetDirectionToPosition(position);
  if (auto* movement = _movement.Get()) movement->Rotate(platform::Vector3(d.x, 0.0f, d.z));
}

void NPC::MoveToPosition(const platform::Vector3& position) {
  RotateToPosition(position);
  auto* movement = _movement.Get();
  if (!movement) return;
  // The direction is a unit vector before y is dropped, so on a slope the flat part is shorter: 3
  // across and 4 up leaves a length of 0.6.
  const platform::Vector3 d = GetDirectionToPosition(position);
  // The last step of a leg stops on the corner instead of passing it and turning back.
  movement->MoveAtMost(platform::Vector3(d.x, 0.0f, d.z), HorizontalDistance(transform().position(), position), false);
}

}  // namespace fortfire
