#pragma once

namespace fortfire {

// What the bank needs of the unit shop: the price of the next unit, which is also what a new
// player starts with. The fortress's unit shop implements it.
class IUnitShop {
 public:
  virtual ~IUnitShop() = default;
  virtual int Price() const = 0;
};

}  // namespace fortfire
