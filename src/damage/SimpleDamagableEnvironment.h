#pragma once
#include "damage/DamagableEnvironment.h"

namespace fortfire {

class EnvironmentDestroyer;

// Scenery that breaks by swapping its whole model for pre-cut pieces that fly apart.
class SimpleDamagableEnvironment : public DamagableEnvironment {
 public:
  static void Describe(platform::Reflect<SimpleDamagableEnvironment>& r);
  void Awake() override;

 protected:
  void Destroy() override;

 private:
  platform::Ref<EnvironmentDestroyer> _destroyer;
};

}  // namespace fortfire
