#pragma once

namespace fortfire {

// The aiming read-outs the player's controller shows while the player aims; the interface draws
// them (`AttackParametersDisplay`, `Crosshair`).
class IAttackParametersDisplay {
 public:
  virtual ~IAttackParametersDisplay() = default;
  virtual bool TryShow(bool animation) = 0;
  virtual bool TryHide(bool animation) = 0;
  virtual void DisplayParameters(int angle, int power) = 0;
};

class ICrosshair {
 public:
  virtual ~ICrosshair() = default;
  virtual bool TryShow(bool animation) = 0;
  virtual bool TryHide(bool animation) = 0;
};

}  // namespace fortfire
