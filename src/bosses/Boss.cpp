/*
 * Supplies the boss's health component, position and camera point to the battle flow, using its
 * own transform when no camera point is set.
 */
#include "bosses/Boss.h"

#include "contracts/IAlive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"

namespace fortfire {

void Boss::Describe(platform::Reflect<Boss>& r) {
  r.Field("_cameraTargetPoint", &Boss::_cameraTargetPoint);
}

// Live() returns null before this has run, and afterwards too if the object carries no IAlive.
void Boss::Awake() { _live = GetComponent<IAlive>(); }

platform::Transform& Boss::Transform() const { return transform(); }

platform::Transform& Boss::CameraTargetPoint() const {
  if (auto* point = _cameraTargetPoint.Get()) return *point;
  return Transform();
}

platform::Vector3 Boss::Position() const { return transform().position(); }

}  // namespace fortfire
