#pragma once
#include "platform/core/Behaviour.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Marks designers' debug controls (free coins, forced results): the object stays only in games
// started with --cheats, so players never see them.
class DesignerOnly : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<DesignerOnly>& r);
  void Awake() override;
};

}  // namespace fortfire
