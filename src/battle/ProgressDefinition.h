#pragma once
#include "platform/core/Ref.h"

namespace fortfire {

class BattleFlowController;
class Fortress;
class IAlive;
class IProgressDisplay;

// Keeps the battle's progress figure (percent of the enemy beaten) and its on-screen display.
class ProgressDefinition {
 public:
  // `display` may be null (a scene without the progress panel).
  ProgressDefinition(BattleFlowController& battleController, IProgressDisplay* display)
      : _battleController(battleController), _display(display) {}
  virtual ~ProgressDefinition() = default;
  ProgressDefinition(const ProgressDefinition&) = delete;
  ProgressDefinition& operator=(const ProgressDefinition&) = delete;

  virtual void RefreshProgress() = 0;
  virtual void RefreshDisplay() = 0;

  // 100 minus the share of `left` in `max`, truncated; 0 when there is nothing to measure.
  static int ProgressOf(float left, float max);

 protected:
  BattleFlowController& _battleController;
  IProgressDisplay* _display;
};

// Against a fortress: how many of the enemy's units have fallen; the display shows both
// sides' levels.
class DefaultProgressDefinition : public ProgressDefinition {
 public:
  DefaultProgressDefinition(BattleFlowController& battleController, IProgressDisplay* display,
                            Fortress& playerFortress, Fortress& enemyFortress);
  void RefreshProgress() override;
  void RefreshDisplay() override;

 private:
  platform::Ref<Fortress> _playerFortress;
  platform::Ref<Fortress> _enemyFortress;
};

// Against a boss: how much of its health is gone; the display shows its health bar.
class BossProgressDefinition : public ProgressDefinition {
 public:
  BossProgressDefinition(BattleFlowController& battleController, IProgressDisplay* display, IAlive& boss);
  void RefreshProgress() override;
  void RefreshDisplay() override;

 private:
  void OnBossHealthChanged();

  platform::Ref<IAlive> _boss;
};

}  // namespace fortfire
