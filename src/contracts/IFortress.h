#pragma once
#include <vector>

#include "contracts/FractionSide.h"

namespace fortfire {

class IArmedUnit;
class Unit;

// What units, hit boxes and projectiles ask of the fortress they stand on: its side and its
// units. The fortress behaviour implements it.
class IFortress {
 public:
  virtual ~IFortress() = default;
  virtual FractionSide Fraction() const = 0;
  virtual std::vector<Unit*> Units() const = 0;
  // The same living units, in the same order, as the armed units that bosses aim at.
  virtual std::vector<IArmedUnit*> ArmedUnits() const { return {}; }
};

// Names the fortress an object belongs to (none outside a fortress).
class IFortressable {
 public:
  virtual ~IFortressable() = default;
  virtual IFortress* Fortress() const = 0;
};

}  // namespace fortfire
