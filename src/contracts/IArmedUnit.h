#pragma once
#include <vector>

#include "contracts/FractionSide.h"
#include "platform/math/Math.h"

namespace platform { class GameObject; }

namespace fortfire {

class Projectile;

// A fighting unit as a boss made of one (and a monster aiming at a fortress) sees it: where it
// stands, its side, its aim and its volleys. `Unit` implements it.
class IArmedUnit {
 public:
  virtual ~IArmedUnit() = default;
  virtual platform::GameObject& UnitObject() const = 0;
  virtual FractionSide Fraction() const = 0;
  virtual void SetFraction(FractionSide fraction) = 0;
  virtual const platform::Vector3& AimDirection() const = 0;
  virtual void SetAimDirection(const platform::Vector3& direction) = 0;
  // Fires the unit's volleys at `points`; IsAttacks holds until the shooting is over.
  virtual void StartAttack(std::vector<platform::Vector3> points, float angle, float radius) = 0;
  virtual std::vector<Projectile*> LaunchedProjectiles() const = 0;
  virtual bool IsAttacks() const = 0;
  virtual void SetStateAiming() = 0;
  virtual void SetStateIdle() = 0;
};

}  // namespace fortfire
