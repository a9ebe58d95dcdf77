#pragma once
#include "platform/core/Ref.h"
#include "platform/data/FieldCodec.h"
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

class CustomAnimation;
class UIBar;

enum class ProgressDisplayType { Default = 0, BossHealthBar = 1 };
PLATFORM_ENUM_NAMES(ProgressDisplayType, "Default", "BossHealthBar")

// The battle's standing on screen: both sides' strength as two numbers, or the boss's health
// bar.
class ProgressDisplay : public UIPanel {
 public:
  static void Describe(platform::Reflect<ProgressDisplay>& r);

  ProgressDisplayType Type() const { return _type; }
  void SetType(ProgressDisplayType value);
  int PlayerProjectiles() const { return _playerProjectiles; }
  void SetPlayerProjectiles(int value);
  int EnemyProjectiles() const { return _enemyProjectiles; }
  void SetEnemyProjectiles(int value);
  float BossHealth() const { return _bossHealth; }
  void SetBossHealth(float value);

  void DisplayProgress(int playerLevel, int enemyLevel);
  void DisplayProgress(float bossHealth);

 private:
  platform::Ref<UIPanel> _defaultDisplayPanel;
  platform::Ref<platform::Text> _playerProjectilesText;
  platform::Ref<platform::Text> _enemyProjectilesText;
  platform::Ref<CustomAnimation> _playerTextChangedAnimation;
  platform::Ref<CustomAnimation> _enemyTextChangedAnimation;
  platform::Ref<UIBar> _bossHealthBar;
  ProgressDisplayType _type = ProgressDisplayType::Default;
  // -1 so that the first real value always counts as a change.
  int _playerProjectiles = -1;
  int _enemyProjectiles = -1;
  float _bossHealth = -1.0f;
};

}  // namespace fortfire
