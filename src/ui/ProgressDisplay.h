#pragma once
#include "platform/core/Ref.h"
#include "battle/IProgressDisplay.h"
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

class CustomAnimation;
class UIBar;

// The battle's standing on screen: both sides' strength as two numbers, or the boss's health
// bar.
class ProgressDisplay : public UIPanel, public IProgressDisplay {
 public:
  static void Describe(platform::Reflect<ProgressDisplay>& r);

  bool TryShow(bool animation) override { return UIPanel::TryShow(animation); }
  using UIPanel::TryHide;

  ProgressDisplayType Type() const { return _type; }
  void SetType(ProgressDisplayType value) override;
  int PlayerProjectiles() const { return _playerProjectiles; }
  void SetPlayerProjectiles(int value);
  int EnemyProjectiles() const { return _enemyProjectiles; }
  void SetEnemyProjectiles(int value);
  float BossHealth() const { return _bossHealth; }
  void SetBossHealth(float value);

  void DisplayProgress(int playerLevel, int enemyLevel) override;
  void DisplayProgress(float bossHealth) override;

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
