#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

enum class ProgressDisplayType { Default = 0, BossHealthBar = 1 };
PLATFORM_ENUM_NAMES(ProgressDisplayType, "Default", "BossHealthBar")

// The battle's standing as the battle reports it: both sides' strength, or the boss's health.
// The interface draws it (`ProgressDisplay`).
class IProgressDisplay {
 public:
  virtual ~IProgressDisplay() = default;
  virtual bool TryShow(bool animation) = 0;
  virtual void SetType(ProgressDisplayType value) = 0;
  virtual void DisplayProgress(int playerLevel, int enemyLevel) = 0;
  virtual void DisplayProgress(float bossHealth) = 0;
};

}  // namespace fortfire
