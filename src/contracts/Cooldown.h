#pragma once
#include "platform/data/Reflect.h"

namespace fortfire {

// A minimum interval between two events, on the game clock.
class Cooldown {
 public:
  Cooldown() = default;
  explicit Cooldown(float seconds) : _cooldown(seconds) {}

  bool IsCoolingDown() const;
  void StartCooldown();

  static void Describe(platform::Reflect<Cooldown>& r) { r.Field("_cooldown", &Cooldown::_cooldown); }

 private:
  float _cooldown = 0.0f;
  float _cooledDownTime = 0.0f;  // 0 at creation: a new cooldown is not running
};

}  // namespace fortfire
