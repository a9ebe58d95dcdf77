#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class GameObject;
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class ProjectileData;

// One way the monster throws: what it holds up before the throw, what it launches, from where,
// how steeply, and which throwing clip plays.
class FarAttack {
 public:
  static void Describe(platform::Reflect<FarAttack>& r);

  bool HasProjectileModel() const { return static_cast<bool>(_projectileModel); }
  platform::GameObject* ProjectileModel() const { return _projectileModel.Get(); }
  const fortfire::ProjectileData* ProjectileData() const { return _projectileData; }
  bool HasProjectileSpawnPoint() const { return static_cast<bool>(_projectileSpawnPoint); }
  // World position of the launch point.
  platform::Vector3 ProjectileSpawnPoint() const;
  float Angle() const { return _angle; }
  int AnimationNumber() const { return _animationNumber; }

 private:
  platform::Ref<platform::GameObject> _projectileModel;
  const fortfire::ProjectileData* _projectileData = nullptr;
  platform::Ref<platform::Transform> _projectileSpawnPoint;
  float _angle = 45.0f;
  int _animationNumber = 0;
};

}  // namespace fortfire
