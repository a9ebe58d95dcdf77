#pragma once
#include "bosses/Boss.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Kaiju;

// The giant monster as a battle side: everything is the monster's own, and its events are
// passed on as the boss's, in the monster's order.
class KaijuBoss : public Boss {
 public:
  static void Describe(platform::Reflect<KaijuBoss>& r);

  void Awake() override;

  std::vector<Projectile*> LaunchedProjectiles() const override;
  ITarget* Target() const override;
  void SetTarget(ITarget* target) override;
  // The monster's melee readiness, not the last value given.
  bool IsCanAttack() const override;
  void SetIsCanAttack(bool value) override;
  bool IsAttacks() const override;
  bool IsDefeat() const override;

  fortfire::Kaiju* Kaiju() const { return _kaiju.Get(); }

 private:
  platform::Ref<fortfire::Kaiju> _kaiju;
};

}  // namespace fortfire
