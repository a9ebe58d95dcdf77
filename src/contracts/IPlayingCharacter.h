#pragma once
#include <vector>

#include "platform/events/Event.h"

namespace platform { class Transform; }

namespace fortfire {

class ITarget;
class Projectile;

// One side of a battle as the battle flow sees it: whose turn it is, its attack's start and
// end, its defeat and its win. Fortresses and bosses implement it.
class IPlayingCharacter {
 public:
  virtual ~IPlayingCharacter() = default;

  virtual platform::Event<>& StartAttackEvent() = 0;
  virtual platform::Event<>& EndAttackEvent() = 0;
  virtual platform::Event<>& DefeatEvent() = 0;

  virtual std::vector<Projectile*> LaunchedProjectiles() const = 0;
  virtual platform::Transform& Transform() const = 0;
  virtual platform::Transform& CameraTargetPoint() const = 0;
  virtual ITarget* Target() const = 0;
  virtual void SetTarget(ITarget* target) = 0;
  virtual bool IsCanAttack() const = 0;
  virtual void SetIsCanAttack(bool value) = 0;
  virtual bool IsAttacks() const = 0;
  virtual bool IsDefeat() const = 0;
  virtual void Win() = 0;
};

}  // namespace fortfire
